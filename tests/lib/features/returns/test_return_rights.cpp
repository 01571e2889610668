#include "../stock/stock_fixture.h"
#include "support/main/test_main.h"

#include "features/returns/return_approval_settings_page.h"
#include "features/stock/rights_page_parts.h"
#include "toolkit/json/json.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

using namespace kavsar;
using namespace kavsar::returns;
using namespace kavsar::testing;

namespace {

const char* const kOptions =
    R"({"success":true,"object":{"roles":[{"id":1,"name":"Kassir"},{"id":"r-2","name":"Omborchi"}],
    "users":[{"id":7,"roleId":1,"firstName":"Ali","lastName":""},{"id":"u-8","roleId":"r-2","username":"vali"},
    {"id":"u-9","roleId":"r-2"}]}})";

// A stored configuration with a key this client does not know.
const char* const kStored =
    R"({"audiences":[{"roleId":1,"roleName":"Kassir","allUsersInRole":true,"userIds":[],"allowedBranchIds":[],"actions":["APPROVE","VIEW"],"note":"kept"}]})";

QDialog* shownDialog(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (QDialog* dialog : top->findChildren<QDialog*>(name)) {
            if (dialog->isVisible())
                return dialog;
        }
    }
    return nullptr;
}

}  // namespace

class TestReturnRights : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<StockFixture>();
        m_fixture->server.on("GET", QStringLiteral("/api/v1/workflow/config-options"),
                             FakeResponse::json(200, QByteArray(kOptions)));
        m_fixture->server.on("GET", QStringLiteral("/api/business/biz-1/return-approval-config"),
                             StockFixture::ok(boost::json::value(kStored)));
        m_fixture->server.on("PUT", QStringLiteral("/api/business/biz-1/return-approval-config"),
                             StockFixture::ok(nullptr));
    }
    void cleanup() { m_fixture.reset(); }

    // Switched with the rights shown: the page's buttons and the audience cards read in the new
    // language at once.
    void theRightsFollowTheLanguage() {
        // The language is saved with the preferences every test shares.
        const auto backToUzbek = qScopeGuard([this] { m_fixture->tr->setLanguage(QStringLiteral("uz")); });
        ReturnApprovalSettingsPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz-1"),
                                        &m_fixture->window);
        page.show();
        QTRY_VERIFY(page.loaded());
        const QString uzbek = page.findChild<QLabel*>(QStringLiteral("returnRightsTitle"))->text();
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("en")));
        // The cards drawn before are deleted once control returns to the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(page.findChild<QPushButton*>(QStringLiteral("returnRightsSave"))->text(), QStringLiteral("Save"));
        const QString english = page.findChild<QLabel*>(QStringLiteral("returnRightsTitle"))->text();
        QCOMPARE(english, QStringLiteral("Kassir — all employees"));
        QVERIFY(english != uzbek);
        QCOMPARE(page.findChild<QPushButton*>(QStringLiteral("returnRightsDelete_0"))->toolTip(),
                 QStringLiteral("Remove"));
    }

    void savedAndReadBack() {
        ReturnApprovalSettingsPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz-1"),
                                        &m_fixture->window);
        page.show();
        QTRY_VERIFY(page.loaded());
        QCOMPARE(m_fixture->sent("GET", QStringLiteral("/api/v1/workflow/config-options"))[0].target,
                 QByteArray("/api/v1/workflow/config-options?businessId=biz-1&branchId=b-1"));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("returnRightsTitle"))->text(),
                 QStringLiteral("Kassir — barcha xodimlar"));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("returnRightsActions"))->text(),
                 QStringLiteral("APPROVE • VIEW"));
        QVERIFY(!page.findChild<QLabel*>(QStringLiteral("returnRightsEmpty")));

        // An audience of chosen staff: the role changed after a tick keeps the tick.
        page.addAudience();
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = shownDialog(QStringLiteral("returnRightsDialog"))));
        dialog->findChild<QCheckBox*>(QStringLiteral("returnRightsAllStaff"))->setChecked(false);
        dialog->findChild<QCheckBox*>(QStringLiteral("returnRightsStaff_7"))->setChecked(true);
        dialog->findChild<QComboBox*>(QStringLiteral("returnRightsRole"))->setCurrentIndex(1);
        QTRY_VERIFY(dialog->findChild<QCheckBox*>(QStringLiteral("returnRightsStaff_u-8")));
        QCOMPARE(dialog->findChild<QCheckBox*>(QStringLiteral("returnRightsStaff_u-9"))->text(),
                 QStringLiteral("Noma’lum"));
        QCOMPARE(dialog->findChild<QCheckBox*>(QStringLiteral("returnRightsStaff_u-8"))->text(),
                 QStringLiteral("vali"));
        dialog->findChild<QCheckBox*>(QStringLiteral("returnRightsStaff_u-8"))->setChecked(true);
        dialog->findChild<QCheckBox*>(QStringLiteral("returnRightsAction_REJECT"))->setChecked(true);
        dialog->findChild<QCheckBox*>(QStringLiteral("returnRightsBranch_b-2"))->setChecked(true);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("returnRightsDialogAdd")), Qt::LeftButton);
        QCOMPARE(page.audiences().size(), std::size_t(2));

        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("returnRightsSave")), Qt::LeftButton);
        QTRY_COMPARE(page.notice(), QStringLiteral("Qaytarish huquqlari saqlandi"));
        const QList<RecordedRequest> puts =
            m_fixture->sent("PUT", QStringLiteral("/api/business/biz-1/return-approval-config"));
        QCOMPARE(puts.size(), 1);
        QCOMPARE(puts[0].header("Authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(puts[0].header("Content-Type"), QByteArray("application/json"));
        const QByteArray expected =
            QByteArray(
                R"({"audiences":[{"roleId":1,"roleName":"Kassir","allUsersInRole":true,"userIds":[],"allowedBranchIds":[],"actions":["APPROVE","VIEW"],"note":"kept"},)") +
            R"({"roleId":"r-2","roleName":"Omborchi","allUsersInRole":false,"userIds":["7","u-8"],"allowedBranchIds":["b-2"],"actions":["VIEW","REJECT"]}]})";
        QCOMPARE(puts[0].body, expected);

        // Read back: the stored text is what the page shows next time.
        m_fixture->server.on("GET", QStringLiteral("/api/business/biz-1/return-approval-config"),
                             StockFixture::ok(boost::json::value(expected.constData())));
        ReturnApprovalSettingsPage again(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz-1"),
                                         &m_fixture->window);
        QTRY_VERIFY(again.loaded());
        QCOMPARE(again.audiences().size(), std::size_t(2));
        QCOMPARE(again.audiences()[1].at("userIds").as_array().size(), std::size_t(2));
    }

    void aRefusedSaveIsAFailure_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("notice");
        QTest::newRow("refused") << 403 << QByteArray(R"({"success":false,"message":"Ruxsat berilmagan"})")
                                 << QStringLiteral("Ruxsat berilmagan");
        // What stands before the server answered: nothing was stored.
        QTest::newRow("a proxy's page with 200") << 200 << QByteArray("<html><body>502 Bad Gateway</body></html>")
                                                 << QStringLiteral("Server bilan aloqa yo‘q");
    }
    void aRefusedSaveIsAFailure() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, notice);
        m_fixture->server.on(
            "PUT", QStringLiteral("/api/business/biz-1/return-approval-config"),
            body.startsWith('<') ? FakeResponse::text(status, body, "text/html") : FakeResponse::json(status, body));
        ReturnApprovalSettingsPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz-1"),
                                        &m_fixture->window);
        QTRY_VERIFY(page.loaded());
        page.save();
        QTRY_COMPARE(page.notice(), notice);
    }

    void nothingIsSavedUntilTheStoredListWasRead_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("refused") << 404 << QByteArray(R"({"success":false,"message":"Topilmadi"})");
        QTest::newRow("server error") << 500 << QByteArray(R"({"message":"x"})");
        QTest::newRow("a configuration that does not read")
            << 200 << QByteArray("{\"success\":true,\"object\":\"[1,\"}");
    }
    void nothingIsSavedUntilTheStoredListWasRead() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_fixture->server.on("GET", QStringLiteral("/api/business/biz-1/return-approval-config"),
                             FakeResponse::json(status, body));
        ReturnApprovalSettingsPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz-1"),
                                        &m_fixture->window);
        page.show();
        QTRY_VERIFY(!page.loading());
        QVERIFY(!page.loaded());
        QVERIFY(!page.findChild<QPushButton*>(QStringLiteral("returnRightsSave"))->isEnabled());
        QVERIFY(!page.notice().isEmpty());
        page.save();
        QTest::qWait(50);
        QVERIFY(m_fixture->sent("PUT", QStringLiteral("/api/business/biz-1/return-approval-config")).isEmpty());
    }

    void noRolesNoDialog() {
        m_fixture->server.on("GET", QStringLiteral("/api/v1/workflow/config-options"),
                             FakeResponse::json(200, QByteArray(R"({"success":true,"object":{}})")));
        ReturnApprovalSettingsPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz-1"),
                                        &m_fixture->window);
        QTRY_VERIFY(page.loaded());
        page.addAudience();
        QCOMPARE(page.notice(), QStringLiteral("Lavozimlar topilmadi"));
        QVERIFY(!shownDialog(QStringLiteral("returnRightsDialog")));
    }

    void aBlankConfigurationIsAnEmptyList_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("null") << QByteArray(R"({"success":true,"object":null})");
        QTest::newRow("not text") << QByteArray(R"({"success":true,"object":{"audiences":[{}]}})");
        QTest::newRow("blank") << QByteArray(R"({"success":true,"object":"  "})");
        QTest::newRow("no audiences") << QByteArray(R"({"success":true,"object":"{}"})");
    }
    void aBlankConfigurationIsAnEmptyList() {
        QFETCH(QByteArray, body);
        m_fixture->server.on("GET", QStringLiteral("/api/business/biz-1/return-approval-config"),
                             FakeResponse::json(200, body));
        ReturnApprovalSettingsPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz-1"),
                                        &m_fixture->window);
        QTRY_VERIFY(page.loaded());
        QVERIFY(page.audiences().empty());
        // The page says there are no rules yet, in the interface language.
        QTRY_VERIFY(page.findChild<QLabel*>(QStringLiteral("returnRightsEmpty")));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("returnRightsEmpty"))->text(),
                 m_fixture->tr->text(QStringLiteral("return_approval.rights_none")));
    }

    // The name a staff member is ticked by; spaces around a part are not shown.
    void staffListedNames_data() {
        QTest::addColumn<QByteArray>("member");
        QTest::addColumn<QString>("shown");
        QTest::newRow("both parts") << QByteArray(R"({"firstName":" Ali","lastName":"Vali ","username":"u"})")
                                    << "Ali Vali";
        QTest::newRow("blank last name") << QByteArray(R"({"firstName":"Ali","lastName":"  "})") << "Ali";
        QTest::newRow("no parts, username") << QByteArray(R"({"firstName":null,"username":"vali"})") << "vali";
        QTest::newRow("a number") << QByteArray(R"({"lastName":7})") << "7";
        QTest::newRow("nothing") << QByteArray(R"({"name":"Ali","username":null})") << QString();
    }
    void staffListedNames() {
        QFETCH(QByteArray, member);
        QFETCH(QString, shown);
        QCOMPARE(stock::staffPartsName(toolkit::json::parse(member.toStdString()).as_object()), shown);
    }

private:
    std::unique_ptr<StockFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestReturnRights)
#include "test_return_rights.moc"

#include "../stock/stock_fixture.h"
#include "support/main/test_main.h"

#include "features/transfers/view/exchange_workflow_settings_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

using namespace kavsar;
using namespace kavsar::transfers;
using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

const QString kConfigPath = QStringLiteral("/api/exchange/workflow/config");
const QString kOptionsPath = QStringLiteral("/api/v1/workflow/config-options");

const char* const kOptions =
    R"({"success":true,"object":{"roles":[{"id":1,"name":"Kassir"},{"id":"r-2","name":"Omborchi"},{"id":3}],
    "users":[{"id":7,"roleId":1,"firstName":"Ali"},{"id":"u-8","roleId":"r-2","username":"vali"},
    {"id":"u-9","roleId":"r-2","name":"  Salim  "}]}})";

// b-1's statuses: one configured with a key this client does not know, one without audiences.
const char* const kStatusesB1 =
    R"({"success":true,"object":[{"statusId":1,"statusName":"Kutilmoqda","color":"#FFAA00","audiences":[{"roleId":1,"roleName":"Kassir","allUsersInRole":true,"userIds":[],"allowedBranchIds":[],"canView":true,"canCreate":false,"canAccept":true,"canReject":"true","canEdit":false}]},{"statusId":"2","statusName":"Rad etilgan"}]})";

// What saving b-1 sends after every audience was taken away.
const char* const kSavedWithoutAudiences =
    R"({"businessId":"biz-1","branchId":"b-1","statuses":[{"statusId":1,"statusName":"Kutilmoqda","color":"#FFAA00","audiences":[]},{"statusId":"2","statusName":"Rad etilgan"}]})";

QDialog* shownRightsDialog() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        for (QDialog* dialog : top->findChildren<QDialog*>(QStringLiteral("transferRightsDialog"))) {
            if (dialog->isVisible())
                return dialog;
        }
    }
    return nullptr;
}

QStringList labelTexts(const QWidget& parent, const QString& name) {
    QStringList texts;
    for (const QLabel* label : parent.findChildren<QLabel*>(name))
        texts << label->text();
    return texts;
}

}  // namespace

class TestTransferRightsPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<StockFixture>();
        m_fixture->server.on("GET", kOptionsPath, FakeResponse::json(200, QByteArray(kOptions)));
        m_fixture->server.on("GET", kConfigPath, [](const RecordedRequest& request) {
            if (request.queryValue(QStringLiteral("branchId")) == QStringLiteral("b-1"))
                return FakeResponse::json(200, QByteArray(kStatusesB1));
            return StockFixture::ok(boost::json::array{});
        });
        m_fixture->server.on("POST", kConfigPath, StockFixture::ok(nullptr));
    }
    void cleanup() { m_fixture.reset(); }

    void anAudienceIsAddedAndTheWholeListSent() {
        ExchangeWorkflowSettingsPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz-1"),
                                          &m_fixture->window);
        page.show();
        QTRY_VERIFY(page.loaded());
        QCOMPARE(m_fixture->sent("GET", kConfigPath)[0].target,
                 QByteArray("/api/exchange/workflow/config?businessId=biz-1&branchId=b-1"));
        QCOMPARE(m_fixture->sent("GET", kOptionsPath)[0].target,
                 QByteArray("/api/v1/workflow/config-options?businessId=biz-1&branchId=b-1"));
        QVERIFY(page.findChild<QComboBox*>(QStringLiteral("transferRightsBranch"))->isVisible());
        // A flag sent as text grants nothing.
        QCOMPARE(labelTexts(page, QStringLiteral("transferRightsTitle")), QStringList{"Kassir — barcha xodimlar"});
        QCOMPARE(labelTexts(page, QStringLiteral("transferRightsActions")), QStringList{"Ko‘rish • Qabul"});
        QCOMPARE(labelTexts(page, QStringLiteral("transferRightsEmpty")),
                 QStringList{"Qoida qo‘shilmagan: eski umumiy permissionlar ishlaydi."});

        // Chosen staff of another role than the first ticked: the role change empties them.
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("transferRightsAdd_1")), Qt::LeftButton);
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = shownRightsDialog()));
        dialog->findChild<QCheckBox*>(QStringLiteral("transferRightsAllStaff"))->setChecked(false);
        QTRY_VERIFY(dialog->findChild<QCheckBox*>(QStringLiteral("transferRightsStaff_7")));
        dialog->findChild<QCheckBox*>(QStringLiteral("transferRightsStaff_7"))->setChecked(true);
        dialog->findChild<QComboBox*>(QStringLiteral("transferRightsRole"))->setCurrentIndex(1);
        QTRY_VERIFY(dialog->findChild<QCheckBox*>(QStringLiteral("transferRightsStaff_u-9")));
        QCOMPARE(dialog->findChild<QCheckBox*>(QStringLiteral("transferRightsStaff_u-9"))->text(),
                 QStringLiteral("Salim"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("transferRightsUsername_u-8"))->text(),
                 QStringLiteral("@vali"));
        dialog->findChild<QCheckBox*>(QStringLiteral("transferRightsStaff_u-9"))->setChecked(true);
        dialog->findChild<QCheckBox*>(QStringLiteral("transferRightsStaff_u-8"))->setChecked(true);
        // Switching all staff on again keeps the chosen ones in "userIds".
        dialog->findChild<QCheckBox*>(QStringLiteral("transferRightsAllStaff"))->setChecked(true);
        dialog->findChild<QCheckBox*>(QStringLiteral("transferRightsAction_EDIT"))->setChecked(true);
        dialog->findChild<QCheckBox*>(QStringLiteral("transferRightsAction_VIEW"))->setChecked(false);
        dialog->findChild<QCheckBox*>(QStringLiteral("transferRightsBranch_b-2"))->setChecked(true);
        dialog->findChild<QCheckBox*>(QStringLiteral("transferRightsBranch_b-1"))->setChecked(true);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("transferRightsDialogAdd")), Qt::LeftButton);
        QTRY_COMPARE(labelTexts(page, QStringLiteral("transferRightsTitle")),
                     (QStringList{"Kassir — barcha xodimlar", "Omborchi — barcha xodimlar"}));
        QCOMPARE(labelTexts(page, QStringLiteral("transferRightsActions")), (QStringList{"Ko‘rish • Qabul", "Tahrir"}));
        QVERIFY(labelTexts(page, QStringLiteral("transferRightsEmpty")).isEmpty());

        // A role without a name: "roleName" null, shown as "Lavozim"; no action: no label.
        page.addAudience(0);
        QTRY_VERIFY((dialog = shownRightsDialog()));
        dialog->findChild<QComboBox*>(QStringLiteral("transferRightsRole"))->setCurrentIndex(2);
        dialog->findChild<QCheckBox*>(QStringLiteral("transferRightsAllStaff"))->setChecked(false);
        dialog->findChild<QCheckBox*>(QStringLiteral("transferRightsAction_VIEW"))->setChecked(false);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("transferRightsDialogAdd")), Qt::LeftButton);
        QTRY_COMPARE(labelTexts(page, QStringLiteral("transferRightsTitle")).size(), 3);
        QCOMPARE(labelTexts(page, QStringLiteral("transferRightsTitle"))[1],
                 QStringLiteral("Lavozim — tanlangan xodimlar"));
        QCOMPARE(labelTexts(page, QStringLiteral("transferRightsActions"))[1], QString());

        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("transferRightsSave")), Qt::LeftButton);
        QTRY_COMPARE(page.notice(), QStringLiteral("O‘tkazma huquqlari saqlandi"));
        const QList<RecordedRequest> posts = m_fixture->sent("POST", kConfigPath);
        QCOMPARE(posts.size(), 1);
        QCOMPARE(posts[0].header("Authorization"), QByteArray("Bearer tok-1"));
        const QByteArray expected =
            QByteArray(R"({"businessId":"biz-1","branchId":"b-1","statuses":[)") +
            R"({"statusId":1,"statusName":"Kutilmoqda","color":"#FFAA00","audiences":[)" +
            R"({"roleId":1,"roleName":"Kassir","allUsersInRole":true,"userIds":[],"allowedBranchIds":[],"canView":true,"canCreate":false,"canAccept":true,"canReject":"true","canEdit":false},)" +
            R"({"roleId":3,"roleName":null,"allUsersInRole":false,"userIds":[],"allowedBranchIds":[],"canView":false,"canCreate":false,"canAccept":false,"canReject":false,"canEdit":false}]},)" +
            R"({"statusId":"2","statusName":"Rad etilgan","audiences":[)" +
            R"({"roleId":"r-2","roleName":"Omborchi","allUsersInRole":true,"userIds":["u-9","u-8"],"allowedBranchIds":["b-2","b-1"],"canView":false,"canCreate":false,"canAccept":false,"canReject":false,"canEdit":true}]}]})";
        QCOMPARE(StockFixture::bodyText(posts[0]), expected);
    }

    // Switched with the rights shown: the page's title, its buttons and the status cards read in
    // the new language at once.
    void theRightsFollowTheLanguage() {
        // The language is saved with the preferences every test shares.
        const auto backToUzbek = qScopeGuard([this] { m_fixture->tr->setLanguage(QStringLiteral("uz")); });
        ExchangeWorkflowSettingsPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz-1"),
                                          &m_fixture->window);
        page.show();
        QTRY_VERIFY(page.loaded());
        QVERIFY(m_fixture->tr->setLanguage(QStringLiteral("ru")));
        // The cards drawn before are deleted once control returns to the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(page.findChild<QPushButton*>(QStringLiteral("transferRightsSave"))->text(),
                 QStringLiteral("Сохранить"));
        QCOMPARE(labelTexts(page, QStringLiteral("transferRightsTitle")), QStringList{"Kassir — все сотрудники"});
        QCOMPARE(labelTexts(page, QStringLiteral("transferRightsActions")), QStringList{"Просмотр • Приём"});
        QCOMPARE(page.findChild<QPushButton*>(QStringLiteral("transferRightsDelete_0_0"))->toolTip(),
                 QStringLiteral("Удалить"));
        QCOMPARE(labelTexts(page, QStringLiteral("transferRightsEmpty")),
                 QStringList{"Правила не добавлены: действуют прежние общие права."});
    }

    void aRemovedAudienceIsNotSent() {
        ExchangeWorkflowSettingsPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz-1"),
                                          &m_fixture->window);
        page.show();
        QTRY_VERIFY(page.loaded());
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("transferRightsDelete_0_0")), Qt::LeftButton);
        QTRY_COMPARE(labelTexts(page, QStringLiteral("transferRightsEmpty")).size(), 2);
        page.save();
        QTRY_COMPARE(m_fixture->sent("POST", kConfigPath).size(), 1);
        QCOMPARE(StockFixture::bodyText(m_fixture->sent("POST", kConfigPath)[0]), QByteArray(kSavedWithoutAudiences));
    }

    void aLoadThatFailedCannotSave_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("notice");
        QTest::newRow("refused configuration")
            << kConfigPath << 403 << QByteArray(R"({"success":false,"message":"Ruxsat yo‘q"})")
            << QStringLiteral("Ruxsat yo‘q");
        QTest::newRow("refused options without a message")
            << kOptionsPath << 404 << QByteArray(R"({"success":false})") << QStringLiteral("Xatolik: 404");
        QTest::newRow("server error") << kConfigPath << 500 << QByteArray("{}") << QString();
        QTest::newRow("configuration that is no list")
            << kConfigPath << 200 << QByteArray(R"({"success":true,"object":{"statusId":1}})")
            << QStringLiteral("O‘tkazma sozlamalari ro‘yxat emas");
        QTest::newRow("no configuration") << kConfigPath << 200 << QByteArray(R"({"success":true})")
                                          << QStringLiteral("O‘tkazma sozlamalari ro‘yxat emas");
        // A proxy's page is no answer of the server, and its bare status no reason to show.
        QTest::newRow("a proxy's page with 200")
            << kOptionsPath << 200 << QByteArray("<html><body>502 Bad Gateway</body></html>")
            << QStringLiteral("Server bilan aloqa yo‘q");
    }
    void aLoadThatFailedCannotSave() {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, notice);
        m_fixture->server.on(
            "GET", path,
            body.startsWith('<') ? FakeResponse::text(status, body, "text/html") : FakeResponse::json(status, body));
        ExchangeWorkflowSettingsPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz-1"),
                                          &m_fixture->window);
        page.show();
        QTRY_VERIFY(!page.loading());
        QVERIFY(!page.loaded());
        QVERIFY(!page.findChild<QPushButton*>(QStringLiteral("transferRightsSave"))->isEnabled());
        if (notice.isEmpty())
            QVERIFY(!page.notice().isEmpty());
        else
            QCOMPARE(page.notice(), notice);
        page.save();
        QTest::qWait(50);
        QVERIFY(m_fixture->sent("POST", kConfigPath).isEmpty());
    }

    void anotherBranchNeverGetsTheListShownBefore() {
        ExchangeWorkflowSettingsPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz-1"),
                                          &m_fixture->window);
        page.show();
        QTRY_VERIFY(page.loaded());
        m_fixture->server.on("GET", kConfigPath, FakeResponse::json(500, QByteArray("{}")).withDelay(100ms));
        page.chooseBranch(QStringLiteral("b-2"));
        QCOMPARE(page.selectedBranch(), QStringLiteral("b-2"));
        QVERIFY(!page.findChild<QPushButton*>(QStringLiteral("transferRightsSave"))->isEnabled());
        page.save();
        QTRY_VERIFY(!page.loading());
        QVERIFY(!page.loaded());
        QVERIFY(page.statuses().empty());
        page.save();
        QTest::qWait(50);
        QVERIFY(m_fixture->sent("POST", kConfigPath).isEmpty());
    }

    void theNewestBranchChoiceWins() {
        ExchangeWorkflowSettingsPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz-1"),
                                          &m_fixture->window);
        page.show();
        QTRY_VERIFY(page.loaded());
        // b-2 answers late with an empty list; b-1, chosen again meanwhile, answers at once.
        m_fixture->server.on("GET", kConfigPath, [](const RecordedRequest& request) {
            if (request.queryValue(QStringLiteral("branchId")) == QStringLiteral("b-1"))
                return FakeResponse::json(200, QByteArray(kStatusesB1));
            return StockFixture::ok(boost::json::array{}).withDelay(150ms);
        });
        page.chooseBranch(QStringLiteral("b-2"));
        page.chooseBranch(QStringLiteral("b-1"));
        QTRY_VERIFY(page.loaded());
        QTest::qWait(250);
        QCOMPARE(page.selectedBranch(), QStringLiteral("b-1"));
        QCOMPARE(page.statuses().size(), std::size_t(2));
    }

    void aRefusedSaveIsAFailure() {
        m_fixture->server.on("POST", kConfigPath,
                             FakeResponse::json(400, QByteArray(R"({"success":false,"message":"Noto‘g‘ri so‘rov"})")));
        ExchangeWorkflowSettingsPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz-1"),
                                          &m_fixture->window);
        page.show();
        QTRY_VERIFY(page.loaded());
        auto* save = page.findChild<QPushButton*>(QStringLiteral("transferRightsSave"));
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(!save->isEnabled());
        QTRY_COMPARE(page.notice(), QStringLiteral("Noto‘g‘ri so‘rov"));
        QVERIFY(save->isEnabled());
        QCOMPARE(page.statuses().size(), std::size_t(2));
    }

    void oneBranchNoChoiceNoBranchNothingToSave() {
        setSession(QList<BranchModel>{branch(QStringLiteral("b-1"), QStringLiteral("Markaz"))});
        {
            ExchangeWorkflowSettingsPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz-1"),
                                              &m_fixture->window);
            page.show();
            QTRY_VERIFY(page.loaded());
            QVERIFY(!page.findChild<QComboBox*>(QStringLiteral("transferRightsBranch"))->isVisible());
        }
        setSession({});
        const int before = int(m_fixture->server.requests().size());
        ExchangeWorkflowSettingsPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz-1"),
                                          &m_fixture->window);
        page.show();
        QTRY_VERIFY(!page.loading());
        QVERIFY(page.statuses().empty());
        QVERIFY(!page.findChild<QPushButton*>(QStringLiteral("transferRightsSave"))->isEnabled());
        page.save();
        QTest::qWait(50);
        QCOMPARE(int(m_fixture->server.requests().size()), before);
    }

    void noRolesNoDialog() {
        m_fixture->server.on("GET", kOptionsPath, FakeResponse::json(200, QByteArray(R"({"success":true})")));
        ExchangeWorkflowSettingsPage page(*m_fixture->client, *m_fixture->tr, QStringLiteral("biz-1"),
                                          &m_fixture->window);
        page.show();
        QTRY_VERIFY(page.loaded());
        page.addAudience(1);
        QCOMPARE(page.notice(), QStringLiteral("Lavozimlar topilmadi"));
        QVERIFY(!shownRightsDialog());
    }

    void staffNames_data() {
        QTest::addColumn<QByteArray>("member");
        QTest::addColumn<QString>("shown");
        QTest::newRow("name first") << QByteArray(R"({"name":" Ali ","firstName":"X","username":"u"})") << "Ali";
        QTest::newRow("blank name, both parts")
            << QByteArray(R"({"name":" ","firstName":" Ali","lastName":"Vali "})") << "Ali Vali";
        QTest::newRow("one part") << QByteArray(R"({"firstName":null,"lastName":"Vali"})") << "Vali";
        QTest::newRow("username") << QByteArray(R"({"firstName":"  ","username":"ali_01"})") << "ali_01";
        QTest::newRow("nothing") << QByteArray(R"({"username":null})") << QString();
    }
    void staffNames() {
        QFETCH(QByteArray, member);
        QFETCH(QString, shown);
        QCOMPARE(exchangeStaffName(toolkit::json::parse(member.toStdString()).as_object()), shown);
    }

private:
    void setSession(const QList<BranchModel>& branches) {
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {}, branches);
    }

    std::unique_ptr<StockFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestTransferRightsPage)
#include "test_transfer_rights_page.moc"

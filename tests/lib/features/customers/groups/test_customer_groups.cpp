// The customer groups against the fake server: the empty view, the bodies of a new and a
// changed group with the percent as typed, a refused store, and a deletion.

#include "../customer_fixture.h"
#include "support/main/test_main.h"

#include "features/customers/groups/customer_groups_page.h"
#include "kit/style/error_and_retry.h"
#include "kit/widgets/app_dialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::customers;
using namespace kavsar::testing;

namespace {

const QString kGroups = QStringLiteral("/api/customerGroup/get/biz1");

}  // namespace

class TestCustomerGroups : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.init()); }
    void init() {
        m_fixture.reset();
        m_groups = boost::json::array();
        m_fixture.server().on("GET", kGroups, [this](const RecordedRequest&) { return okObject(m_groups); });
    }
    void cleanup() { m_fixture.cleanup(); }

    void theFirstGroupIsAddedFromTheEmptyView_data() {
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("sent");
        QTest::newRow("decimal") << QStringLiteral("12.5") << QStringLiteral("12.5");
        QTest::newRow("decimal comma") << QStringLiteral("12,5") << QStringLiteral("0.0");
        QTest::newRow("letters") << QStringLiteral("abc") << QStringLiteral("0.0");
        QTest::newRow("negative") << QStringLiteral("-3") << QStringLiteral("-3.0");
        QTest::newRow("empty") << QString() << QStringLiteral("0.0");
    }
    void theFirstGroupIsAddedFromTheEmptyView() {
        QFETCH(QString, percent);
        QFETCH(QString, sent);
        m_fixture.server().on("POST", QStringLiteral("/api/customerGroup"), [this](const RecordedRequest& request) {
            boost::json::object group = request.json().as_object();
            group["id"] = "g1";
            m_groups.push_back(group);
            return okObject(true);
        });
        auto* page = new CustomerGroups(m_fixture.services(), m_fixture.window());
        page->show();
        QTRY_VERIFY(!page->isLoading());
        QVERIFY(page->findChild<QWidget*>(QStringLiteral("customerGroupsEmpty"))->isVisible());
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("addFirstGroupButton")), Qt::LeftButton);
        AddCustomerGroupDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_fixture.window()->findChild<AddCustomerGroupDialog*>()));
        auto* store = dialog->findChild<QPushButton*>(QStringLiteral("storeGroupButton"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("groupNameBox")), QStringLiteral("   "));
        QTest::mouseClick(store, Qt::LeftButton);
        QTest::qWait(50);
        QCOMPARE(m_fixture.requestsTo("POST", QStringLiteral("/api/customerGroup")).size(), 0);
        dialog->findChild<QLineEdit*>(QStringLiteral("groupNameBox"))->setText(QStringLiteral(" Doimiy "));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("groupPercentBox")), percent);
        QTest::mouseClick(store, Qt::LeftButton);
        QTRY_COMPARE(page->groups().size(), 1);
        const QList<RecordedRequest> posts = m_fixture.requestsTo("POST", QStringLiteral("/api/customerGroup"));
        QCOMPARE(posts.size(), 1);
        QCOMPARE(QString::fromStdString(toolkit::json::toText(posts.first().json())),
                 QStringLiteral("{\"id\":null,\"name\":\"Doimiy\",\"percent\":%1,\"businessId\":\"biz1\"}").arg(sent));
        QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("customerGroupCard_g1")));
    }

    // A refusal, and a proxy's page sent with 200, stored nothing: the dialog stays with what was
    // typed, and the failure is told in the interface's language.
    void aRefusedStoreKeepsTheDialogOpen_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("told");
        QTest::newRow("refused") << FakeResponse::json(400, QByteArray("{}"))
                                 << QStringLiteral("Guruhni saqlab bo‘lmadi: 400");
        QTest::newRow("a proxy's page with 200")
            << FakeResponse::text(200, "<html><body>Bad Gateway</body></html>", "text/html")
            << QStringLiteral("Guruhni saqlab bo‘lmadi: Server bilan aloqa yo‘q");
    }
    void aRefusedStoreKeepsTheDialogOpen() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, told);
        m_groups.push_back(boost::json::object{{"id", "g1"}, {"name", "VIP"}, {"percent", 5}, {"businessId", "biz1"}});
        m_fixture.server().on("PUT", QStringLiteral("/api/customerGroup/g1"), answer);
        auto* page = new CustomerGroups(m_fixture.services(), m_fixture.window());
        page->show();
        QTRY_COMPARE(page->groups().size(), 1);
        QWidget* card = nullptr;
        QTRY_VERIFY((card = page->findChild<QWidget*>(QStringLiteral("customerGroupCard_g1"))));
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("customerGroupPercent"))->text(),
                 QStringLiteral("Percent: 5.0%"));
        QTest::mouseClick(card->findChild<QToolButton*>(QStringLiteral("editGroupButton")), Qt::LeftButton);
        AddCustomerGroupDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_fixture.window()->findChild<AddCustomerGroupDialog*>()));
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("groupPercentBox"))->text(), QStringLiteral("5.0"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("storeGroupButton")), Qt::LeftButton);
        QTRY_VERIFY(!m_fixture.toasts().isEmpty());
        QVERIFY2(m_fixture.toasts().contains(told), qPrintable(m_fixture.toasts().join(u'|')));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("groupNameBox"))->text(), QStringLiteral("VIP"));
        QVERIFY(!m_fixture.toasts().contains(QStringLiteral("Mijozlar guruhi yangilandi")));
        QCOMPARE(QString::fromStdString(toolkit::json::toText(
                     m_fixture.requestsTo("PUT", QStringLiteral("/api/customerGroup/g1")).first().json())),
                 QStringLiteral("{\"id\":\"g1\",\"name\":\"VIP\",\"percent\":5.0,\"businessId\":\"biz1\"}"));
    }

    void aDeletedGroupLeavesTheList() {
        m_groups.push_back(boost::json::object{{"id", "g1"}, {"name", "VIP"}, {"percent", 5}});
        m_fixture.server().on("DELETE", QStringLiteral("/api/customerGroup/g1"), [this](const RecordedRequest&) {
            m_groups = boost::json::array();
            return okObject(true);
        });
        auto* page = new CustomerGroups(m_fixture.services(), m_fixture.window());
        page->show();
        QWidget* card = nullptr;
        QTRY_VERIFY((card = page->findChild<QWidget*>(QStringLiteral("customerGroupCard_g1"))));
        QTest::mouseClick(card->findChild<QToolButton*>(QStringLiteral("deleteGroupButton")), Qt::LeftButton);
        // Asked in the frame every dialog shares, on the page's window; nothing is sent before
        // the answer.
        AppDialog* question = nullptr;
        QTRY_VERIFY((question = m_fixture.window()->findChild<AppDialog*>(QStringLiteral("confirmDialog"))));
        QCOMPARE(question->title(), QString::fromUtf8("Guruhni o‘chirish"));
        QCOMPARE(question->findChild<QLabel*>(QStringLiteral("confirmDialogMessage"))->text(),
                 QString::fromUtf8("Bu guruhni o‘chirmoqchimisiz?"));
        QVERIFY(m_fixture.requestsTo("DELETE", QStringLiteral("/api/customerGroup/g1")).isEmpty());
        QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("confirmDialogAccept")), Qt::LeftButton);
        QTRY_VERIFY(page->groups().isEmpty());
        QTRY_VERIFY(m_fixture.toasts().contains(QStringLiteral("Mijozlar guruhi o‘chirildi")));
    }

    // A list that could not be read is told with a retry, not shown as no groups.
    void aFailedReadIsTold_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::newRow("refused") << FakeResponse::json(403, QByteArray(R"({"object":[]})"));
        QTest::newRow("server fault") << FakeResponse::json(500, QByteArray(R"({"object":[]})"));
        QTest::newRow("a proxy's page with 200")
            << FakeResponse::text(200, "<html><body>Bad Gateway</body></html>", "text/html");
    }
    void aFailedReadIsTold() {
        QFETCH(FakeResponse, answer);
        m_fixture.server().on("GET", kGroups, answer);
        auto* page = new CustomerGroups(m_fixture.services(), m_fixture.window());
        page->show();
        QTRY_VERIFY(page->findChild<ErrorAndRetry*>(QStringLiteral("loadFailure")));
        QVERIFY(page->findChild<ErrorAndRetry*>(QStringLiteral("loadFailure"))->isVisible());
        QVERIFY(!page->findChild<QWidget*>(QStringLiteral("customerGroupsEmpty"))->isVisible());
        m_groups.push_back(boost::json::object{{"id", "g1"}, {"name", "VIP"}, {"percent", 5}});
        m_fixture.server().on("GET", kGroups, [this](const RecordedRequest&) { return okObject(m_groups); });
        page->findChild<QAbstractButton*>(QStringLiteral("errorAndRetryButton"))->click();
        QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("customerGroupCard_g1")));
        QVERIFY(!page->findChild<QWidget*>(QStringLiteral("loadFailure")));
    }

    // A language chosen while the page is shown renames its title, the empty view and the
    // cards' buttons at once.
    void pageFollowsTheLanguage() {
        auto* page = new CustomerGroups(m_fixture.services(), m_fixture.window());
        page->show();
        QTRY_VERIFY(!page->isLoading());
        auto* none = page->findChild<QLabel*>(QStringLiteral("noCustomerGroup"));
        QCOMPARE(none->text(), QString::fromUtf8("Mijoz guruhlari yo‘q"));
        m_groups.push_back(boost::json::object{{"id", "g1"}, {"name", "VIP"}, {"percent", 5}});
        QVERIFY(m_fixture.setLanguage(QStringLiteral("ru")));
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("customerGroupsTitle"))->text(),
                 QString::fromUtf8("Группы клиентов"));
        QCOMPARE(none->text(), QString::fromUtf8("Групп клиентов нет"));
        QCOMPARE(page->findChild<QToolButton*>(QStringLiteral("addCustomerGroupAction"))->toolTip(),
                 QString::fromUtf8("Добавить группу"));
        // Cards made after the change and shown through one are in it as well.
        page->fetchCustomerGroups();
        QWidget* card = nullptr;
        QTRY_VERIFY((card = page->findChild<QWidget*>(QStringLiteral("customerGroupCard_g1"))));
        QCOMPARE(card->findChild<QToolButton*>(QStringLiteral("editGroupButton"))->toolTip(),
                 QString::fromUtf8("Изменить"));
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("customerGroupPercent"))->text(),
                 QString::fromUtf8("Процент: 5.0%"));
        QVERIFY(m_fixture.setLanguage(QStringLiteral("en")));
        // The cards are drawn again in the new language.
        const auto shownCard = [page] {
            for (QWidget* shown : page->findChildren<QWidget*>(QStringLiteral("customerGroupCard_g1"))) {
                if (shown->isVisible())
                    return shown;
            }
            return static_cast<QWidget*>(nullptr);
        };
        QTRY_VERIFY((card = shownCard()));
        QCOMPARE(card->findChild<QToolButton*>(QStringLiteral("deleteGroupButton"))->toolTip(),
                 QStringLiteral("Delete"));
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("customerGroupPercent"))->text(),
                 QStringLiteral("Percent: 5.0%"));
    }

private:
    CustomerFixture m_fixture;
    boost::json::array m_groups;
};

KAVSAR_TEST_MAIN(TestCustomerGroups)
#include "test_customer_groups.moc"

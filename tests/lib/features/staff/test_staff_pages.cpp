#include "staff_fixture.h"
#include "support/http/failed_loads.h"
#include "support/main/test_main.h"

#include "core/translation/tr.h"
#include "features/staff/dismissal/dismissal_dialogs.h"
#include "features/staff/dismissal/dismissed_staff_page.h"
#include "features/staff/home/hr_manager_home.h"
#include "features/staff/list/staff_list_widget.h"
#include "features/staff/list/staff_screen.h"
#include "features/staff/roles/role_screen.h"
#include "features/staff/widgets/page_stack.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/page_title.h"
#include "shell/menus/home_grid/menu_grid.h"

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace kavsar;
using namespace kavsar::staff;
using kavsar::testing::FakeResponse;

namespace {

const char* const kPagesStaff =
    "{\"success\":true,\"object\":[{\"id\":\"e-1\",\"firstName\":\"Ali\",\"lastName\":\"Valiyev\",\"roleName\":"
    "\"Sotuvchi\","
    "\"warningStatus\":\"RED\",\"branches\":[{\"id\":\"b-1\",\"name\":\"Markaz\"}]},"
    "{\"id\":\"e-2\",\"firstName\":\"Vali\",\"lastName\":\"Aliyev\",\"branchId\":\"b-1\"}]}";

QAction* actionOf(QMenu* menu, const QString& name) {
    for (QAction* action : menu->actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

QLabel* shownNotice(QWidget& window, const QString& name) {
    return window.findChild<QLabel*>(name + QStringLiteral("Text"));
}

}  // namespace

// The HR home's tiles, the staff list's actions and the dismissal dialogs against the fake server.
class TestStaffPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<testing::StaffFixture>(); }

    void init() {
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->openedPages.clear();
        m_fixture->signIn(QStringLiteral("tok-hr"));
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
        m_fixture->server.on("GET", QStringLiteral("/api/user/get-by-business/biz-1"),
                             FakeResponse::json(200, QByteArray(kPagesStaff)));
    }

    // Each tile opens its page with what that page needs.
    void tilesOpenTheirPages_data() {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("value");
        QTest::newRow("lateness") << "Kechikish ballari"
                                  << "HrLatenessSettingsPage"
                                  << "businessId"
                                  << "biz-1";
        QTest::newRow("my lessons take the user") << "hr_manager.my_lessons"
                                                  << "EmployeeLessonList"
                                                  << "userId"
                                                  << "u-1";
        QTest::newRow("qr takes nothing") << "hr_manager.qr"
                                          << "QRScreen"
                                          << ""
                                          << "";
        QTest::newRow("attendance") << "hr_manager.attendance"
                                    << "AttendancePage"
                                    << "businessId"
                                    << "biz-1";
    }
    void tilesOpenTheirPages() {
        QFETCH(QString, tile);
        QFETCH(QString, page);
        QFETCH(QString, argument);
        QFETCH(QString, value);
        HrManagerHome home(m_fixture->services());
        QTRY_VERIFY(!home.loading());
        MenuGridCard* card = nullptr;
        for (MenuGridCard* shown : home.grid()->cards()) {
            if (shown->entry().title == m_fixture->tr->text(tile))
                card = shown;
        }
        QVERIFY(card);
        QTest::mouseClick(card, Qt::LeftButton);
        QCOMPARE(m_fixture->openedPages.size(), 1);
        QCOMPARE(m_fixture->openedPages.first().first, page);
        const PageArguments arguments = m_fixture->openedPages.first().second;
        QCOMPARE(arguments.size(), argument.isEmpty() ? 0 : 1);
        if (!argument.isEmpty())
            QCOMPARE(arguments.value(argument), value);
        QCOMPARE(home.stack()->depth(), 1);
    }

    // Without a business the pages that need it do not open; the others still do.
    void noBusinessOpensOnlyWhatNeedsNone() {
        m_fixture->setSession(QString(), QStringLiteral("u-1"), {});
        QWidget window;
        auto* home = new HrManagerHome(m_fixture->services(), &window);
        window.show();
        QTRY_VERIFY(!home->loading());
        QVERIFY(!home->businessId());
        QTRY_VERIFY(shownNotice(window, QStringLiteral("hrHomeStrip")));
        home->openModule(m_fixture->tr->text(QStringLiteral("hr_manager.staff_list")));
        home->openModule(m_fixture->tr->text(QStringLiteral("hr_manager.tasks")));
        QCOMPARE(m_fixture->openedPages.size(), 1);
        QCOMPARE(m_fixture->openedPages.first().first, QStringLiteral("TaskManagementPage"));
    }

    // A delete asks first, then drops the card without a reload; a refusal keeps it and shows why.
    void deleteStaff_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("strip");
        QTest::newRow("deleted") << 200 << QStringList{"e-2"} << "Hodim muvaffaqiyatli o‘chirildi.";
        QTest::newRow("refused") << 409 << QStringList{"e-1", "e-2"} << "Hodimni o‘chirishda xatolik: Band";
    }
    void deleteStaff() {
        QFETCH(int, status);
        QFETCH(QStringList, left);
        QFETCH(QString, strip);
        m_fixture->server.on("DELETE", QStringLiteral("/api/user/e-1"),
                             FakeResponse::json(status, QByteArray("{\"success\":false,\"message\":\"Band\"}")));
        QWidget window;
        auto* list = new StaffScreen(m_fixture->services(), QStringLiteral("biz-1"), &window);
        window.show();
        QTRY_COMPARE(list->entries().size(), qsizetype(2));
        actionOf(list->listWidget()->menuOf(0), QStringLiteral("staffDelete"))->trigger();
        QPushButton* accept = nullptr;
        QTRY_VERIFY((accept = window.findChild<QPushButton*>(QStringLiteral("confirmDialogAccept"))));
        accept->click();
        QTRY_VERIFY(shownNotice(window, QStringLiteral("staffStrip")));
        QCOMPARE(shownNotice(window, QStringLiteral("staffStrip"))->text(), strip);
        QStringList ids;
        for (const StaffEntry& entry : list->entries())
            ids << entry.id;
        QCOMPARE(ids, left);
        qsizetype loads = 0;
        for (const testing::RecordedRequest& request : m_fixture->server.requests())
            loads += request.method == "GET" && request.path.endsWith(u"get-by-business/biz-1");
        QCOMPARE(loads, qsizetype(1));
    }

    // A list opened without a business asks for the signed-in user's.
    void theListAsksForItsBusiness_data() {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QStringList>("asked");
        QTest::newRow("named") << QStringLiteral("biz-9")
                               << QStringList{QStringLiteral("/api/user/get-by-business/biz-9")};
        QTest::newRow("signed-in user's")
            << QString() << QStringList{QStringLiteral("/api/user/get-by-business/biz-1")};
    }

    void theListAsksForItsBusiness() {
        QFETCH(QString, opened);
        QFETCH(QStringList, asked);
        m_fixture->server.on("GET", QStringLiteral("/api/user/get-by-business/biz-9"),
                             FakeResponse::json(200, QByteArray(kPagesStaff)));
        StaffScreen list(m_fixture->services(), opened);
        QTRY_COMPARE(list.entries().size(), qsizetype(2));
        QStringList paths;
        for (const testing::RecordedRequest& request : m_fixture->server.requests())
            paths << request.path;
        QCOMPARE(paths, asked);
    }

    // Employees that could not be read are no empty staff: the failure is told in the user's
    // words and its retry shows the employees.
    void aFailedListIsToldWithARetry_data() { testing::addFailedLoadRows(); }
    void aFailedListIsToldWithARetry() {
        QFETCH(testing::FakeResponse, failure);
        testing::failRequestsTo(m_fixture->server, {QStringLiteral("/api/user/get-by-business/biz-1")}, failure);
        QWidget window;
        auto* list = new StaffScreen(m_fixture->services(), QStringLiteral("biz-1"), &window);
        window.show();
        QTRY_VERIFY(testing::shownLoadFailure(list));
        const QString told = testing::shownLoadFailure(list)->message();
        QVERIFY2(told.startsWith(QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi: ")), qPrintable(told));
        QVERIFY(!list->findChild<QWidget*>(QStringLiteral("staffList"))->isVisible());

        testing::failRequestsTo(m_fixture->server, {}, failure);
        QVERIFY(testing::retryShownLoad(list));
        QTRY_COMPARE(list->entries().size(), qsizetype(2));
        QTRY_VERIFY(!testing::shownLoadFailure(list));
        QVERIFY(list->findChild<QWidget*>(QStringLiteral("staffList"))->isVisible());
    }

    // Roles that could not be read are no "Lavozimlar mavjud emas": the page says so, and its
    // retry shows them.
    void aFailedRoleListIsToldWithARetry_data() { testing::addFailedLoadRows(); }
    void aFailedRoleListIsToldWithARetry() {
        QFETCH(testing::FakeResponse, failure);
        const QString path = QStringLiteral("/api/role/get-by-business/biz-1");
        m_fixture->server.on("GET", path,
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":["
                                                                "{\"id\":\"r-1\",\"name\":\"Kassir\"}]}")));
        testing::failRequestsTo(m_fixture->server, {path}, failure);
        QWidget window;
        auto* roles = new RoleScreen(m_fixture->services(), QStringLiteral("biz-1"), &window);
        window.show();
        QTRY_VERIFY(testing::shownLoadFailure(roles));
        QVERIFY(!roles->findChild<QWidget*>(QStringLiteral("roleList"))->isVisible());

        testing::failRequestsTo(m_fixture->server, {}, failure);
        QVERIFY(testing::retryShownLoad(roles));
        QTRY_COMPARE(roles->roles().size(), qsizetype(1));
        QTRY_VERIFY(!testing::shownLoadFailure(roles));
        QVERIFY(roles->findChild<QWidget*>(QStringLiteral("roleList"))->isVisible());
    }

    // An employee without branches cannot be opened; one with them opens its details.
    void detailsNeedABranch() {
        QWidget window;
        auto* stack = new PageStack(
            *m_fixture->tr, std::make_unique<StaffScreen>(m_fixture->services(), QStringLiteral("biz-1")), &window);
        window.show();
        auto* list = stack->findChild<StaffScreen*>();
        QTRY_COMPARE(list->entries().size(), qsizetype(2));
        actionOf(list->listWidget()->menuOf(1), QStringLiteral("staffView"))->trigger();
        QTRY_VERIFY(shownNotice(window, QStringLiteral("staffStrip")));
        QCOMPARE(shownNotice(window, QStringLiteral("staffStrip"))->text(),
                 QStringLiteral("Hodim ID yoki filial ID topilmadi."));
        QCOMPARE(stack->depth(), 0);
        actionOf(list->listWidget()->menuOf(0), QStringLiteral("staffView"))->trigger();
        QTRY_COMPARE(stack->depth(), 1);
        QVERIFY(stack->findChild<QWidget*>(QStringLiteral("staffDetailsPage")));
        // The branch names stand right after their caption, not at the far edge of a wide window.
        window.resize(1200, 700);
        auto* names = stack->findChild<QLabel*>(QStringLiteral("staffDetailsBranches"));
        QVERIFY(names);
        QTRY_VERIFY(names->isVisible());
        QTRY_VERIFY(names->x() < 300);
    }

    // A pushed page keeps one header: the stack's bar over a page with no title of its own, the
    // arrow beside the title of one that has it, and a stack inside a pushed page pushes onto
    // the outer one, so no page stands under two bars. Going back shows the page before.
    void pushedPagesKeepOneHeader_data() {
        QTest::addColumn<bool>("ownTitle");
        QTest::addColumn<bool>("fromInnerStack");
        QTest::newRow("no title of its own") << false << false;
        QTest::newRow("a title of its own") << true << false;
        QTest::newRow("pushed by a stack inside a page") << false << true;
    }
    void pushedPagesKeepOneHeader() {
        QFETCH(bool, ownTitle);
        QFETCH(bool, fromInnerStack);
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* outer = new PageStack(*m_fixture->tr, std::make_unique<QWidget>(), &window);
        column->addWidget(outer);
        PageStack* pushing = outer;
        if (fromInnerStack) {
            auto holder = std::make_unique<QWidget>();
            auto* inner = new PageStack(*m_fixture->tr, std::make_unique<QWidget>(), holder.get());
            (new QVBoxLayout(holder.get()))->addWidget(inner);
            outer->push(std::move(holder), QStringLiteral("Standartlar"));
            pushing = inner;
        }
        auto page = std::make_unique<QWidget>();
        page->setObjectName(QStringLiteral("pushedPage"));
        auto* pageColumn = new QVBoxLayout(page.get());
        if (ownTitle) {
            auto* title = new QLabel(QStringLiteral("Tashkiliy tuzilma"), page.get());
            markPageTitle(*title, Qt::black);
            pageColumn->addWidget(title);
        }
        pageColumn->addStretch(1);
        bool closed = false;
        pushing->push(std::move(page), QStringLiteral("Kassa"), [&closed](const std::any&) { closed = true; });
        window.resize(700, 500);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* shown = window.findChild<QWidget*>(QStringLiteral("pushedPage"));
        QTRY_VERIFY(shown->isVisible());
        QCOMPARE(outer->top()->isAncestorOf(shown), true);
        QCOMPARE(pushing->depth(), fromInnerStack ? 0 : 1);
        QList<QWidget*> bars;
        for (QWidget* bar : window.findChildren<QWidget*>(QStringLiteral("staffPageBar")))
            if (bar->isVisible())
                bars << bar;
        QList<QToolButton*> backs;
        for (QToolButton* back : window.findChildren<QToolButton*>(QStringLiteral("staffPageBack")))
            if (back->isVisible())
                backs << back;
        QCOMPARE(backs.size(), qsizetype(1));
        QCOMPARE(bars.size(), qsizetype(ownTitle ? 0 : 1));
        QCOMPARE(shown->property(PageStack::kTitledByStack).toBool(), !ownTitle);
        QCOMPARE(shown->isAncestorOf(backs.first()), ownTitle);
        // The page may put the bar aside while it shows a page of its own with its own way back.
        if (!ownTitle) {
            outer->setBarShown(shown, false);
            QVERIFY(!bars.first()->isVisible());
            outer->setBarShown(shown, true);
            QVERIFY(bars.first()->isVisible());
        }
        QTest::mouseClick(backs.first(), Qt::LeftButton);
        QTRY_VERIFY(closed);
        QCOMPARE(outer->depth(), fromInnerStack ? 1 : 0);
    }

    // A warned employee's menu offers taking the warning back, the other one giving one.
    void warningMenus() {
        QWidget window;
        auto* list = new StaffScreen(m_fixture->services(), QStringLiteral("biz-1"), &window);
        window.show();
        QTRY_COMPARE(list->entries().size(), qsizetype(2));
        QVERIFY(actionOf(list->listWidget()->menuOf(0), QStringLiteral("staffRemoveWarning")));
        QVERIFY(!actionOf(list->listWidget()->menuOf(0), QStringLiteral("staffWarn")));
        QVERIFY(actionOf(list->listWidget()->menuOf(1), QStringLiteral("staffWarn")));
        QVERIFY(list->findChild<QLabel*>(QStringLiteral("staffWarningReason")));
    }

    // The warning form closes once the server took the reason; on a failure it keeps the
    // reason, says so and can send it again.
    void warningKeepsItsReasonUntilTaken_data() {
        QTest::addColumn<FakeResponse>("failure");
        QTest::newRow("500") << FakeResponse::json(500, QByteArray("{}"));
        QTest::newRow("403") << FakeResponse::json(403, QByteArray("{}"));
        QTest::newRow("dropped connection") << FakeResponse::drop();
    }
    void warningKeepsItsReasonUntilTaken() {
        QFETCH(FakeResponse, failure);
        const QString path = QStringLiteral("/api/user/warning/e-2");
        m_fixture->server.on("PUT", path, failure);
        QWidget window;
        auto* list = new StaffScreen(m_fixture->services(), QStringLiteral("biz-1"), &window);
        window.show();
        QTRY_COMPARE(list->entries().size(), qsizetype(2));
        actionOf(list->listWidget()->menuOf(1), QStringLiteral("staffWarn"))->trigger();
        QPointer<QDialog> dialog;
        QTRY_VERIFY((dialog = window.findChild<QDialog*>(QStringLiteral("warningDialog"))));
        auto* reason = dialog->findChild<QPlainTextEdit*>();
        reason->setPlainText(QStringLiteral("Kechikdi"));
        auto* confirm = dialog->findChild<QPushButton*>(QStringLiteral("warningConfirm"));
        confirm->click();
        QVERIFY(!confirm->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(confirm->isEnabled(), 10000);
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(reason->toPlainText(), QStringLiteral("Kechikdi"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("formError"))->text(), QStringLiteral("Xatolik yuz berdi"));

        m_fixture->server.on("PUT", path, FakeResponse::json(200, QByteArray(R"({"success":true})")));
        confirm->click();
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        QStringList reasons;
        for (const testing::RecordedRequest& request : m_fixture->server.requests()) {
            if (request.method == "PUT")
                reasons.append(request.queryValue(QStringLiteral("description")));
        }
        // The network layer may repeat a PUT whose connection was dropped; each carries the reason.
        QVERIFY(reasons.size() >= 2);
        QCOMPARE(reasons.count(QStringLiteral("Kechikdi")), reasons.size());
    }

    // The dismissal dialog checks the lane before the reason, sends the reason as typed, and
    // keeps its input when the server refuses.
    void dismissal_data() {
        QTest::addColumn<QString>("lane");  // empty: none chosen
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("sent");
        QTest::newRow("no lane, no reason") << ""
                                            << "" << 200 << "Iltimos, bo'shatish turini tanlang" << false;
        QTest::newRow("blank reason") << "RED"
                                      << "   " << 200 << "Iltimos, sababni yozing" << false;
        QTest::newRow("refused") << "GREEN"
                                 << " ketdi " << 404 << "Xatolik yuz berdi" << true;
        QTest::newRow("dismissed with 201") << "GREEN"
                                            << " ketdi " << 201 << "Hodim muvaffaqiyatli bo'shatildi" << true;
    }
    void dismissal() {
        QFETCH(QString, lane);
        QFETCH(QString, reason);
        QFETCH(int, status);
        QFETCH(QString, notice);
        QFETCH(bool, sent);
        m_fixture->server.on("PUT", QStringLiteral("/api/user/dismiss/e-1"),
                             FakeResponse::json(status, QByteArray("{}")));
        QWidget window;
        window.resize(800, 600);
        window.show();
        int dismissed = 0;
        AppDialog* dialog = showDismissDialog(
            m_fixture->services(), &window, [&dismissed] { ++dismissed; }, QStringLiteral("e-1"),
            QStringLiteral("Ali Valiyev"));
        QPointer<AppDialog> open(dialog);
        if (!lane.isEmpty())
            QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("dismissalLane") + lane), Qt::LeftButton);
        dialog->findChild<QPlainTextEdit*>(QStringLiteral("dismissalReason"))->setPlainText(reason);
        dialog->findChild<QPushButton*>(QStringLiteral("dismissalConfirm"))->click();
        QTRY_VERIFY(shownNotice(window, QStringLiteral("noticeBar")));
        QTRY_COMPARE(shownNotice(window, QStringLiteral("noticeBar"))->text(), notice);
        const testing::RecordedRequest last = m_fixture->server.lastRequest();
        QCOMPARE(last.method == "PUT", sent);
        if (sent)
            QCOMPARE(last.queryItems, (QList<std::pair<QString, QString>>{{"description", reason}, {"status", lane}}));
        QCOMPARE(dismissed, status == 201 ? 1 : 0);
        QTRY_COMPARE(open.isNull(), status == 201);
    }

    // Restoring asks by first name, then drops the entry without a reload.
    void restore() {
        m_fixture->server.on(
            "GET", QStringLiteral("/api/user/dismissed-list/biz-1"),
            FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":{\"content\":["
                                               "{\"id\":\"e-5\",\"firstName\":\"Olim\",\"lastName\":\"Karimov\"}]}}")));
        m_fixture->server.on("PUT", QStringLiteral("/api/user/restore/e-5"), FakeResponse::json(201, QByteArray("{}")));
        QWidget window;
        auto* page = new DismissedStaffPage(m_fixture->services(), QStringLiteral("biz-1"), &window);
        window.show();
        QTRY_COMPARE(page->entries().size(), qsizetype(1));
        QVERIFY(page->findChild<QLabel*>(QStringLiteral("dismissedReason"))->text() == u"Izoh yo'q");
        page->findChild<QPushButton*>(QStringLiteral("dismissedRestore"))->click();
        AppDialog* confirm = nullptr;
        QTRY_VERIFY((confirm = window.findChild<AppDialog*>(QStringLiteral("confirmDialog"))));
        bool named = false;
        for (QLabel* label : confirm->findChildren<QLabel*>())
            named = named || label->text() == u"Haqiqatan ham Olim ni ishga qaytarmoqchimisiz?";
        QVERIFY(named);
        confirm->findChild<QPushButton*>(QStringLiteral("confirmDialogAccept"))->click();
        QTRY_VERIFY(page->entries().isEmpty());
        QVERIFY(page->findChild<QLabel*>(QStringLiteral("dismissedEmpty")));
    }

    // A dismissed list that could not be read says so with a retry, never "nobody was
    // dismissed"; the retry shows the list once it reads.
    void dismissedListThatFailedIsTold_data() { testing::addFailedLoadRows(); }
    void dismissedListThatFailedIsTold() {
        QFETCH(testing::FakeResponse, failure);
        m_fixture->server.on("GET", QStringLiteral("/api/user/dismissed-list/biz-1"),
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":["
                                                                "{\"id\":\"e-5\",\"firstName\":\"Olim\"}]}")));
        testing::failRequestsTo(m_fixture->server, {QStringLiteral("/api/user/dismissed-list/")}, failure);
        QWidget window;
        auto* page = new DismissedStaffPage(m_fixture->services(), QStringLiteral("biz-1"), &window);
        window.show();
        QTRY_VERIFY(testing::shownLoadFailure(page));
        const QString told = testing::shownLoadFailure(page)->message();
        QVERIFY2(told.startsWith(QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi")), qPrintable(told));
        const QLabel* empty = page->findChild<QLabel*>(QStringLiteral("dismissedEmpty"));
        QVERIFY(!empty || !empty->isVisibleTo(page));

        testing::failRequestsTo(m_fixture->server, {}, failure);
        QVERIFY(testing::retryShownLoad(page));
        QTRY_COMPARE(page->entries().size(), qsizetype(1));
        QTRY_VERIFY(!testing::shownLoadFailure(page));
        QTRY_VERIFY(page->findChild<QLabel*>(QStringLiteral("dismissedName"))->isVisibleTo(page));
    }

    // A role's delete asks first; success drops every role of that id, a refusal says why.
    // The actions button must own a place at the row's end, never sit painted over the name.
    void roleRowKeepsActionsBesideTheName() {
        m_fixture->server.on("GET", QStringLiteral("/api/role/get-by-business/biz-1"),
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":["
                                                                "{\"id\":\"r-1\",\"name\":\"Yetkazib beruvchi\"}]}")));
        QWidget window;
        window.resize(600, 400);
        auto* roles = new RoleScreen(m_fixture->services(), QStringLiteral("biz-1"), &window);
        roles->resize(window.size());
        window.show();
        QTRY_COMPARE(roles->roles().size(), qsizetype(1));
        auto* card = roles->findChild<QFrame*>(QStringLiteral("roleCard"));
        QTRY_VERIFY(card && card->isVisible());
        auto* name = card->findChild<QLabel*>(QStringLiteral("roleName"));
        auto* more = card->findChild<QToolButton*>(QStringLiteral("roleMoreButton"));
        QVERIFY(name && more);
        QTRY_VERIFY(more->geometry().left() >= name->geometry().right());
        QVERIFY(!more->geometry().intersects(name->geometry()));
    }
    void deleteRole_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<int>("left");
        const Tr& tr = *m_fixture->tr;
        const QString failed = tr.text(QStringLiteral("Failed to delete role: "));
        QTest::newRow("deleted") << 200 << QByteArray("{}") << tr.text(QStringLiteral("Role deleted successfully."))
                                 << 1;
        QTest::newRow("refused without a message") << 409 << QByteArray("{\"success\":false}")
                                                   << failed + tr.text(QStringLiteral("Unknown error occurred")) << 3;
        QTest::newRow("refused with one")
            << 409 << QByteArray("{\"message\":\"Band\"}") << failed + QStringLiteral("Band") << 3;
        QTest::newRow("server error") << 500 << QByteArray("{}") << tr.text(QStringLiteral("An error occurred: ")) << 3;
    }
    void deleteRole() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, notice);
        QFETCH(int, left);
        m_fixture->server.on(
            "GET", QStringLiteral("/api/role/get-by-business/biz-1"),
            FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[{\"id\":\"r-1\",\"name\":\"A\"},"
                                               "{\"id\":\"r-2\",\"name\":\"B\"},{\"id\":\"r-1\",\"name\":\"A2\"}]}")));
        m_fixture->server.on("DELETE", QStringLiteral("/api/role/r-1"), FakeResponse::json(status, answer));
        QWidget window;
        auto* roles = new RoleScreen(m_fixture->services(), QStringLiteral("biz-1"), &window);
        window.show();
        QTRY_COMPARE(roles->roles().size(), qsizetype(3));
        QMenu* menu = roles->findChild<QMenu*>(QStringLiteral("roleMenu"));
        actionOf(menu, QStringLiteral("roleDelete"))->trigger();
        QPushButton* accept = nullptr;
        QTRY_VERIFY((accept = window.findChild<QPushButton*>(QStringLiteral("confirmDialogAccept"))));
        accept->click();
        QTRY_VERIFY(shownNotice(window, QStringLiteral("noticeBar")));
        QVERIFY2(shownNotice(window, QStringLiteral("noticeBar"))->text().startsWith(notice),
                 qPrintable(shownNotice(window, QStringLiteral("noticeBar"))->text()));
        QCOMPARE(roles->roles().size(), qsizetype(left));
        QCOMPARE(roles->findChildren<QFrame*>(QStringLiteral("roleCard")).size(), left);
    }

private:
    std::unique_ptr<testing::StaffFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestStaffPages)
#include "test_staff_pages.moc"

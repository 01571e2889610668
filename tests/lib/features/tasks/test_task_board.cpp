#include "support/demo/ui_testing.h"
#include "support/http/client_fixture.h"
#include "support/http/failed_loads.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"

#include "features/tasks/board/task_card.h"
#include "features/tasks/board/task_management_content.h"
#include "features/tasks/board/task_management_page.h"
#include "features/tasks/detail/task_detail_dialog.h"
#include "kit/style/error_and_retry.h"
#include "kit/widgets/zoomable_row.h"
#include "toolkit/json/json.h"

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

using namespace kavsar;
using namespace kavsar::tasks;
using namespace kavsar::testing;
using namespace std::chrono_literals;

namespace {

const char* const kBoardStatuses =
    "{\"success\":true,\"object\":["
    "{\"id\":\"s1\",\"name\":\"Yangi\",\"color\":\"#2196F3\"},"
    "{\"id\":\"s2\",\"name\":\"Jarayonda\",\"color\":null,\"statusColor\":\"#FF9800\"},"
    "\"not a status\"]}";
const char* const kBoardTasks =
    "{\"success\":true,\"object\":["
    "{\"id\":\"t1\",\"name\":\"Vitrina\",\"status\":\"Yangi\",\"statusId\":\"s1\",\"statusColor\":\"#2196F3\","
    "\"completionPercent\":150},"
    "{\"id\":\"t2\",\"name\":\"Hisobot\",\"status\":\"Jarayonda\"},"
    "{\"id\":\"t3\",\"name\":\"Yo'qolgan\",\"statusId\":\"gone\"},"
    "{\"id\":4}]}";

// `count` tasks of the first status, then one of the second.
QByteArray longColumnTasks(int count) {
    QByteArray tasks = "{\"success\":true,\"object\":[";
    for (int i = 0; i < count; ++i)
        tasks += "{\"id\":\"l-" + QByteArray::number(i) + "\",\"name\":\"Vazifa " + QByteArray::number(i) +
                 "\",\"statusId\":\"s1\"},";
    return tasks + "{\"id\":\"t2\",\"name\":\"Hisobot\",\"statusId\":\"s2\"}]}";
}

UserModel boardUser(const QString& roleName, const QStringList& permissions) {
    UserModel user;
    user.id = QStringLiteral("u-7");
    user.firstName = QStringLiteral("Ali");
    user.role.name = roleName;
    user.role.permissions = permissions;
    return user;
}

// A card dragged as a hand drags it: held past the lift time, moved, let go over `target`.
void dragTaskCard(QWidget* card, QWidget* target) {
    QVERIFY(card && target);
    const QPoint from = card->mapToGlobal(card->rect().center());
    const QPoint to = target->mapToGlobal(target->rect().center());
    sendMouse(card, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    QTest::qWait(600);
    for (int step = 1; step <= 4; ++step)
        sendMouse(card, QEvent::MouseMove, from + (to - from) * step / 4, Qt::NoButton, Qt::LeftButton);
    sendMouse(card, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

}  // namespace

class TestTaskBoard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_formats = std::make_unique<NumberFormatStore>(m_fixture->preferences());
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-7"), {},
                              {branch(QStringLiteral("b1"), QStringLiteral("Markaz")),
                               branch(QStringLiteral("b2"), QStringLiteral("Chilonzor"))});
        setUser(QStringLiteral("admin"), {});
        FakeHttpServer& server = m_fixture->server;
        server.on("GET", QStringLiteral("/api/task/status/get-by-branchId/b1"),
                  FakeResponse::json(200, QByteArray(kBoardStatuses)));
        server.on("GET", QStringLiteral("/api/task/type/get-by-branch/b1"),
                  FakeResponse::json(200, QByteArray("{\"object\":[{\"id\":\"ty1\",\"name\":\"Savdo\"}]}")));
        server.on("GET", QStringLiteral("/api/user/get-by-branchId/b1"),
                  FakeResponse::json(200, QByteArray("{\"object\":[{\"id\":\"u-9\",\"firstName\":\"Vali\"}]}")));
        server.on("GET", QStringLiteral("/api/task/get-all-flat"), FakeResponse::json(200, QByteArray(kBoardTasks)));
        server.on("GET", QStringLiteral("/api/task/get-own-flat"), FakeResponse::json(200, QByteArray(kBoardTasks)));
        m_window = std::make_unique<QWidget>();
        m_window->resize(1400, 800);
        m_window->show();
    }
    void cleanup() {
        m_page.reset();
        m_window.reset();
        m_formats.reset();
        m_fixture.reset();
    }

    void cardsStandInTheColumnOfTheirStatus() {
        TaskManagementPage& page = openBoard();
        QCOMPARE(cardIds(column("s1")), QStringList{QStringLiteral("t1")});
        // Without "statusId" the first status of that name holds it.
        QCOMPARE(cardIds(column("s2")), QStringList{QStringLiteral("t2")});
        QCOMPARE(column("s1")->findChild<QLabel*>(QStringLiteral("taskColumnCount"))->text(), QStringLiteral("1"));
        // A status that matches no column, and a task without any, are shown nowhere.
        QVERIFY(!page.findChild<TaskCard*>(QStringLiteral("taskCard_t3")));
        QVERIFY(!page.findChild<TaskCard*>(QStringLiteral("taskCard_4")));
        TaskCard* done = page.findChild<TaskCard*>(QStringLiteral("taskCard_t1"));
        QVERIFY(done->findChild<QWidget*>(QStringLiteral("taskCardProgress")));
        QVERIFY(done->findChild<QLabel*>(QStringLiteral("taskCardCompleted"))->text().contains(QStringLiteral("150")));
        TaskCard* plain = page.findChild<TaskCard*>(QStringLiteral("taskCard_t2"));
        QVERIFY(!plain->findChild<QWidget*>(QStringLiteral("taskCardProgress")));
        QCOMPARE(plain->findChild<QLabel*>(QStringLiteral("taskCardStatus"))->text(), QStringLiteral("Jarayonda"));
        const RecordedRequest list = m_fixture->server.lastRequest();
        QCOMPARE(list.rawQuery, QByteArray("page=0&size=20&branchId=b1"));
        QCOMPARE(list.header("Authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(list.header("Accept"), QByteArray("application/json"));
    }

    void theScopeFollowsTheRole_data() {
        QTest::addColumn<QString>("roleName");
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("query");
        QTest::newRow("admin sees all, the employee filter sent")
            << QStringLiteral("Admin") << QStringList() << QStringLiteral("/api/task/get-all-flat")
            << QByteArray("page=0&size=20&branchId=b1&userId=u-9");
        QTest::newRow("GET_TASK sees all")
            << QStringLiteral("Sotuvchi") << QStringList{QStringLiteral("GET_TASK")}
            << QStringLiteral("/api/task/get-all-flat") << QByteArray("page=0&size=20&branchId=b1&userId=u-9");
        QTest::newRow("own tasks carry the user, not the filter")
            << QStringLiteral("Sotuvchi") << QStringList{QStringLiteral("GET_OWN_TASK")}
            << QStringLiteral("/api/task/get-own-flat") << QByteArray("page=0&size=20&branchId=b1&userId=u-7");
        QTest::newRow("no right sends no task request")
            << QStringLiteral("Sotuvchi") << QStringList{QStringLiteral("TRADER")} << QString() << QByteArray();
    }
    void theScopeFollowsTheRole() {
        QFETCH(QString, roleName);
        QFETCH(QStringList, permissions);
        QFETCH(QString, path);
        QFETCH(QByteArray, query);
        setUser(roleName, permissions);
        TaskManagementPage& page = openBoard();
        m_fixture->server.clearRequests();
        auto* users = page.findChild<QWidget*>(QStringLiteral("taskFilterUser"))->findChild<QComboBox*>();
        activateIndex(users, 0);
        QTRY_VERIFY(m_fixture->server.requestCount() >= 3);
        QTRY_VERIFY(!page.loading());
        const QList<RecordedRequest> lists = tasksRequests();
        if (path.isEmpty()) {
            QVERIFY(lists.isEmpty());
            // The columns stand without cards.
            QVERIFY(column("s1"));
            QVERIFY(cardIds(column("s1")).isEmpty());
            return;
        }
        QCOMPARE(lists.size(), 1);
        QCOMPARE(lists.first().path, path);
        QCOMPARE(lists.first().rawQuery, query);
    }

    // A failed load shows why and a retry; an error answer's body is no board, whatever it holds.
    void aFailedLoadIsShownWithARetry_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("statuses refused with a list") << QStringLiteral("/api/task/status/get-by-branchId/b1")
                                                      << FakeResponse::json(403, QByteArray(kBoardStatuses))
                                                      << QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi: 403");
        QTest::newRow("tasks answered 500") << QStringLiteral("/api/task/get-all-flat")
                                            << FakeResponse::json(500, QByteArray(R"({"message":"Baza band"})"))
                                            << QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi: Baza band");
        QTest::newRow("tasks that are no list")
            << QStringLiteral("/api/task/get-all-flat") << FakeResponse::json(200, QByteArray(R"({"object":{}})"))
            << QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi: Server bilan aloqa yo‘q");
        QTest::newRow("statuses as a proxy's page with 200")
            << QStringLiteral("/api/task/status/get-by-branchId/b1")
            << FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html")
            << QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi: Server bilan aloqa yo‘q");
        QTest::newRow("statuses dropped")
            << QStringLiteral("/api/task/status/get-by-branchId/b1") << FakeResponse::drop()
            << QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi: Server bilan aloqa yo‘q");
    }
    void aFailedLoadIsShownWithARetry() {
        QFETCH(QString, path);
        QFETCH(FakeResponse, answer);
        QFETCH(QString, shown);
        m_fixture->server.on("GET", path, answer);
        TaskManagementPage& page = openBoard(std::nullopt, false);
        ErrorAndRetry* failure = nullptr;
        QTRY_VERIFY((failure = testing::shownLoadFailure(&page)));
        QCOMPARE(failure->message(), shown);
        QVERIFY(!column("s1"));
        QVERIFY(!page.findChild<QWidget*>(QStringLiteral("taskBoardNoStatuses"))->isVisible());
        m_fixture->server.on("GET", QStringLiteral("/api/task/status/get-by-branchId/b1"),
                             FakeResponse::json(200, QByteArray(kBoardStatuses)));
        m_fixture->server.on("GET", QStringLiteral("/api/task/get-all-flat"),
                             FakeResponse::json(200, QByteArray(kBoardTasks)));
        failure->findChild<QPushButton*>()->click();
        QTRY_VERIFY(column("s1"));
        QTRY_COMPARE(cardIds(column("s1")), QStringList{QStringLiteral("t1")});
    }

    void aDropMovesTheCardAndTellsTheServer() {
        TaskManagementPage& page = openBoard();
        m_fixture->server.on("PUT", QStringLiteral("/api/task/edit/t1/s2"), FakeResponse::json(200, QByteArray("{}")));
        dragTaskCard(page.findChild<TaskCard*>(QStringLiteral("taskCard_t1")), column("s2"));
        QTRY_COMPARE(cardIds(column("s2")), (QStringList{QStringLiteral("t1"), QStringLiteral("t2")}));
        QVERIFY(cardIds(column("s1")).isEmpty());
        QTRY_COMPARE(noticeText(), m_fixture->tr->text(QStringLiteral("task.status_changed")));
        const QList<RecordedRequest> puts = sentTo("PUT");
        QCOMPARE(puts.size(), 1);
        QCOMPARE(puts.first().path, QStringLiteral("/api/task/edit/t1/s2"));
        QVERIFY(puts.first().body.isEmpty());
        // The local copy takes the new status's name and colour, the rest stays.
        const boost::json::object& moved = page.tasks().first();
        QCOMPARE(taskIdText(moved, "status"), QStringLiteral("Jarayonda"));
        QCOMPARE(taskIdText(moved, "statusColor"), QStringLiteral("#FF9800"));
        QCOMPARE(taskIdText(moved, "completionPercent"), QStringLiteral("150"));
    }

    void aRefusedMoveReloadsTheServersView_data() {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("notice");
        QTest::newRow("server error") << FakeResponse::json(500, QByteArray("{}")) << QStringLiteral("❌ Xatolik: 500");
        QTest::newRow("connection dropped") << FakeResponse::drop() << QStringLiteral("❌ Xatolik: ");
        QTest::newRow("refused, with the server's reason")
            << FakeResponse::json(403, QByteArray(R"({"success":false,"message":"Ruxsat yo‘q"})"))
            << QStringLiteral("❌ Xatolik: Ruxsat yo‘q");
        QTest::newRow("refused without a body") << FakeResponse::empty(403) << QStringLiteral("❌ Xatolik: 403");
        QTest::newRow("a proxy's page with 200")
            << FakeResponse::text(200, "<html><body>502 Bad Gateway</body></html>", "text/html")
            << QStringLiteral("❌ Xatolik: Server bilan aloqa yo‘q");
    }
    void aRefusedMoveReloadsTheServersView() {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, notice);
        TaskManagementPage& page = openBoard();
        m_fixture->server.on("PUT", QStringLiteral("/api/task/edit/t1/s2"), answer);
        m_fixture->server.clearRequests();
        dragTaskCard(page.findChild<TaskCard*>(QStringLiteral("taskCard_t1")), column("s2"));
        QTRY_VERIFY(noticeText().startsWith(notice));
        QVERIFY(noticeText().size() > QStringLiteral("❌ Xatolik: ").size());
        // Neither a type name nor the client's own words reach the user.
        QVERIFY(!noticeText().contains(QStringLiteral("Http")));
        // The reload put the card back where the server keeps it.
        QCOMPARE(tasksRequests().size(), 1);
        QTRY_COMPARE(cardIds(column("s1")), QStringList{QStringLiteral("t1")});
    }

    void aDropOnItsOwnColumnIsSentAgain() {
        TaskManagementPage& page = openBoard();
        m_fixture->server.on("PUT", QStringLiteral("/api/task/edit/t1/s1"), FakeResponse::json(200, QByteArray("{}")));
        dragTaskCard(page.findChild<TaskCard*>(QStringLiteral("taskCard_t1")), column("s1"));
        QTRY_COMPARE(noticeText(), m_fixture->tr->text(QStringLiteral("task.status_changed")));
        QCOMPARE(sentTo("PUT").size(), 1);
    }

    // Zoomed in or out with Ctrl and the wheel over a card, the board still moves a dragged card,
    // and the columns made anew after the drop keep the zoom.
    void aDropMovesTheCardAtEitherEndOfTheZoom_data() {
        QTest::addColumn<int>("delta");
        QTest::addColumn<qreal>("zoom");
        QTest::newRow("largest") << 2400 << 1.4;
        QTest::newRow("smallest") << -2400 << 0.6;
    }
    void aDropMovesTheCardAtEitherEndOfTheZoom() {
        QFETCH(int, delta);
        QFETCH(qreal, zoom);
        TaskManagementPage& page = openBoard();
        m_fixture->server.on("PUT", QStringLiteral("/api/task/edit/t1/s2"), FakeResponse::json(200, QByteArray("{}")));
        auto* card = page.findChild<TaskCard*>(QStringLiteral("taskCard_t1"));
        const QPoint over = card->mapToGlobal(card->rect().center());
        QWheelEvent wheel(QPointF(card->mapFromGlobal(over)), QPointF(over), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(card, &wheel);
        auto* board = page.findChild<ZoomableRow*>(QStringLiteral("taskBoardScroll"));
        QCOMPARE(board->zoom(), zoom);
        QCOMPARE(column("s2")->width(), qRound(320 * zoom));
        dragTaskCard(page.findChild<TaskCard*>(QStringLiteral("taskCard_t1")), column("s2"));
        QTRY_COMPARE(cardIds(column("s2")), (QStringList{QStringLiteral("t1"), QStringLiteral("t2")}));
        QVERIFY(cardIds(column("s1")).isEmpty());
        QTRY_COMPARE(noticeText(), m_fixture->tr->text(QStringLiteral("task.status_changed")));
        QCOMPARE(sentTo("PUT").size(), 1);
        QCOMPARE(sentTo("PUT").first().path, QStringLiteral("/api/task/edit/t1/s2"));
        QCOMPARE(column("s1")->width(), qRound(320 * zoom));
    }

    // A card carried near the window's right edge scrolls the board on, near the left edge back,
    // so it can reach a column out of sight.
    void aCardCarriedToAnEdgeScrollsTheBoard() {
        TaskManagementPage& page = openBoard();
        m_fixture->server.on("PUT", QStringLiteral("/api/task/edit/t1/s1"), FakeResponse::json(200, QByteArray("{}")));
        QScrollBar* bar = page.findChild<ZoomableRow*>(QStringLiteral("taskBoardScroll"))->horizontalScrollBar();
        QVERIFY(bar->maximum() - bar->minimum() >= 200);
        bar->setValue((bar->minimum() + bar->maximum()) / 2);
        const int middle = bar->value();
        auto* card = page.findChild<TaskCard*>(QStringLiteral("taskCard_t1"));
        QWidget* window = page.window();
        const QPoint from = card->mapToGlobal(card->rect().center());
        const QPoint right = window->mapToGlobal(QPoint(window->width() - 10, window->height() / 2));
        const QPoint left = window->mapToGlobal(QPoint(10, window->height() / 2));
        sendMouse(card, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        QTest::qWait(600);
        sendMouse(card, QEvent::MouseMove, from + QPoint(8, 0), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(bar->value(), middle);
        for (int step = 0; step < 3; ++step)
            sendMouse(card, QEvent::MouseMove, right, Qt::NoButton, Qt::LeftButton);
        const int onward = bar->value();
        QVERIFY2(onward > middle, qPrintable(QStringLiteral("%1 -> %2").arg(middle).arg(onward)));
        for (int step = 0; step < 6; ++step)
            sendMouse(card, QEvent::MouseMove, left, Qt::NoButton, Qt::LeftButton);
        QVERIFY(bar->value() < onward);
        sendMouse(card, QEvent::MouseButtonRelease, from, Qt::LeftButton, Qt::NoButton);
    }

    // A column of many tasks counts them all but makes cards only for what was scrolled to;
    // a card far down still moves by its menu, and the counts follow.
    void aLongColumnShowsAPageAtATime() {
        m_fixture->server.on("GET", QStringLiteral("/api/task/get-all-flat"),
                             FakeResponse::json(200, longColumnTasks(50)));
        m_fixture->server.on("PUT", QStringLiteral("/api/task/edit/l-29/s2"),
                             FakeResponse::json(200, QByteArray("{}")));
        TaskManagementPage& page = openBoard();
        QCOMPARE(columnCount("s1"), QStringLiteral("50"));
        QTRY_COMPARE(cardIds(column("s1")).size(), 20);
        QTest::qWait(100);
        QCOMPARE(cardIds(column("s1")).size(), 20);
        QVERIFY(!page.findChild<TaskCard*>(QStringLiteral("taskCard_l-29")));

        scrollToEnd(column("s1"));
        QTRY_COMPARE(cardIds(column("s1")).size(), 40);
        QStringList firstForty;
        for (int i = 0; i < 40; ++i)
            firstForty << QStringLiteral("l-%1").arg(i);
        QCOMPARE(cardIds(column("s1")), firstForty);

        TaskCard* far = page.findChild<TaskCard*>(QStringLiteral("taskCard_l-29"));
        far->findChild<QToolButton*>(QStringLiteral("taskCardStatusMenu"))->click();
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = findShown<QMenu>(QStringLiteral("taskStatusMenu"))));
        menu->actions().at(1)->trigger();
        QTRY_COMPARE(cardIds(column("s2")), (QStringList{QStringLiteral("l-29"), QStringLiteral("t2")}));
        QCOMPARE(columnCount("s1"), QStringLiteral("49"));
        QCOMPARE(columnCount("s2"), QStringLiteral("2"));
        QTRY_COMPARE(noticeText(), m_fixture->tr->text(QStringLiteral("task.status_changed")));
        QCOMPARE(sentTo("PUT").size(), 1);
        QCOMPARE(sentTo("PUT").first().path, QStringLiteral("/api/task/edit/l-29/s2"));
    }

    // A column taller than a page of cards takes the next pages by itself: it has no scroll
    // bar to move to its end.
    void aTallColumnFillsItsView() {
        m_fixture->server.on("GET", QStringLiteral("/api/task/get-all-flat"),
                             FakeResponse::json(200, longColumnTasks(200)));
        openBoard();
        m_window->resize(1400, 4000);
        m_page->resize(1400, 4000);
        QFrame* s1 = column("s1");
        auto* cards = s1->findChild<QScrollArea*>(QStringLiteral("taskColumnCards"));
        QTRY_VERIFY(cards->viewport()->height() > 3000);
        QTRY_VERIFY(cards->verticalScrollBar()->maximum() > 0);
        QVERIFY(cardIds(s1).size() > 20);
        QVERIFY(cardIds(s1).size() < 200);
    }

    // Cards made after the board was zoomed take the zoom as the first ones did.
    void cardsScrolledToLaterKeepTheZoom() {
        m_fixture->server.on("GET", QStringLiteral("/api/task/get-all-flat"),
                             FakeResponse::json(200, longColumnTasks(30)));
        TaskManagementPage& page = openBoard();
        QTRY_COMPARE(cardIds(column("s1")).size(), 20);
        auto* first = page.findChild<TaskCard*>(QStringLiteral("taskCard_l-0"));
        const QPoint over = first->mapToGlobal(first->rect().center());
        QWheelEvent wheel(QPointF(first->mapFromGlobal(over)), QPointF(over), QPoint(), QPoint(0, 2400), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(first, &wheel);
        QCOMPARE(page.findChild<ZoomableRow*>(QStringLiteral("taskBoardScroll"))->zoom(), 1.4);
        scrollToEnd(column("s1"));
        QTRY_COMPARE(cardIds(column("s1")).size(), 30);
        const auto nameSize = [&page](const char* id) {
            return page.findChild<TaskCard*>(QLatin1String(id))
                ->findChild<QLabel*>(QStringLiteral("taskCardName"))
                ->font()
                .pointSizeF();
        };
        QCOMPARE(nameSize("taskCard_l-0"), 12 * 1.4);
        QCOMPARE(nameSize("taskCard_l-29"), 12 * 1.4);
    }

    // A reload that ends while a card is held leaves the columns on screen as they are until
    // the card is let go: scrolled to its end, such a column makes no card of the list gone.
    void aReloadUnderAHeldCardWaitsForItsRelease() {
        m_fixture->server.on("GET", QStringLiteral("/api/task/get-all-flat"),
                             FakeResponse::json(200, longColumnTasks(50)));
        TaskManagementPage& page = openBoard();
        QTRY_COMPARE(cardIds(column("s1")).size(), 20);
        m_fixture->server.on("GET", QStringLiteral("/api/task/get-all-flat"),
                             FakeResponse::json(200, QByteArray(kBoardTasks)));
        auto* held = page.findChild<TaskCard*>(QStringLiteral("taskCard_l-0"));
        const QPoint at = held->mapToGlobal(held->rect().center());
        sendMouse(held, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        QTest::qWait(600);
        auto* types = page.findChild<QWidget*>(QStringLiteral("taskFilterType"))->findChild<QComboBox*>();
        activateIndex(types, 0);
        QTRY_COMPARE(page.tasks().size(), 4);
        QTRY_VERIFY(!page.loading());
        scrollToEnd(column("s1"));
        QTest::qWait(100);
        QCOMPARE(cardIds(column("s1")).size(), 20);
        sendMouse(held, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        QTRY_COMPARE(cardIds(column("s1")), QStringList{QStringLiteral("t1")});
    }

    void theCardsMenuMovesLikeADrop() {
        TaskManagementPage& page = openBoard();
        m_fixture->server.on("PUT", QStringLiteral("/api/task/edit/t2/s1"), FakeResponse::json(200, QByteArray("{}")));
        TaskCard* card = page.findChild<TaskCard*>(QStringLiteral("taskCard_t2"));
        QCOMPARE(card->statusChoices().size(), 2);
        card->findChild<QToolButton*>(QStringLiteral("taskCardStatusMenu"))->click();
        QMenu* menu = nullptr;
        QTRY_VERIFY((menu = findShown<QMenu>(QStringLiteral("taskStatusMenu"))));
        menu->actions().first()->trigger();
        QTRY_COMPARE(cardIds(column("s1")), (QStringList{QStringLiteral("t1"), QStringLiteral("t2")}));
        QTRY_COMPARE(sentTo("PUT").size(), 1);
    }

    void deletionAsksAndReportsTheServersRefusal_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<int>("reloads");
        QTest::newRow("deleted") << 200 << QByteArray("{\"success\":true}") << QStringLiteral("task.delete_success")
                                 << 1;
        QTest::newRow("refused with a message") << 200 << QByteArray("{\"success\":false,\"message\":\"Band\"}")
                                                << QStringLiteral("❌ Xatolik: Exception: Band") << 0;
        QTest::newRow("refused without one") << 200 << QByteArray("{\"success\":false}")
                                             << QStringLiteral("❌ Xatolik: Exception: Task o‘chirilmadi") << 0;
        // A refusal is one whatever its body says.
        QTest::newRow("forbidden though it says success")
            << 403 << QByteArray("{\"success\":true}") << QStringLiteral("❌ Xatolik: Exception: Task o‘chirilmadi")
            << 0;
        QTest::newRow("forbidden with a message") << 403 << QByteArray("{\"message\":\"Ruxsat yo‘q\"}")
                                                  << QStringLiteral("❌ Xatolik: Exception: Ruxsat yo‘q") << 0;
        QTest::newRow("a body that does not read")
            << 200 << QByteArray("{\"success\":tr") << QStringLiteral("❌ Xatolik: Exception: Task o‘chirilmadi") << 0;
        QTest::newRow("a server fault") << 500 << QByteArray("{\"success\":true}") << QStringLiteral("❌ Xatolik: 500")
                                        << 0;
    }
    void deletionAsksAndReportsTheServersRefusal() {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QString, notice);
        QFETCH(int, reloads);
        TaskManagementPage& page = openBoard();
        m_fixture->server.on("DELETE", QStringLiteral("/api/task/t2"), FakeResponse::json(status, answer));
        m_fixture->server.clearRequests();
        page.findChild<TaskCard*>(QStringLiteral("taskCard_t2"))
            ->findChild<QToolButton*>(QStringLiteral("taskCardDelete"))
            ->click();
        QDialog* confirm = nullptr;
        QTRY_VERIFY((confirm = findShown<QDialog>(QStringLiteral("confirmDialog"))));
        confirm->findChild<QPushButton*>(QStringLiteral("confirmDialogAccept"))->click();
        const QString expected = notice.startsWith(QStringLiteral("task.")) ? m_fixture->tr->text(notice) : notice;
        QTRY_COMPARE(noticeText(), expected);
        QCOMPARE(sentTo("DELETE").size(), 1);
        QCOMPARE(tasksRequests().size(), reloads);
    }

    void cancellingTheDeletionSendsNothing() {
        TaskManagementPage& page = openBoard();
        m_fixture->server.clearRequests();
        page.findChild<TaskCard*>(QStringLiteral("taskCard_t2"))
            ->findChild<QToolButton*>(QStringLiteral("taskCardDelete"))
            ->click();
        QDialog* confirm = nullptr;
        QTRY_VERIFY((confirm = findShown<QDialog>(QStringLiteral("confirmDialog"))));
        confirm->findChild<QPushButton*>(QStringLiteral("confirmDialogCancel"))->click();
        QTest::qWait(100);
        QVERIFY(sentTo("DELETE").isEmpty());
    }

    void anAnswerForABranchLeftMeanwhileIsDropped() {
        TaskManagementPage& page = openBoard();
        FakeHttpServer& server = m_fixture->server;
        // The first branch's statuses answer late; the second branch has none.
        server.on("GET", QStringLiteral("/api/task/status/get-by-branchId/b1"),
                  FakeResponse::json(200, QByteArray(kBoardStatuses)).withDelay(400ms));
        server.on("GET", QStringLiteral("/api/task/status/get-by-branchId/b2"),
                  FakeResponse::json(200, QByteArray("{\"object\":[]}")));
        server.route("GET", Match::Prefix, QStringLiteral("/api/task/type/get-by-branch/b2"),
                     FakeResponse::json(200, QByteArray("{\"object\":[]}")));
        server.route("GET", Match::Prefix, QStringLiteral("/api/user/get-by-branchId/b2"),
                     FakeResponse::json(200, QByteArray("{\"object\":[]}")));
        auto* branches = page.findChild<QWidget*>(QStringLiteral("taskFilterBranch"))->findChild<QComboBox*>();
        activateIndex(branches, 0);
        QTest::qWait(50);
        branches = page.findChild<QWidget*>(QStringLiteral("taskFilterBranch"))->findChild<QComboBox*>();
        activateIndex(branches, 1);
        QTRY_COMPARE(page.filters().branchId, std::optional<QString>(QStringLiteral("b2")));
        QTRY_VERIFY(!page.loading());
        QTest::qWait(600);
        QVERIFY(page.statuses().isEmpty());
        QVERIFY(page.findChild<QLabel*>(QStringLiteral("taskBoardNoStatuses"))->isVisible());
    }

    void clearingTheBranchClearsEveryFilterAndSendsNothing() {
        TaskManagementPage& page = openBoard();
        auto* types = page.findChild<QWidget*>(QStringLiteral("taskFilterType"))->findChild<QComboBox*>();
        activateIndex(types, 0);
        QTRY_COMPARE(page.filters().typeId, std::optional<QString>(QStringLiteral("ty1")));
        QTRY_VERIFY(!page.loading());
        m_fixture->server.clearRequests();
        page.findChild<QWidget*>(QStringLiteral("taskFilterBranch"))
            ->findChild<QToolButton*>(QStringLiteral("taskFilterClear"))
            ->click();
        QTRY_VERIFY(!page.filters().branchId);
        QVERIFY(!page.filters().typeId);
        QTest::qWait(100);
        QCOMPARE(m_fixture->server.requestCount(), 0);
        QTRY_COMPARE(cardIds(column("s1")), QStringList{QStringLiteral("t1")});
    }

    void aTaskIdOpensItsDetail_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("status");
        QTest::newRow("found") << QByteArray("{\"success\":true,\"object\":{\"name\":\"Vitrina\",\"startDate\":0}}")
                               << true << 200;
        QTest::newRow("not successful") << QByteArray("{\"success\":false,\"object\":{\"name\":\"Vitrina\"}}") << false
                                        << 200;
        QTest::newRow("refused though it says success")
            << QByteArray("{\"success\":true,\"object\":{\"name\":\"Vitrina\"}}") << false << 404;
    }
    void aTaskIdOpensItsDetail() {
        QFETCH(QByteArray, answer);
        QFETCH(bool, shown);
        QFETCH(int, status);
        m_fixture->server.on("GET", QStringLiteral("/api/task/t1"), FakeResponse::json(status, answer));
        openBoard(QStringLiteral("t1"));
        QTRY_VERIFY(m_fixture->server.waitForRequests(5));
        QTest::qWait(200);
        QCOMPARE(findShown<TaskDetailDialog>(QStringLiteral("taskDetailDialog")) != nullptr, shown);
    }

    void withoutABranchNothingIsAsked() {
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-7"), {}, {});
        TaskManagementPage& page = openBoard(std::nullopt, false);
        QTest::qWait(150);
        QCOMPARE(m_fixture->server.requestCount(), 0);
        QVERIFY(page.findChild<QLabel*>(QStringLiteral("taskBoardNoStatuses"))->isVisible());
    }

    void theHomeListShowsTheFirstBranchsCards() {
        TaskManagementContent content(*m_fixture->client, *m_fixture->tr, *m_formats, AttachmentStore{}, m_window.get());
        content.show();
        QTRY_COMPARE(content.findChildren<TaskCard*>().size(), 4);
        QCOMPARE(tasksRequests().first().rawQuery, QByteArray("page=0&size=20&branchId=b1"));
        QCOMPARE(content.findChild<TaskCard*>(QStringLiteral("taskCard_4"))
                     ->findChild<QLabel*>(QStringLiteral("taskCardName"))
                     ->toolTip(),
                 QStringLiteral("Nomlanmagan"));
    }

    // In a home page that scrolls, the list gets a page of cards at a time, the next once the
    // page is scrolled to its end.
    void theHomeListShowsAPageAtATime() {
        m_fixture->server.on("GET", QStringLiteral("/api/task/get-all-flat"),
                             FakeResponse::json(200, longColumnTasks(50)));
        QScrollArea home(m_window.get());
        home.setWidgetResizable(true);
        home.resize(600, 500);
        auto* content = new TaskManagementContent(*m_fixture->client, *m_fixture->tr, *m_formats, AttachmentStore{});
        home.setWidget(content);
        home.show();
        QTRY_COMPARE(content->findChildren<TaskCard*>().size(), 20);
        QTest::qWait(100);
        QCOMPARE(content->findChildren<TaskCard*>().size(), 20);
        QTRY_VERIFY(home.verticalScrollBar()->maximum() > 0);
        home.verticalScrollBar()->setValue(home.verticalScrollBar()->maximum());
        QTRY_COMPARE(content->findChildren<TaskCard*>().size(), 40);
        QVERIFY(content->findChild<TaskCard*>(QStringLiteral("taskCard_l-39")));
    }

private:
    void setUser(const QString& roleName, const QStringList& permissions) {
        runTask(m_fixture->userStorage->setUser(boardUser(roleName, permissions)));
    }

    TaskManagementPage& openBoard(std::optional<QString> taskId = std::nullopt, bool waitForColumns = true) {
        TaskBoardHooks hooks;
        m_page = std::make_unique<TaskManagementPage>(*m_fixture->client, *m_fixture->tr, *m_formats,
                                                      std::move(taskId), std::move(hooks), m_window.get());
        m_window->resize(1400, 800);
        m_page->resize(1400, 800);
        m_page->show();
        if (waitForColumns) {
            [&] { QTRY_VERIFY(column("s1")); }();
            [&] { QTRY_VERIFY(!m_page->loading()); }();
            // The cards come a few at a turn after the load; under load the first ones may
            // still be on their way.
            [&] { QTRY_VERIFY(!m_page->makingCards()); }();
        }
        return *m_page;
    }

    QFrame* column(const char* statusId) const {
        for (QFrame* frame : m_page->findChildren<QFrame*>(QStringLiteral("taskColumn_") + QLatin1String(statusId))) {
            if (frame->isVisible())
                return frame;
        }
        return nullptr;
    }

    QString columnCount(const char* statusId) const {
        return column(statusId)->findChild<QLabel*>(QStringLiteral("taskColumnCount"))->text();
    }

    static void scrollToEnd(QWidget* column) {
        auto* cards = column->findChild<QScrollArea*>(QStringLiteral("taskColumnCards"));
        QTRY_VERIFY(cards->verticalScrollBar()->maximum() > 0);
        cards->verticalScrollBar()->setValue(cards->verticalScrollBar()->maximum());
    }

    static QStringList cardIds(QWidget* column) {
        QStringList ids;
        if (!column)
            return ids;
        for (TaskCard* card : column->findChildren<TaskCard*>())
            ids << taskIdText(card->task(), "id");
        return ids;
    }

    QList<RecordedRequest> tasksRequests() const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : m_fixture->server.requests()) {
            if (request.path.endsWith(QStringLiteral("-flat")))
                found << request;
        }
        return found;
    }

    QList<RecordedRequest> sentTo(const QByteArray& method) const {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : m_fixture->server.requests()) {
            if (request.method == method)
                found << request;
        }
        return found;
    }

    QString noticeText() const {
        auto* bar = m_window->findChild<QFrame*>(QStringLiteral("taskNotice"), Qt::FindDirectChildrenOnly);
        auto* text = bar && bar->isVisible() ? bar->findChild<QLabel*>(QStringLiteral("taskNoticeText")) : nullptr;
        return text ? text->text() : QString();
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<NumberFormatStore> m_formats;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<TaskManagementPage> m_page;
};

KAVSAR_TEST_MAIN(TestTaskBoard)
#include "test_task_board.moc"

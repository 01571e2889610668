// The program against the demo server, driven through its real pages offscreen: the owner
// opens the orders page from the menu's entry, sees the board of the branch's workflow, drags
// a new order to the next status, writes the comment that status asks for, and finds the order
// in its new column; an order the demo takes meanwhile appears on the board without a reload.

#include "demo_program.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "core/api_client/api_client.h"
#include "features/orders/board/waiting_kanban_board.h"
#include "features/orders/page/waiting_screen.h"
#include "shell/menus/service/menu_service.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace kavsar;
using namespace kavsar::orders;
using kavsar::testing::runTask;
using kavsar::testing::sendMouse;

namespace {

// The route of the first menu entry (at any depth) that opens `path`.
QString menuRoute(const QList<MenuCategory>& entries, const QString& path) {
    for (const MenuCategory& entry : entries) {
        if (entry.route == path)
            return entry.route;
        if (const QString inner = menuRoute(entry.subMenu, path); !inner.isEmpty())
            return inner;
    }
    return {};
}

QWidget* shownCard(WaitingKanbanBoard* board, const QString& waitingId) {
    for (QWidget* card : board->findChildren<QWidget*>(QStringLiteral("kanbanCard"))) {
        if (card->property("waitingId").toString() == waitingId && card->isVisible())
            return card;
    }
    return nullptr;
}

QWidget* shownColumn(WaitingKanbanBoard* board, const QString& statusName) {
    for (QWidget* column : board->findChildren<QWidget*>(QStringLiteral("kanbanColumn"))) {
        if (column->property("statusName").toString() == statusName && column->isVisible())
            return column;
    }
    return nullptr;
}

bool columnHolds(WaitingKanbanBoard* board, const QString& statusName, const QString& waitingId) {
    const QList<Waiting>* orders = board ? board->columnOrders(statusName) : nullptr;
    if (!orders)
        return false;
    return std::any_of(orders->begin(), orders->end(), [&](const Waiting& order) { return order.id == waitingId; });
}

}  // namespace

class TestDemoOrdersBoardEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_program.start());
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
    }

    void ownerMovesAnOrderAndSeesANewOneArrive() {
        const QList<MenuCategory> menu = runTask(MenuServices::getMenuCategories(m_program.app().apiClient()));
        const QString route = menuRoute(menu, QStringLiteral("/waitingDetail"));
        QCOMPARE(route, QStringLiteral("/waitingDetail"));
        m_program.app().window()->resize(1400, 900);
        m_program.router().go(route);
        WaitingScreen* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = m_program.app().findChild<WaitingScreen*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(page->isVisible() && page->showsBoard(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(page->statuses().size(), qsizetype(4), 10000);
        const QString fresh = page->statuses().at(0).name;
        const QString preparing = page->statuses().at(1).name;
        QTRY_VERIFY_WITH_TIMEOUT(
            page->board() && !page->board()->isLoading(fresh) && !page->board()->columnOrders(fresh)->isEmpty(), 10000);
        WaitingKanbanBoard* board = page->board();
        const QString moving = board->columnOrders(fresh)->front().id;

        // Held past the long press, carried over the next column and let go there.
        QWidget* card = nullptr;
        QTRY_VERIFY((card = shownCard(board, moving)));
        QWidget* target = shownColumn(board, preparing);
        QVERIFY(target);
        const QPoint from = card->mapToGlobal(card->rect().center());
        const QPoint to = target->mapToGlobal(target->rect().center());
        sendMouse(card, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        QTest::qWait(650);
        for (int step = 1; step <= 4; ++step)
            sendMouse(card, QEvent::MouseMove, from + (to - from) * step / 4, Qt::NoButton, Qt::LeftButton);
        sendMouse(card, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);

        // That status asks for a comment.
        QDialog* reason = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reason = testing::findShown<QDialog>(QStringLiteral("workflowReasonDialog"))), 10000);
        QTest::keyClicks(reason->findChild<QPlainTextEdit*>(QStringLiteral("workflowReasonComment")),
                         QStringLiteral("Mijoz qongiroq qildi"));
        QTest::mouseClick(reason->findChild<QPushButton*>(QStringLiteral("workflowDialogConfirm")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(columnHolds(page->board(), preparing, moving), 10000);
        QVERIFY(!columnHolds(page->board(), fresh, moving));

        // An order taken meanwhile (as the counter's order mode sends it) arrives live.
        const quint64 generation = page->boardGeneration();
        const demo::DemoCatalogue& shop = m_program.server().catalogue();
        boost::json::object taken{{"branchId", shop.branches.first().id.toStdString()},
                                  {"customerId", nullptr},
                                  {"totalSum", 42000.0},
                                  {"advancePayment", 0.0},
                                  {"waitingProductDtoList", boost::json::array{}}};
        const HttpResponse answer = runTask(m_program.app().apiClient().http().send(
            apiRequest("POST", QStringLiteral("waiting"), {}, boost::json::value(std::move(taken)))));
        QCOMPARE(answer.status, 200);
        const QString takenId =
            QString::fromStdString(std::string(answer.data.as_object().at("object").as_object().at("id").as_string()));
        QTRY_VERIFY_WITH_TIMEOUT(page->boardGeneration() > generation, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(columnHolds(page->board(), fresh, takenId), 10000);
    }

private:
    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoOrdersBoardEndToEnd)
#include "test_demo_orders_board_end_to_end.moc"

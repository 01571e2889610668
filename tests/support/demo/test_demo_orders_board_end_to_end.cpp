// The program against the demo server, driven through its real pages offscreen: the owner
// opens the orders page from the menu's entry, sees the board of the branch's workflow, drags
// a new order to the next status, writes the comment that status asks for, and finds the order
// in its new column; an order the demo takes meanwhile appears on the board without a reload,
// goes on through the car and the payment that makes it a sale, and reaches the driver of
// that car on his screen. From the narrow list an order on its way is handed over from its
// card: part is paid with the move, more at the counter's payments, and the sale that appears
// in the sales history leaves the rest on the customer's debt.

#include "demo_program.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"
#include "ui_testing.h"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "features/counter/view/dialogs/many_payments_dialog.h"
#include "features/orders/board/waiting_kanban_board.h"
#include "features/orders/card/waiting_card.h"
#include "features/orders/driver/delivery_screen.h"
#include "features/orders/page/waiting_screen.h"
#include "features/sales/history/view/fetch_trades_page.h"
#include "features/sales/history/widgets/trade_cards_view.h"
#include "shell/menus/service/menu_service.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"
#include "toolkit/stomp/stomp_frame.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <memory>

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

// Held past the long press, carried over the column of `statusName` and let go there.
bool dragTo(WaitingKanbanBoard* board, const QString& waitingId, const QString& statusName) {
    QWidget* card = nullptr;
    if (!QTest::qWaitFor([&] { return (card = shownCard(board, waitingId)) != nullptr; }, 10000))
        return false;
    QWidget* target = shownColumn(board, statusName);
    if (!target)
        return false;
    const QPoint from = card->mapToGlobal(card->rect().center());
    // A column at the right edge may stand partly out of the board's view.
    const QPoint to = target->mapToGlobal(target->visibleRegion().boundingRect().center());
    sendMouse(card, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // Lifted once its picture follows the pointer.
    if (!QTest::qWaitFor([board] { return board->findChild<QWidget*>(QStringLiteral("kanbanDragGhost")); }, 10000))
        return false;
    for (int step = 1; step <= 4; ++step)
        sendMouse(card, QEvent::MouseMove, from + (to - from) * step / 4, Qt::NoButton, Qt::LeftButton);
    sendMouse(card, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    return true;
}

const Waiting* orderIn(WaitingKanbanBoard* board, const QString& statusName, const QString& waitingId) {
    const QList<Waiting>* orders = board ? board->columnOrders(statusName) : nullptr;
    if (!orders)
        return nullptr;
    const auto found =
        std::find_if(orders->begin(), orders->end(), [&](const Waiting& order) { return order.id == waitingId; });
    return found == orders->end() ? nullptr : &*found;
}

// The shown list card of the first order in `statusName` that has a customer.
WaitingCard* listCardIn(WaitingScreen* page, const QString& statusName) {
    for (WaitingCard* card : page->findChildren<WaitingCard*>()) {
        const Waiting& order = card->state().order();
        if (card->isVisible() && order.status == statusName && order.customerId)
            return card;
    }
    return nullptr;
}

WaitingCard* shownListCard(WaitingScreen* page, const QString& waitingId) {
    for (WaitingCard* card : page->findChildren<WaitingCard*>()) {
        if (card->isVisible() && card->state().order().id == waitingId)
            return card;
    }
    return nullptr;
}

void retypeAmount(QLineEdit* box, double amount) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QString::number(amount, 'f', 0));
}

double debtOf(const demo::DemoCatalogue& shop, const QString& customerId) {
    for (const CustomerTradeModel& customer : shop.customers) {
        if (customer.id == customerId)
            return customer.debt;
    }
    return -1;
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

        QVERIFY(dragTo(board, moving, preparing));

        // That status asks for a comment.
        QDialog* reason = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reason = testing::findShown<QDialog>(QStringLiteral("workflowReasonDialog"))), 10000);
        QTest::keyClicks(reason->findChild<QPlainTextEdit*>(QStringLiteral("workflowReasonComment")),
                         QStringLiteral("Mijoz qongiroq qildi"));
        QTest::mouseClick(reason->findChild<QPushButton*>(QStringLiteral("workflowDialogConfirm")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(columnHolds(page->board(), preparing, moving), 10000);
        QVERIFY(!columnHolds(page->board(), fresh, moving));

        // An order taken meanwhile (as the counter's order mode sends it) arrives live, once the
        // owner's socket holds the orders' topic: one announced before reaches nobody.
        const demo::DemoCatalogue& shop = m_program.server().catalogue();
        QString ownerTopic;
        for (const demo::DemoAccount& account : shop.accounts) {
            if (account.login == u"owner")
                ownerTopic = QStringLiteral("/topic/waitings/") + account.user.id;
        }
        QVERIFY(!ownerTopic.isEmpty());
        const auto subscribed = [this, &ownerTopic] {
            const QList<toolkit::stomp::StompFrame> frames = m_program.server().stompFrames(QStringLiteral("SUBSCRIBE"));
            return std::any_of(frames.begin(), frames.end(), [&](const toolkit::stomp::StompFrame& frame) {
                return frame.header(u"destination") == ownerTopic;
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(subscribed(), 10000);
        const quint64 generation = page->boardGeneration();
        const ProductForTradeModel product = shop.products.value(shop.branches.first().id).first();
        const boost::json::object line{{"productId", product.productId.toStdString()},
                                       {"productTypePriceId", product.productTypePriceId.toStdString()},
                                       {"productName", product.name.toStdString()},
                                       {"quantity", 2.0},
                                       {"salePrice", 21000.0},
                                       {"totalPrice", 42000.0},
                                       {"amount", 50.0}};
        boost::json::object taken{{"branchId", shop.branches.first().id.toStdString()},
                                  {"customerId", nullptr},
                                  {"totalSum", 42000.0},
                                  {"advancePayment", 0.0},
                                  {"waitingProductDtoList", boost::json::array{line}}};
        const HttpResponse answer = runTask(m_program.app().apiClient().http().send(
            apiRequest("POST", QStringLiteral("waiting"), {}, boost::json::value(std::move(taken)))));
        QCOMPARE(answer.status, 200);
        const QString takenId =
            QString::fromStdString(std::string(answer.data.as_object().at("object").as_object().at("id").as_string()));
        QTRY_VERIFY_WITH_TIMEOUT(page->boardGeneration() > generation, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(columnHolds(page->board(), fresh, takenId), 10000);
        m_takenId = takenId;
    }

    // The order that arrived goes on through every status: a comment, the car (and with it its
    // driver), then the payment of the rest, which makes it a sale; the driver then finds it
    // among his orders.
    void takenOrderBecomesASaleAndReachesTheDriver() {
        QVERIFY(!m_takenId.isEmpty());
        auto* page = m_program.app().findChild<WaitingScreen*>();
        QVERIFY(page);
        const QList<StepStatusModel> statuses = page->statuses();
        QCOMPARE(statuses.size(), qsizetype(4));

        QVERIFY(dragTo(page->board(), m_takenId, statuses.at(1).name));
        QDialog* reason = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reason = testing::findShown<QDialog>(QStringLiteral("workflowReasonDialog"))), 10000);
        QTest::keyClicks(reason->findChild<QPlainTextEdit*>(QStringLiteral("workflowReasonComment")),
                         QStringLiteral("Tayyorlashga berildi"));
        QTest::mouseClick(reason->findChild<QPushButton*>(QStringLiteral("workflowDialogConfirm")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(columnHolds(page->board(), statuses.at(1).name, m_takenId), 10000);

        // The Labo, whose driver is the delivery account.
        QVERIFY(dragTo(page->board(), m_takenId, statuses.at(2).name));
        QDialog* delivery = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((delivery = testing::findShown<QDialog>(QStringLiteral("workflowDeliveryDialog"))),
                                 10000);
        auto* cars = delivery->findChild<QComboBox*>(QStringLiteral("workflowCar"));
        QVERIFY(cars);
        QTRY_VERIFY_WITH_TIMEOUT(cars->findText(QStringLiteral("01 B 777 AA"), Qt::MatchContains) >= 0, 10000);
        // Chosen as a user does, with the keys of the closed list.
        cars->setFocus();
        for (int step = 0; step < cars->count() && !cars->currentText().contains(u"01 B 777 AA"); ++step)
            QTest::keyClick(cars, Qt::Key_Down);
        QVERIFY(cars->currentText().contains(u"01 B 777 AA"));
        const QString labo = cars->currentData().toString();
        QVERIFY(!labo.isEmpty());
        QTest::mouseClick(delivery->findChild<QPushButton*>(QStringLiteral("workflowDialogConfirm")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(columnHolds(page->board(), statuses.at(2).name, m_takenId), 10000);

        // The rest is paid in cash, and the server makes the order a sale.
        QVERIFY(dragTo(page->board(), m_takenId, statuses.at(3).name));
        QDialog* payment = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((payment = testing::findShown<QDialog>(QStringLiteral("workflowPaymentDialog"))),
                                 10000);
        auto* amount = payment->findChild<QLineEdit*>(QStringLiteral("workflowPaymentAmount"));
        QVERIFY(amount);
        amount->selectAll();
        QTest::keyClicks(amount, QStringLiteral("42000"));
        QTRY_VERIFY_WITH_TIMEOUT(payment->findChild<QComboBox*>(QStringLiteral("workflowPaymentMethod"))->count() > 0,
                                 10000);
        QTest::mouseClick(payment->findChild<QPushButton*>(QStringLiteral("workflowDialogConfirm")), Qt::LeftButton);
        const Waiting* sold = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sold = orderIn(page->board(), statuses.at(3).name, m_takenId)), 10000);
        QVERIFY(sold->tradeId.has_value());
        QCOMPARE(sold->deliveryCarId, std::optional<QString>(labo));
        QCOMPARE(sold->advancePayment, 42000.0);

        // The driver of the Labo signs in and finds the order on his orders tab.
        m_program.app().authenticationBloc().add(LoggedOut{});
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/login"), 10000);
        QVERIFY(m_program.signIn(QStringLiteral("delivery"), QStringLiteral("delivery123")));
        DeliveryScreen* driver = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((driver = m_program.app().findChild<DeliveryScreen*>()) && driver->isVisible(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(driver->carId(), labo, 10000);
        QTest::mouseClick(driver->findChildren<QToolButton*>(QStringLiteral("deliveryTab")).at(1), Qt::LeftButton);
        auto* orders = qobject_cast<WaitingScreen*>(driver->tabPage(1));
        QVERIFY(orders);
        QTRY_VERIFY_WITH_TIMEOUT(orders->isVisible() && orders->showsBoard() && orders->board(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(orderIn(orders->board(), statuses.at(3).name, m_takenId), 10000);
    }

    void ownerHandsAnOrderOverFromItsListCard() {
        m_program.app().authenticationBloc().add(LoggedOut{});
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/login"), 10000);
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        m_program.router().go(QStringLiteral("/waitingDetail"));
        WaitingScreen* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = m_program.app().findChild<WaitingScreen*>()) && page->isVisible(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(page->statuses().size(), qsizetype(4), 10000);
        const QList<StepStatusModel> statuses = page->statuses();
        QTest::mouseClick(page->findChild<QAbstractButton*>(QStringLiteral("waitingListView")), Qt::LeftButton);
        QTRY_VERIFY(!page->showsBoard());
        auto* statusChoice = page->findChild<QComboBox*>(QStringLiteral("waitingStatusChoice"));
        QTRY_VERIFY_WITH_TIMEOUT(statusChoice->findData(statuses.at(2).name) >= 0, 10000);
        // Chosen as a user does, with the keys of the closed list: the list then holds that
        // status alone, on one page that no further page makes anew.
        statusChoice->setFocus();
        for (int step = 0; step < statusChoice->count() && statusChoice->currentData() != statuses.at(2).name; ++step)
            QTest::keyClick(statusChoice, Qt::Key_Down);
        QCOMPARE(statusChoice->currentData().toString(), statuses.at(2).name);
        WaitingCard* card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = listCardIn(page, statuses.at(2).name)), 10000);
        const Waiting order = card->state().order();
        double total = 0;
        for (const WaitingProductDtoList& line : order.waitingProductList)
            total += line.quantity * line.salePrice;
        QVERIFY(total > 0);
        const QString customerId = *order.customerId;
        const double debtBefore = debtOf(m_program.server().catalogue(), customerId);
        QVERIFY(debtBefore >= 0);
        const qsizetype salesBefore = m_program.server().trades().size();

        // The status that makes the sale, from the status menu of the order's card as shown
        // (the list may have drawn its cards anew meanwhile).
        QAction* sold = nullptr;
        const auto offered = [&] {
            card = shownListCard(page, order.id);
            if (!card)
                return false;
            const QList<QAction*> actions =
                card->findChild<QToolButton*>(QStringLiteral("cardStatus"))->menu()->actions();
            return std::any_of(actions.begin(), actions.end(), [&](QAction* action) {
                sold = action;
                return action->text() == statuses.at(3).name && action->isEnabled();
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(offered(), 10000);
        // Once its change is over, the list (reloaded for the live word of that change) lets
        // the card go: what it shows is followed meanwhile.
        const QPointer<WaitingCard> handing(card);
        auto shownStatus = std::make_shared<QString>(card->state().shownStatus());
        connect(&card->state(), &WaitingCardState::shownStatusChanged, card,
                [shownStatus](const QString& name) { *shownStatus = name; });
        sold->trigger();

        // A quarter with the move...
        const double withMove = std::floor(total / 4);
        QDialog* payment = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((payment = testing::findShown<QDialog>(QStringLiteral("workflowPaymentDialog"))),
                                 10000);
        QTRY_VERIFY_WITH_TIMEOUT(payment->findChild<QComboBox*>(QStringLiteral("workflowPaymentMethod"))->count() > 0,
                                 10000);
        retypeAmount(payment->findChild<QLineEdit*>(QStringLiteral("workflowPaymentAmount")), withMove);
        QTest::mouseClick(payment->findChild<QPushButton*>(QStringLiteral("workflowDialogConfirm")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_program.server().trades().size(), salesBefore + 1, 10000);
        const QString saleId = m_program.server().trades().last().trade.id;
        QCOMPARE(m_program.server().trades().last().tradeProductList.size(), order.waitingProductList.size());
        QCOMPARE(m_program.server().trades().last().trade.paidSum, withMove);

        // ...half at the counter's payments for that sale...
        const double atCounter = std::floor(total / 2);
        counter::ManyPaymentsDialog* payments = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((payments = testing::findShown<counter::ManyPaymentsDialog>(
                                      QStringLiteral("manyPaymentsDialog"))),
                                 10000);
        QTRY_COMPARE_WITH_TIMEOUT(payments->rows().size(), 1, 10000);
        retypeAmount(payments->rows().first()->amountBox(), atCounter);
        QTest::mouseClick(payments->findChild<QPushButton*>(QStringLiteral("paymentsSell")), Qt::LeftButton);
        const auto paidSoFar = [this, &saleId] {
            for (const TradeInfoModel& sale : m_program.server().trades()) {
                if (sale.trade.id == saleId)
                    return sale.trade.paidSum;
            }
            return -1.0;
        };
        QTRY_COMPARE_WITH_TIMEOUT(paidSoFar(), withMove + atCounter, 10000);
        // The card tells that the payment was stored, since the page shows no cart.
        const auto notice = [this] {
            const auto* text = m_program.app().findChild<QLabel*>(QStringLiteral("noticeBarText"));
            return text && text->isVisible() ? text->text() : QString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(notice(), m_program.app().tr().text(QStringLiteral("waiting_card.payment_added")),
                                  10000);
        QTRY_VERIFY_WITH_TIMEOUT(!handing || !handing->state().isChanging(), 10000);
        QCOMPARE(*shownStatus, statuses.at(3).name);

        // ...and the rest stays on the customer.
        const double rest = total - withMove - atCounter;
        QCOMPARE(debtOf(m_program.server().catalogue(), customerId), debtBefore + rest);

        m_program.router().go(QStringLiteral("/trades"));
        sales::FetchTradesPage* history = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((history = m_program.app().findChild<sales::FetchTradesPage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(history->cards().count() > 0, 10000);
        const QString invoice = m_program.server().trades().last().trade.invoice.value_or(QString());
        QTest::keyClicks(history->findChild<QLineEdit*>(QStringLiteral("tradesSearch")), invoice);
        QTRY_COMPARE_WITH_TIMEOUT(history->cards().count(), 1, 10000);
        const TradeContent& shown = history->cards().trade(0);
        QCOMPARE(shown.id, saleId);
        QCOMPARE(shown.totalSum, total);
        QCOMPARE(shown.debtSum, rest);
        QVERIFY(shown.customer && shown.customer->id == customerId);
    }

private:
    demo::DemoProgram m_program;
    QString m_takenId;
};

KAVSAR_TEST_MAIN(TestDemoOrdersBoardEndToEnd)
#include "test_demo_orders_board_end_to_end.moc"

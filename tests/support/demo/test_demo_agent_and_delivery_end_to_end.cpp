// The program against the demo server, driven through its real pages offscreen: the agent
// account lands on its own home with today's figures and its orders by status, keeps them
// across the salary tab (which reads its own), goes from the home's work zone to the counter
// and takes an order for a customer there, which the owner's board shows, and receives live
// while it is open; the
// owner opens the delivery recommendations' three tabs and a customer's recommended products.

#include "demo_program.h"
#include "support/main/test_main.h"

#include "core/translation/tr.h"
#include "features/counter/view/dialogs/add_waiting_dialog.h"
#include "features/counter/view/dialogs/customer_drop_down.h"
#include "features/counter/view/trade_window_page.h"
#include "features/orders/agent/agent_dashboard_page.h"
#include "features/orders/agent/asosiy_section.h"
#include "features/orders/board/waiting_kanban_board.h"
#include "features/orders/delivery/customer_delivery_list_page.h"
#include "features/orders/delivery/product_suggestion_dialog.h"
#include "features/orders/page/waiting_screen.h"
#include "shell/auth/authentication_bloc.h"
#include "shell/management/view/menu_category_card.h"
#include "shell/root/app.h"
#include "toolkit/json/json.h"
#include "toolkit/router/router.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace kavsar;
using namespace kavsar::orders;

namespace {

QStringList shownTexts(const QWidget& root, const QString& name) {
    QStringList texts;
    for (const QLabel* label : root.findChildren<QLabel*>(name)) {
        if (label->isVisibleTo(&root))
            texts << label->text();
    }
    return texts;
}

// The shown row of a menu card or panel whose title is `title`.
QWidget* agentMenuRow(const QWidget& root, const QString& rowName, const QString& title) {
    for (QWidget* row : root.findChildren<QWidget*>(rowName)) {
        const auto* label = row->findChild<QLabel*>(QStringLiteral("rowTitle"));
        if (row->isVisible() && label && label->text() == title)
            return row;
    }
    return nullptr;
}

SubMenuPanel* agentOpenPanel() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* panel = qobject_cast<SubMenuPanel*>(widget); panel && panel->isVisible())
            return panel;
    }
    return nullptr;
}

bool agentBoardHolds(WaitingScreen* page, const QString& waitingId) {
    WaitingKanbanBoard* board = page ? page->board() : nullptr;
    if (!board || page->statuses().isEmpty())
        return false;
    const QList<Waiting>* orders = board->columnOrders(page->statuses().first().name);
    return orders && std::any_of(orders->begin(), orders->end(),
                                 [&](const Waiting& order) { return order.id == waitingId; });
}

}  // namespace

class TestDemoAgentAndDeliveryEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_program.start()); }

    void agentSeesItsHome() {
        signInAs(QStringLiteral("agent"));
        QTRY_VERIFY_WITH_TIMEOUT(m_program.router().currentLocation().startsWith(QStringLiteral("/agent-dashboard")),
                                 10000);
        AgentDashboardPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = m_program.app().findChild<AgentDashboardPage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!page->loading(), 10000);
        QTRY_COMPARE(shownTexts(*page, QStringLiteral("agentTradeCount")), QStringList{QStringLiteral("0 ta")});
        QVERIFY(shownTexts(*page, QStringLiteral("agentGreeting")).first().contains(QStringLiteral("Agent")));
        // The branch's workflow statuses, each with the agent's orders in it.
        const QStringList statuses = shownTexts(*page, QStringLiteral("agentStatusName"));
        QVERIFY2(statuses.size() >= 2, qPrintable(statuses.join(u',')));
        QCOMPARE(shownTexts(*page, QStringLiteral("agentStatusCount")).size(), statuses.size());

        const qsizetype asked = statsRequests();
        QTest::mouseClick(page->findChild<QAbstractButton*>(QStringLiteral("agentTabSalary")), Qt::LeftButton);
        QTRY_VERIFY(page->findChild<QWidget*>(QStringLiteral("oylikSection"))->isVisible());
        QTest::mouseClick(page->findChild<QAbstractButton*>(QStringLiteral("agentTabMain")), Qt::LeftButton);
        QCOMPARE(shownTexts(*page, QStringLiteral("agentStatusName")), statuses);
        // The salary tab read its own figures; the main tab kept what it had.
        QTRY_COMPARE(statsRequests(), asked + 1);
    }

    void agentTakesAnOrderAtTheCounterOfItsWorkZone() {
        signInAs(QStringLiteral("agent"));
        AgentDashboardPage* home = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((home = m_program.app().findChild<AgentDashboardPage*>()) && !home->loading(), 10000);
        DashboardGridMenu* workZone = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((workZone = home->findChild<DashboardGridMenu*>()) && workZone->isLoaded(), 10000);
        const Tr& tr = m_program.app().tr();
        QWidget* salesRow = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (salesRow = agentMenuRow(*workZone, QStringLiteral("menuCardRow"), tr.text(QStringLiteral("sales2")))),
            10000);
        QTest::mouseClick(salesRow, Qt::LeftButton, {}, QPoint(5, salesRow->height() / 2));
        SubMenuPanel* panel = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((panel = agentOpenPanel()), 10000);
        QWidget* counterRow = agentMenuRow(*panel, QStringLiteral("subMenuRow"), tr.text(QStringLiteral("sales_window")));
        QVERIFY(counterRow);
        QTest::mouseClick(counterRow, Qt::LeftButton, {}, QPoint(5, counterRow->height() / 2));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/trade-window"), 10000);

        counter::TradeWindowPage* counter = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((counter = m_program.app().findChild<counter::TradeWindowPage*>()), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(counter->bloc().state().branch.has_value() &&
                                     counter->bloc().state().status == counter::TradeStatus::success,
                                 10000);
        const demo::DemoCatalogue& shop = m_program.server().catalogue();
        const QString branchId = counter->bloc().state().branch->id;
        const QList<ProductForTradeModel> shelf = shop.products.value(branchId);
        const auto piece = std::find_if(shelf.begin(), shelf.end(), [](const ProductForTradeModel& product) {
            return product.measurementName == u"dona" && product.amount > 2;
        });
        QVERIFY(piece != shelf.end());
        const auto buyer = std::find_if(shop.customers.begin(), shop.customers.end(),
                                        [&](const CustomerTradeModel& customer) {
                                            return customer.branches.contains(branchId);
                                        });
        QVERIFY(buyer != shop.customers.end());

        auto* customers = counter->findChild<counter::CustomerDropDown*>();
        QVERIFY(customers);
        auto* customerField = customers->findChild<QLineEdit*>(QStringLiteral("customerSearchField"));
        QTest::keyClicks(customerField, buyer->name.section(u' ', 0, 0));
        auto* results = customers->findChild<QListWidget*>(QStringLiteral("customerResults"));
        const auto buyerRow = [&]() -> QListWidgetItem* {
            for (int row = 0; row < results->count(); ++row) {
                if (results->item(row)->text().contains(buyer->name))
                    return results->item(row);
            }
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(buyerRow(), 10000);
        QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualItemRect(buyerRow()).center());
        QTRY_VERIFY_WITH_TIMEOUT(counter->bloc().state().customer &&
                                     counter->bloc().state().customer->id == buyer->id,
                                 10000);

        auto* search = counter->findChild<QLineEdit*>(QStringLiteral("productSearchField"));
        for (int times = 0; times < 2; ++times) {
            search->setFocus();
            QTest::keyClicks(search, piece->barcode);
            QTest::keyClick(search, Qt::Key_Return);
            QTest::qWait(200);
        }
        const auto orderButton = [counter] { return counter->findChild<QPushButton*>(QStringLiteral("orderButton")); };
        QTRY_VERIFY_WITH_TIMEOUT(orderButton() && orderButton()->isEnabled() &&
                                     counter->bloc().state().totalSum() == 2 * piece->salePrice,
                                 10000);
        QTest::mouseClick(orderButton(), Qt::LeftButton);
        counter::AddWaitingDialog* dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = m_program.app().findChild<counter::AddWaitingDialog*>()), 10000);
        dialog->setDeliveryDate(QDate::currentDate().addDays(1));
        dialog->setDeliveryTime(QTime(11, 0));
        const qsizetype ordersBefore = m_program.server().orders().size();
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_program.server().orders().size(), ordersBefore + 1, 10000);
        const boost::json::object taken = m_program.server().orders().last();
        const QString takenId = toolkit::json::anyAsText(taken.at("id"));
        QCOMPARE(toolkit::json::anyAsText(taken.at("customerId")), buyer->id);
        QTRY_VERIFY_WITH_TIMEOUT(!m_program.app().findChild<counter::AddWaitingDialog*>(), 10000);

        // The owner's board of that branch holds the order in its first status...
        signInAs(QStringLiteral("owner"));
        m_program.router().go(QStringLiteral("/waitingDetail?branchId=") + branchId);
        WaitingScreen* board = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((board = m_program.app().findChild<WaitingScreen*>()) && board->isVisible(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(board->showsBoard() && agentBoardHolds(board, takenId), 10000);
        const Waiting* shown = nullptr;
        for (const Waiting& order : *board->board()->columnOrders(board->statuses().first().name)) {
            if (order.id == takenId)
                shown = &order;
        }
        QVERIFY(shown);
        QCOMPARE(shown->customerName, buyer->name);
        QCOMPARE(shown->userUsername, QStringLiteral("agent"));

        // ...and one the agent's counter sends while the board is open arrives there live.
        testing::RecordedRequest sent;
        for (const testing::RecordedRequest& request : m_program.server().requests()) {
            if (request.method == "POST" && request.path == u"/api/waiting")
                sent = request;
        }
        QVERIFY(!sent.body.isEmpty());
        const QString ownerTopic =
            QStringLiteral("/topic/waitings/") + m_program.server().catalogue().accounts.first().user.id;
        const auto subscribed = [this, &ownerTopic] {
            const QList<toolkit::stomp::StompFrame> frames = m_program.server().stompFrames(QStringLiteral("SUBSCRIBE"));
            return std::any_of(frames.begin(), frames.end(), [&](const toolkit::stomp::StompFrame& frame) {
                return frame.header(u"destination") == ownerTopic;
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(subscribed(), 10000);
        const quint64 generation = board->boardGeneration();
        QNetworkAccessManager network;
        QNetworkRequest again(m_program.server().apiBase().resolved(QUrl(QStringLiteral("waiting"))));
        again.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        again.setRawHeader("Authorization", sent.header("Authorization"));
        std::unique_ptr<QNetworkReply> reply(network.post(again, sent.body));
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        const QString liveId = toolkit::json::anyAsText(m_program.server().orders().last().at("id"));
        QVERIFY(liveId != takenId);
        QTRY_VERIFY_WITH_TIMEOUT(board->boardGeneration() > generation, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(agentBoardHolds(board, liveId), 10000);
    }

    void ownerOpensTheDeliveryRecommendations() {
        signInAs(QStringLiteral("owner"));
        m_program.router().go(QStringLiteral("/delivery-recommendations?tab=1"));
        CustomerDeliveryListPage* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = m_program.app().findChild<CustomerDeliveryListPage*>()), 10000);
        QCOMPARE(page->currentTab(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!shownTexts(*page, QStringLiteral("deliveryCustomerName")).isEmpty(), 10000);
        QStringList seen;
        for (int tab : {0, 1, 2}) {
            page->findChild<QTabBar*>(QStringLiteral("deliveryTabs"))->setCurrentIndex(tab);
            QTRY_VERIFY(!shownTexts(*page, QStringLiteral("deliveryCustomerName")).isEmpty());
            const QStringList names = shownTexts(*page, QStringLiteral("deliveryCustomerName"));
            for (const QString& name : names)
                QVERIFY2(!seen.contains(name), qPrintable(name + QStringLiteral(" is in two tabs")));
            seen << names;
        }

        page->openCustomer(0);
        ProductSuggestionDialog* dialog = page->openDialog();
        QVERIFY(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(!shownTexts(*dialog, QStringLiteral("productSuggestionName")).isEmpty(), 10000);
        QVERIFY(shownTexts(*dialog, QStringLiteral("productSuggestionPrice"))
                    .first()
                    .startsWith(QStringLiteral("Narxi: ")));
        dialog->close();
    }

private:
    void signInAs(const QString& login) {
        toolkit::router::Router& router = m_program.router();
        if (router.currentLocation() != u"/login") {
            m_program.app().authenticationBloc().add(LoggedOut{});
            QTRY_COMPARE_WITH_TIMEOUT(router.currentLocation(), QStringLiteral("/login"), 10000);
        }
        QVERIFY(m_program.signIn(login, login + QStringLiteral("123")));
        QTRY_VERIFY_WITH_TIMEOUT(router.currentLocation() != u"/login", 10000);
    }

    qsizetype statsRequests() {
        qsizetype count = 0;
        for (const testing::RecordedRequest& request : m_program.server().requests())
            count += request.path.startsWith(QStringLiteral("/api/trade/trader-stats/")) ? 1 : 0;
        return count;
    }

    demo::DemoProgram m_program;
};

KAVSAR_TEST_MAIN(TestDemoAgentAndDeliveryEndToEnd)
#include "test_demo_agent_and_delivery_end_to_end.moc"

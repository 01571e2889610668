// The demo shop's books through the real client: what the counter sells, what comes back,
// what is spent and repaid, and what the cash desk books by hand or moves between branches
// shows on the desks, in the sales history and in the home screen's figures.

#include "demo_server.h"
#include "support/main/test_main.h"

#include "core/api_client/api_client.h"
#include "core/repositories/customer_repository.h"
#include "core/repositories/product_repository.h"
#include "core/repositories/trade_repository.h"
#include "core/repositories/user_repository.h"
#include "features/counter/bloc/trade_window_bloc.h"
#include "features/sales/history/service/product_return_service.h"
#include "features/settings/currency/currency_service.h"
#include "shell/cash_desk/service/cash_desk_requests.h"
#include "shell/home/home_data_service.h"
#include "support/http/client_fixture.h"
#include "support/http/run_task.h"
#include "toolkit/numbers/money.h"

#include <QTest>

#include <algorithm>

using namespace kavsar;
using kavsar::testing::runTask;

namespace {

// The desk of one pay method and currency in a balance answer; none when it is not listed.
std::optional<double> desk(const QList<kavsar::BalanceItem>& items, const char* payMethod, const char* currency) {
    for (const kavsar::BalanceItem& item : items) {
        if (item.payMethodName == QLatin1String(payMethod) && item.currency == QLatin1String(currency))
            return item.balanceSumma;
    }
    return std::nullopt;
}

}  // namespace

class TestDemoCashDesk : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        m_users = std::make_unique<UserRepository>(*m_fixture.client, *m_fixture.userStorage);
        m_trades = std::make_unique<TradeRepository>(*m_fixture.client);
        m_customers = std::make_unique<CustomerRepository>(*m_fixture.client);
        m_products = std::make_unique<ProductRepository>(*m_fixture.client);
        const demo::DemoAccount& owner = m_fixture.server.catalogue().accounts.first();
        LoginRequestModel login;
        login.username = owner.login;
        login.password = owner.password;
        runTask(m_users->signIn(login));
    }

    // A som cart paid with a ten-dollar note: the sale stays a som sale, paid in full, and
    // the ten dollars land in the cash desk's dollars, not as 126 500 som.
    void aDollarNoteForASomSaleGoesToTheDollarDesk() {
        const QList<kavsar::BalanceItem> before = runTask(kavsar::fetchBranchBalance(*m_fixture.client, branch1()));
        kavsar::counter::TradeWindowBloc bloc(*m_fixture.client, std::nullopt, *m_customers, *m_products, *m_trades,
                                              *m_users);
        bloc.add(kavsar::counter::DataLoaded{});
        QVERIFY(QTest::qWaitFor([&] { return bloc.state().status == kavsar::counter::TradeStatus::success; }, 5000));
        QCOMPARE(bloc.state().exchangeRate, 12650.0);
        ProductForTradeModel goods = m_fixture.server.catalogue().products.value(branch1()).first();
        goods.salePrice = 126500;
        bloc.add(kavsar::counter::AddProduct{goods, 1.0});
        // The payments dialog turns a typed 10 dollars into the sale's som.
        bloc.add(kavsar::counter::AddDifferentPayment{QStringLiteral("pm-cash"), 126500, true});
        bloc.add(kavsar::counter::ManyPaymentsSubmited{QString(), true, false});
        QVERIFY(QTest::qWaitFor([&] { return m_fixture.server.trades().size() == 1; }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return bloc.state().selectedProducts.isEmpty(); }, 5000));

        const TradeContent& sale = m_fixture.server.trades().first().trade;
        QCOMPARE(sale.dollar, QStringLiteral("SOM"));
        QCOMPARE(sale.totalSum, 126500.0);
        QCOMPARE(sale.paidSum, 126500.0);
        QCOMPARE(sale.debtSum, 0.0);
        QCOMPARE(sale.paymentStatus.status, QStringLiteral("TOLANGAN"));
        const QList<kavsar::BalanceItem> after = runTask(kavsar::fetchBranchBalance(*m_fixture.client, branch1()));
        QCOMPARE(desk(after, "Naqd", "DOLLAR"), std::optional<double>(desk(before, "Naqd", "DOLLAR").value_or(0) + 10));
        QCOMPARE(desk(after, "Naqd", "SOM"), desk(before, "Naqd", "SOM"));
        const QList<BalanceHistoryItem> movements = history(branch1());
        QVERIFY(!movements.isEmpty());
        QCOMPARE(movements.first().source, QStringLiteral("TRADE"));
        QCOMPARE(movements.first().currency, QStringLiteral("DOLLAR"));
        QCOMPARE(movements.first().summa, 10.0);
    }

    // A sale of 126 500 som paid with more than that. Change handed back leaves the cash
    // desk; an overpayment kept as the customer's credit stays in it.
    void changeGivenLeavesTheCashDesk_data() {
        QTest::addColumn<double>("somCash");
        QTest::addColumn<double>("dollarsInSom");
        QTest::addColumn<bool>("changeGiven");
        QTest::addColumn<bool>("withCustomer");
        QTest::addColumn<double>("somRise");
        QTest::addColumn<double>("dollarRise");
        QTest::addColumn<double>("customerCredit");
        QTest::newRow("change given") << 150000.0 << 0.0 << true << false << 126500.0 << 0.0 << 0.0;
        QTest::newRow("change given to a customer") << 150000.0 << 0.0 << true << true << 126500.0 << 0.0 << 0.0;
        QTest::newRow("kept as the customer's credit")
            << 150000.0 << 0.0 << false << true << 150000.0 << 0.0 << 23500.0;
        // Ten dollars cover the sale, so "debdSum" is minus the 20 000 som either way.
        QTest::newRow("change the body cannot tell from credit")
            << 20000.0 << 126500.0 << true << false << 20000.0 << 10.0 << 0.0;
    }
    void changeGivenLeavesTheCashDesk() {
        QFETCH(double, somCash);
        QFETCH(double, dollarsInSom);
        QFETCH(bool, changeGiven);
        QFETCH(bool, withCustomer);
        QFETCH(double, somRise);
        QFETCH(double, dollarRise);
        QFETCH(double, customerCredit);
        const QList<kavsar::BalanceItem> before = runTask(kavsar::fetchBranchBalance(*m_fixture.client, branch1()));
        // One outside any group, whose discount would change the sale's total.
        const QList<CustomerTradeModel>& customers = m_fixture.server.catalogue().customers;
        const auto ungrouped = std::find_if(customers.begin(), customers.end(),
                                            [](const CustomerTradeModel& c) { return c.customerGroupPercent == 0; });
        QVERIFY(ungrouped != customers.end());
        const CustomerTradeModel buyer = *ungrouped;
        kavsar::counter::TradeWindowBloc bloc(*m_fixture.client, std::nullopt, *m_customers, *m_products, *m_trades,
                                              *m_users);
        bloc.add(kavsar::counter::DataLoaded{});
        QVERIFY(QTest::qWaitFor([&] { return bloc.state().status == kavsar::counter::TradeStatus::success; }, 5000));
        ProductForTradeModel goods = m_fixture.server.catalogue().products.value(branch1()).first();
        goods.salePrice = 126500;
        bloc.add(kavsar::counter::AddProduct{goods, 1.0});
        if (withCustomer)
            bloc.add(kavsar::counter::CustomerChanged{buyer, std::nullopt});
        bloc.add(kavsar::counter::AddDifferentPayment{QStringLiteral("pm-cash"), somCash, false});
        if (dollarsInSom > 0)
            bloc.add(kavsar::counter::AddDifferentPayment{QStringLiteral("pm-cash"), dollarsInSom, true});
        const qsizetype sales = m_fixture.server.trades().size();
        bloc.add(kavsar::counter::ManyPaymentsSubmited{QString(), changeGiven, false});
        QVERIFY(QTest::qWaitFor([&] { return m_fixture.server.trades().size() == sales + 1; }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return bloc.state().selectedProducts.isEmpty(); }, 5000));
        QCOMPARE(bloc.state().status, kavsar::counter::TradeStatus::initial);

        const QList<kavsar::BalanceItem> after = runTask(kavsar::fetchBranchBalance(*m_fixture.client, branch1()));
        QCOMPARE(desk(after, "Naqd", "SOM").value_or(0), desk(before, "Naqd", "SOM").value_or(0) + somRise);
        QCOMPARE(desk(after, "Naqd", "DOLLAR").value_or(0), desk(before, "Naqd", "DOLLAR").value_or(0) + dollarRise);
        const auto booked = std::find_if(customers.begin(), customers.end(),
                                         [&](const CustomerTradeModel& c) { return c.id == buyer.id; });
        // The credit is written beside the next sale, once the cart has gone.
        (void)QTest::qWaitFor([&] { return booked->debt == buyer.debt - customerCredit; }, 5000);
        QCOMPARE(booked->debt, buyer.debt - customerCredit);
    }

    // 50 pieces at 5 200 som in a dollar sale are $20.55 (50 × 5 200 / 12 650), not 50 × $0.41;
    // paid with $25 and the change handed back, the books hold the sale in som at the day's
    // rate with its dollars beside, and the home screen adds it as som.
    void aDollarSaleIsBookedInSomAtItsRate() {
        const double rate = m_fixture.server.catalogue().dollarRate;
        ProductForTradeModel goods = m_fixture.server.catalogue().products.value(branch1()).first();
        goods.salePrice = 5200;
        goods.salePriceDollar = 5200 / rate;
        const double dollars = toolkit::numbers::roundMoney(50 * 5200 / rate);
        QCOMPARE(dollars, 20.55);
        const Totals homeBefore = homeToday();
        const double dollarDeskBefore = deskNow("Dollar", "DOLLAR");

        auto bloc = loadedCounter();
        bloc->add(kavsar::counter::DollarToggled{true});
        bloc->add(kavsar::counter::AddProduct{goods, 50.0});
        QVERIFY(QTest::qWaitFor([&] { return bloc->state().selectedProducts.size() == 1; }, 5000));
        QCOMPARE(bloc->state().selectedProducts.first().totalSalePrice, dollars);
        bloc->add(kavsar::counter::AddDifferentPayment{QStringLiteral("pm-dollar"), 25, true});
        const TradeContent sale = checkout(*bloc, true);

        const double inSom = toolkit::numbers::roundMoney(dollars * rate);
        QCOMPARE(sale.dollar, QStringLiteral("DOLLAR"));
        QCOMPARE(sale.totalSum, inSom);
        QCOMPARE(sale.paidSum, inSom);
        QCOMPARE(sale.debtSum, 0.0);
        QCOMPARE(sale.paidSumDollar, dollars);
        QCOMPARE(sale.debtSumDollar, 0.0);
        QCOMPARE(sale.paymentStatus.status, QStringLiteral("TOLANGAN"));
        QCOMPARE(sale.totalProfit, toolkit::numbers::roundMoney(inSom - goods.buyPrice * 50));
        // $25 in, $4.45 back from the same drawer.
        QCOMPARE(deskNow("Dollar", "DOLLAR"), toolkit::numbers::roundMoney(dollarDeskBefore + dollars));
        const Totals homeAfter = homeToday();
        QCOMPARE(homeAfter.sales, toolkit::numbers::roundMoney(homeBefore.sales + inSom));
        QCOMPARE(homeAfter.profit, toolkit::numbers::roundMoney(homeBefore.profit + sale.totalProfit));
    }

    // 44 350 with 350 som off, paid 44 000 in cash: paid in full, no debt, and the discount
    // comes off the sale's total and its profit.
    void aDiscountIsNotADebt() {
        ProductForTradeModel goods = m_fixture.server.catalogue().products.value(branch1()).first();
        goods.salePrice = 44350;
        const Totals homeBefore = homeToday();
        auto bloc = loadedCounter();
        bloc->add(kavsar::counter::AddProduct{goods, 1.0});
        bloc->add(kavsar::counter::ApplyDiscount{350, false});
        QVERIFY(QTest::qWaitFor([&] { return bloc->state().amountDue() == 44000; }, 5000));
        bloc->add(kavsar::counter::AddDifferentPayment{QStringLiteral("pm-cash"), 44000, false});
        const TradeContent sale = checkout(*bloc, false);

        QCOMPARE(sale.totalSum, 44000.0);
        QCOMPARE(sale.paidSum, 44000.0);
        QCOMPARE(sale.debtSum, 0.0);
        QCOMPARE(sale.paymentStatus.status, QStringLiteral("TOLANGAN"));
        QCOMPARE(sale.totalProfit, 44000 - goods.buyPrice);
        QCOMPARE(homeToday().sales, toolkit::numbers::roundMoney(homeBefore.sales + 44000));
    }

    // Two of three pieces back with the money from the till: the cash desk pays it out, the
    // sale and the home's figures shrink by it, and the goods are on the shelf again.
    void aRefundFromTheTillLeavesTheCashDesk() {
        const ProductForTradeModel goods = m_fixture.server.catalogue().products.value(branch1()).at(5);
        const double shelfBefore = shelfAmount(goods.productId);
        auto bloc = loadedCounter();
        bloc->add(kavsar::counter::AddProduct{goods, 3.0});
        bloc->add(kavsar::counter::AddDifferentPayment{QStringLiteral("pm-cash"), goods.salePrice * 3, false});
        const TradeContent sale = checkout(*bloc, false);
        const Totals homeBefore = homeToday();
        const double cashBefore = deskNow("Naqd", "SOM");

        const QString lineId = m_fixture.server.trades().last().tradeProductList.first().id;
        QCOMPARE(postReturn(lineId, 2, true), 200);
        const double refund = goods.salePrice * 2;
        QCOMPARE(deskNow("Naqd", "SOM"), toolkit::numbers::roundMoney(cashBefore - refund));
        const Totals homeAfter = homeToday();
        QCOMPARE(homeAfter.sales, toolkit::numbers::roundMoney(homeBefore.sales - refund));
        QCOMPARE(homeAfter.profit,
                 toolkit::numbers::roundMoney(homeBefore.profit - (goods.salePrice - goods.buyPrice) * 2));
        const TradeInfoModel stored = runTask(m_trades->getTradeById(sale.id));
        QCOMPARE(stored.trade.totalSum, goods.salePrice);
        QCOMPARE(stored.trade.paidSum, goods.salePrice);
        QCOMPARE(stored.tradeProductList.size(), 1);
        QCOMPARE(stored.tradeProductList.first().tradedQuantity, 1.0);
        QCOMPARE(shelfAmount(goods.productId), shelfBefore - 1);
        // The last piece of a sale without a customer cannot go onto a balance.
        QCOMPARE(postReturn(lineId, 1, false), 400);
        QCOMPARE(postReturn(lineId, 2, true), 400);
    }

    // 26 300 of tea and 39 650 of other goods (bought at 31 800), 10 % off the 65 950: paid
    // 59 355 in cash. The tea comes back from the till with its share after the discount,
    // 26 300 - 2 630 = 23 670: the sold list offers it at that price, the till pays that, the
    // sale keeps 59 355 - 23 670 = 35 685, and its profit is what the rest earned after its own
    // discount, 35 685 - 31 800 = 3 885 (the whole 26 300 back would leave 33 055 and 1 255).
    void aReturnOfADiscountedLinePaysItsShare() {
        const QList<ProductForTradeModel>& shelf = m_fixture.server.catalogue().products.value(branch1());
        ProductForTradeModel tea = shelf.at(7);
        tea.salePrice = 26300;
        ProductForTradeModel rest = shelf.at(8);
        rest.salePrice = 39650;
        rest.buyPrice = 31800;
        auto bloc = loadedCounter();
        bloc->add(kavsar::counter::AddProduct{tea, 1.0});
        bloc->add(kavsar::counter::AddProduct{rest, 1.0});
        bloc->add(kavsar::counter::ApplyDiscount{10, true});
        QVERIFY(QTest::qWaitFor([&] { return bloc->state().amountDue() == 59355; }, 5000));
        bloc->add(kavsar::counter::AddDifferentPayment{QStringLiteral("pm-cash"), 59355, false});
        const TradeContent sale = checkout(*bloc, false);
        QCOMPARE(sale.totalSum, 59355.0);
        const double profitBefore = sale.totalProfit;
        const Totals homeBefore = homeToday();
        const double cashBefore = deskNow("Naqd", "SOM");

        const QString lineId = m_fixture.server.trades().last().tradeProductList.first().id;
        kavsar::sales::ProductReturnService returns(*m_fixture.client);
        const kavsar::sales::SoldProductsPage sold =
            runTask(returns.getSoldProducts(branch1(), 0, 20, sale.invoice.value_or(QString())));
        const auto offered = std::find_if(sold.list.begin(), sold.list.end(), [&](const boost::json::object& line) {
            return line.at("tradeProductId").as_string() == lineId.toStdString();
        });
        QVERIFY(offered != sold.list.end());
        QCOMPARE(kavsar::sales::soldLineNumber(*offered, "unitPrice"), 23670.0);

        QCOMPARE(postReturn(lineId, 1, true), 200);
        QCOMPARE(deskNow("Naqd", "SOM"), cashBefore - 23670);
        const TradeInfoModel stored = runTask(m_trades->getTradeById(sale.id));
        QCOMPARE(stored.trade.totalSum, 35685.0);
        QCOMPARE(stored.trade.paidSum, 35685.0);
        QCOMPARE(stored.trade.totalProfit, 3885.0);
        QCOMPARE(stored.trade.totalProfit, profitBefore - (23670 - tea.buyPrice));
        const Totals homeAfter = homeToday();
        QCOMPARE(homeAfter.sales, homeBefore.sales - 23670);
        QCOMPARE(homeAfter.profit, toolkit::numbers::roundMoney(homeBefore.profit - (23670 - tea.buyPrice)));
    }

    // A customer who owed nothing buys goods and pays all but 100 000: sale and customer owe
    // 100 000. A repayment of 40 000 clears that much of the sale, the customer's only open one:
    // the customer owes 60 000, and the sale has 60 000 left to pay, 40 000 more paid.
    void aRepaymentClearsTheSalesDebt() {
        const QList<CustomerTradeModel>& customers = m_fixture.server.catalogue().customers;
        const auto clear = std::find_if(customers.begin(), customers.end(), [this](const CustomerTradeModel& c) {
            if (c.debt != 0)
                return false;
            for (const TradeInfoModel& sale : m_fixture.server.trades()) {
                if (sale.trade.customer && sale.trade.customer->id == c.id)
                    return false;
            }
            return true;
        });
        QVERIFY(clear != customers.end());
        const CustomerTradeModel buyer = *clear;
        ProductForTradeModel goods = m_fixture.server.catalogue().products.value(branch1()).at(2);
        goods.salePrice = 130000;
        auto bloc = loadedCounter();
        bloc->add(kavsar::counter::AddProduct{goods, 1.0});
        bloc->add(kavsar::counter::CustomerChanged{buyer, buyer.id});
        QVERIFY(QTest::qWaitFor([&] { return bloc->state().customer && bloc->state().amountDue() > 100000; }, 5000));
        // The customer's own discount may lower what is due; all but 100 000 of it is paid.
        const double paid = bloc->state().amountDue() - 100000;
        bloc->add(kavsar::counter::AddDifferentPayment{QStringLiteral("pm-cash"), paid, false});
        const TradeContent sale = checkout(*bloc, false);
        QCOMPARE(sale.debtSum, 100000.0);
        QCOMPARE(runTask(m_customers->getCustomerById(buyer.id)).debt, 100000.0);

        boost::json::object repayment{{"repayment", 40000.0},
                                      {"repaymentDollar", 0.0},
                                      {"isDollar", false},
                                      {"paymentMethodId", "pm-cash"},
                                      {"branchId", branch1().toStdString()},
                                      {"description", ""}};
        QCOMPARE(post(QStringLiteral("customer/repayment/") + buyer.id, std::move(repayment)), 200);
        QCOMPARE(runTask(m_customers->getCustomerById(buyer.id)).debt, 60000.0);
        const TradeInfoModel stored = runTask(m_trades->getTradeById(sale.id));
        QCOMPARE(stored.trade.debtSum, 60000.0);
        QCOMPARE(stored.trade.paidSum, paid + 40000);
        TradeListQuery query;
        query.size = 1;
        const TradeContent listed = runTask(m_trades->getTrades(query)).trades.content.value(0);
        QCOMPARE(listed.id, sale.id);
        QCOMPARE(listed.debtSum, 60000.0);
    }

    // An expense takes its money out of its desk and shows in the home's expenses of the day;
    // a customer's repayment brings money in and lowers the debt.
    void anExpenseAndARepaymentMoveTheDesk() {
        const Totals homeBefore = homeToday();
        const double cashBefore = deskNow("Naqd", "SOM");
        boost::json::object outlay{{"branchId", branch1().toStdString()},
                                   {"paymentMethodId", "pm-cash"},
                                   {"date", QDate::currentDate().toString(Qt::ISODate).toStdString()},
                                   {"totalSum", 75000.0},
                                   {"description", "Qog'oz paketlar"},
                                   {"dollarOutlay", false}};
        QCOMPARE(post(QStringLiteral("outlay"), std::move(outlay)), 200);
        QCOMPARE(deskNow("Naqd", "SOM"), cashBefore - 75000);
        QCOMPARE(homeToday().expenses, toolkit::numbers::roundMoney(homeBefore.expenses + 75000));

        const CustomerTradeModel debtor = m_fixture.server.catalogue().customers.first();
        boost::json::object repayment{{"repayment", 30000.0},
                                      {"repaymentDollar", 0.0},
                                      {"isDollar", false},
                                      {"paymentMethodId", "pm-cash"},
                                      {"branchId", branch1().toStdString()},
                                      {"description", ""}};
        QCOMPARE(post(QStringLiteral("customer/repayment/") + debtor.id, std::move(repayment)), 200);
        QCOMPARE(deskNow("Naqd", "SOM"), cashBefore - 75000 + 30000);
        QCOMPARE(m_fixture.server.catalogue().customers.first().debt, debtor.debt - 30000);
    }

    void aBookingByHandChangesTheDesk() {
        const double before =
            desk(runTask(kavsar::fetchBranchBalance(*m_fixture.client, branch1())), "Naqd", "SOM").value();
        kavsar::CashDeskBooking booking;
        booking.summa = 50000;
        booking.payMethodId = QStringLiteral("pm-cash");
        booking.description = QStringLiteral("Boshlang'ich qoldiq");
        QCOMPARE(runTask(kavsar::postCashDeskBooking(*m_fixture.client, branch1(), booking)).status, 200);
        const QList<kavsar::BalanceItem> after = runTask(kavsar::fetchBranchBalance(*m_fixture.client, branch1()));
        QCOMPARE(desk(after, "Naqd", "SOM"), std::optional<double>(before + 50000));
        const QList<BalanceHistoryItem> movements = history(branch1());
        QCOMPARE(movements.first().description, QStringLiteral("Boshlang'ich qoldiq"));
        QCOMPARE(movements.first().source, QStringLiteral("MANUAL"));
        QVERIFY(movements.first().plus);
        QCOMPARE(movements.first().totalSumma, before + 50000);
        // The business's desks hold the branch's too.
        const QList<kavsar::BalanceItem> all = runTask(kavsar::fetchBusinessBalance(*m_fixture.client));
        QVERIFY(all.size() > after.size());
        // More than the desk holds cannot be taken out.
        booking.summa = -(before + 50000) - 1;
        QCOMPARE(runTask(kavsar::postCashDeskBooking(*m_fixture.client, branch1(), booking)).status, 400);
        // A pay method the business does not have is refused.
        booking.summa = 1000;
        booking.payMethodId = QStringLiteral("pm-none");
        QCOMPARE(runTask(kavsar::postCashDeskBooking(*m_fixture.client, branch1(), booking)).status, 400);
    }

    void aTransferMovesMoneyBetweenBranches() {
        kavsar::CashDeskBooking booking;
        booking.summa = 30000;
        booking.payMethodId = QStringLiteral("pm-cash");
        QCOMPARE(runTask(kavsar::postCashDeskBooking(*m_fixture.client, branch1(), booking)).status, 200);
        const auto somIn = [&](const QString& branch) {
            return desk(runTask(kavsar::fetchBranchBalance(*m_fixture.client, branch)), "Naqd", "SOM").value();
        };
        const double from = somIn(branch1());
        const double to = somIn(branch2());
        kavsar::BalanceTransferRequest transfer;
        transfer.fromBranchId = branch1();
        transfer.toBranchId = branch2();
        transfer.fromPayMethodId = QStringLiteral("pm-cash");
        transfer.toPayMethodId = QStringLiteral("pm-cash");
        transfer.amount = 20000;
        QCOMPARE(runTask(kavsar::postBalanceTransfer(*m_fixture.client, transfer)).status, 200);
        QCOMPARE(somIn(branch1()), from - 20000);
        QCOMPARE(somIn(branch2()), to + 20000);
        QCOMPARE(history(branch2()).first().source, QStringLiteral("TRANSFER"));
        QVERIFY(!history(branch1()).first().plus);
        transfer.amount = from;  // more than is left
        QCOMPARE(runTask(kavsar::postBalanceTransfer(*m_fixture.client, transfer)).status, 400);
        QCOMPARE(somIn(branch1()), from - 20000);
    }

    void theHistoryIsPagedAndFiltered() {
        kavsar::CashDeskBooking booking;
        booking.payMethodId = QStringLiteral("pm-card");
        for (int i = 1; i <= 12; ++i) {
            booking.summa = 1000 * i;
            QCOMPARE(runTask(kavsar::postCashDeskBooking(*m_fixture.client, branch2(), booking)).status, 200);
        }
        kavsar::BalanceHistoryQuery query;
        query.branchId = branch2();
        query.payMethodId = QStringLiteral("pm-card");
        const QList<BalanceHistoryItem> first = runTask(kavsar::fetchBalanceHistory(*m_fixture.client, query));
        QCOMPARE(first.size(), 10);
        QCOMPARE(first.first().summa, 12000.0);
        QCOMPARE(first.first().totalSumma, 78000.0);
        query.page = 1;
        const QList<BalanceHistoryItem> second = runTask(kavsar::fetchBalanceHistory(*m_fixture.client, query));
        QCOMPARE(second.size(), 2);
        QCOMPARE(second.last().summa, 1000.0);
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd"));
        const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy/MM/dd"));
        query.page = 0;
        query.dateRange = std::pair{yesterday, yesterday};
        QVERIFY(runTask(kavsar::fetchBalanceHistory(*m_fixture.client, query)).isEmpty());
        query.dateRange = std::pair{yesterday, today};
        QCOMPARE(runTask(kavsar::fetchBalanceHistory(*m_fixture.client, query)).size(), 10);
    }

    // The rate goes from 12 650 to 13 000 in the settings while a counter is open. The coffee
    // at 68 300 som is then $5.25 (68 300 / 13 000), not $5.40, in the open counter and in one
    // opened afterwards, and a product priced at $11 is 143 000 som, not 139 150. Last: the
    // rate is put back for nothing after it.
    void aNewRateReachesEveryCounter() {
        QList<ProductForTradeModel>& shelf = m_fixture.server.catalogue().products[branch1()];
        shelf[0].salePrice = 68300;
        shelf[0].salePriceDollar = 68300 / 12650.0;
        shelf[1].saleDollar = true;
        shelf[1].salePriceDollar = 11;
        shelf[1].salePrice = 139150;
        const auto priceOf = [](const kavsar::counter::TradeWindowBloc& bloc, const QString& id) {
            for (const ProductForTradeModel& product : bloc.state().products) {
                if (product.productId == id)
                    return std::pair(product.salePrice, std::round(product.salePriceDollar * 100) / 100);
            }
            return std::pair(0.0, 0.0);
        };
        auto open = loadedCounter();
        QCOMPARE(priceOf(*open, shelf[0].productId), std::pair(68300.0, 5.40));

        kavsar::settings::CurrencyService rates(*m_fixture.client);
        const QString business = runTask(m_fixture.client->businessId());
        QVERIFY(runTask(rates.updateCurrency(business, 13000)));
        const auto later = loadedCounter();
        for (const kavsar::counter::TradeWindowBloc* counter : {open.get(), later.get()}) {
            QTRY_COMPARE(counter->state().exchangeRate, 13000.0);
            QCOMPARE(priceOf(*counter, shelf[0].productId), std::pair(68300.0, 5.25));
            QCOMPARE(priceOf(*counter, shelf[1].productId), std::pair(143000.0, 11.0));
        }
        QVERIFY(runTask(rates.updateCurrency(business, 12650)));
    }

private:
    using BalanceHistoryItem = kavsar::BalanceHistoryItem;
    using Totals = kavsar::Totals;

    // A counter with the shop's lists loaded, as the page makes it.
    std::unique_ptr<kavsar::counter::TradeWindowBloc> loadedCounter() {
        auto bloc = std::make_unique<kavsar::counter::TradeWindowBloc>(*m_fixture.client, std::nullopt, *m_customers,
                                                                       *m_products, *m_trades, *m_users);
        bloc->add(kavsar::counter::DataLoaded{});
        if (!QTest::qWaitFor([&] { return bloc->state().status == kavsar::counter::TradeStatus::success; }, 5000))
            qFatal("the counter did not load");
        return bloc;
    }

    // Pays and waits for the sale to be booked; the sale as the sales history lists it.
    TradeContent checkout(kavsar::counter::TradeWindowBloc& bloc, bool changeGiven) {
        const qsizetype sales = m_fixture.server.trades().size();
        bloc.add(kavsar::counter::ManyPaymentsSubmited{QString(), changeGiven, false});
        if (!QTest::qWaitFor([&] { return m_fixture.server.trades().size() == sales + 1; }, 5000))
            qFatal("the sale was not booked");
        // The customer's debt is written after the sale stands; the cart goes once it is.
        if (!QTest::qWaitFor([&] { return bloc.state().selectedProducts.isEmpty(); }, 5000))
            qFatal("the sale did not finish");
        TradeListQuery query;
        query.size = 1;
        return runTask(m_trades->getTrades(query)).trades.content.value(0);
    }

    Totals homeToday() {
        kavsar::HomeDataService home(*m_fixture.client);
        const QDateTime today = QDateTime::currentDateTime();
        return runTask(home.fetchBusinessReport(branch1(), today, today));
    }

    double deskNow(const char* payMethod, const char* currency) {
        return desk(runTask(kavsar::fetchBranchBalance(*m_fixture.client, branch1())), payMethod, currency).value_or(0);
    }

    double shelfAmount(const QString& productId) {
        for (const ProductForTradeModel& product : runTask(m_trades->getAllProductsByBranch(branch1()))) {
            if (product.productId == productId)
                return product.amount;
        }
        return -1;
    }

    int post(const QString& path, boost::json::object body) {
        return runTask(m_fixture.client->http().send(apiRequest("POST", path, {}, boost::json::value(std::move(body)))))
            .status;
    }

    int postReturn(const QString& lineId, double quantity, bool fromTill) {
        return post(QStringLiteral("product-return/return"),
                    {{"tradeProductId", lineId.toStdString()},
                     {"branchId", branch1().toStdString()},
                     {"quantity", quantity},
                     {"isReturnMoneyToCashbox", fromTill},
                     {"reason", ""}});
    }


    QString branch1() const { return m_fixture.server.catalogue().branches[0].id; }
    QString branch2() const { return m_fixture.server.catalogue().branches[1].id; }

    QList<BalanceHistoryItem> history(const QString& branchId) {
        kavsar::BalanceHistoryQuery query;
        query.branchId = branchId;
        return runTask(kavsar::fetchBalanceHistory(*m_fixture.client, query));
    }

    testing::BasicClientFixture<demo::DemoServer> m_fixture;
    std::unique_ptr<UserRepository> m_users;
    std::unique_ptr<TradeRepository> m_trades;
    std::unique_ptr<CustomerRepository> m_customers;
    std::unique_ptr<ProductRepository> m_products;
};

KAVSAR_TEST_MAIN(TestDemoCashDesk)
#include "test_demo_cash_desk.moc"

// The demo shop's cash desks through the real client: what the counter sells and what the
// cash desk books by hand or moves between branches shows on the desks and in their history.

#include "demo_server.h"
#include "support/main/test_main.h"

#include "core/api_client/api_client.h"
#include "core/repositories/customer_repository.h"
#include "core/repositories/product_repository.h"
#include "core/repositories/trade_repository.h"
#include "core/repositories/user_repository.h"
#include "features/counter/bloc/trade_window_bloc.h"
#include "shell/cash_desk/service/cash_desk_requests.h"
#include "support/http/client_fixture.h"
#include "support/http/run_task.h"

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
        QCOMPARE(booked->debt, buyer.debt - customerCredit);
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

private:
    using BalanceHistoryItem = kavsar::BalanceHistoryItem;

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

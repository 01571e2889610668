// A short day at the demo shop's counter, run on a clean network and then with answers spoilt
// after the server did its work: every tenth answer dropped, or every tenth write (a sale, a
// booked debt, a payment, a write-off, a count) answered with a proxy's 504 page, or with 502,
// 503 and the server's 500 in turn. Each runs once for each of the ten places the first spoilt
// answer can take, so every write of the day is spoilt once by each. The cashier presses again
// whenever the counter says the sale or payment did not go through, and the stock keeper saves
// the write-offs and the evening's count again while they are not done; the books and the shelf
// must end the same, each write booked once.

#include "demo_server.h"
#include "support/main/test_main.h"

#include "core/api_client/api_client.h"
#include "core/repositories/customer_repository.h"
#include "core/repositories/lost_answer.h"
#include "core/repositories/product_repository.h"
#include "core/repositories/trade_repository.h"
#include "core/repositories/user_repository.h"
#include "features/counter/bloc/trade_window_bloc.h"
#include "features/stock/stock_requests.h"
#include "features/stock_counts/reviziya_service.h"
#include "features/stock_counts/stock_count.h"
#include "features/write_offs/waste_service.h"
#include "shell/cash_desk/service/cash_desk_requests.h"
#include "support/http/answer_mangler.h"
#include "support/http/client_fixture.h"
#include "support/http/run_task.h"
#include "support/main/test_shard.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/money.h"

#include <QDate>
#include <QTest>

#include <algorithm>

using namespace kavsar;
using namespace kavsar::counter;
using kavsar::testing::runTask;

namespace {

// What the day leaves in the books.
struct Books {
    qsizetype sales = 0;
    double sold = 0;
    double paid = 0;
    double owed = 0;
    double customerDebt = 0;
    QStringList desks;  // "branch pay method currency: sum", sorted
    QStringList shelf;  // the first branch's "product: amount", sorted

    bool operator==(const Books&) const = default;
};

QString describe(const Books& books) {
    return QStringLiteral("%1 sales, sold %2, paid %3, owed %4, customer owes %5; %6; on the shelf %7")
        .arg(books.sales)
        .arg(books.sold)
        .arg(books.paid)
        .arg(books.owed)
        .arg(books.customerDebt)
        .arg(books.desks.join(QStringLiteral("; ")), books.shelf.join(QStringLiteral(", ")));
}

// Which answers the day spoils, and how.
struct Losses {
    // Only the writes count towards every tenth: the reads always get their answers.
    bool writesOnly = false;
    // The counted answer, from 1 to 10, spoilt first; 0 spoils none.
    int first = 0;
    // What the spoilt answers become, in turn; none: the connection closes without an answer.
    QList<testing::Misbehaviour> faults;
};

}  // namespace

Q_DECLARE_METATYPE(Losses)

namespace {

bool isWrite(const testing::RecordedRequest& request) {
    return request.method == "POST" || request.method == "PUT" || request.method == "DELETE";
}

class Day {
public:
    explicit Day(Losses losses) : m_losses(std::move(losses)) {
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

    ~Day() { m_fixture.server.http().setAnswerFilter({}); }

    // False when a press never ended or a sale or payment was still not through after many.
    bool run() {
        TradeWindowBloc bloc(*m_fixture.client, std::nullopt, *m_customers, *m_products, *m_trades, *m_users);
        bool loading = false;
        QObject::connect(&bloc, &toolkit::bloc::BlocBase::stateChanged, &bloc, [&] {
            if (bloc.state().status == TradeStatus::loading) {
                loading = true;
            } else if (loading) {
                loading = false;
                ++m_ended;
            }
        });
        bloc.add(DataLoaded{});
        if (!QTest::qWaitFor([&] { return bloc.state().status == TradeStatus::success; }, 5000))
            return false;
        if (m_losses.first > 0) {
            m_fixture.server.http().setAnswerFilter(
                [this](const testing::RecordedRequest& request, testing::FakeResponse answer) {
                    if (m_losses.writesOnly && !isWrite(request))
                        return answer;
                    if (++m_counted % 10 != m_losses.first % 10)
                        return answer;
                    const int turn = m_spoilt++;
                    if (m_losses.faults.isEmpty())
                        return testing::FakeResponse::drop();
                    // Shifted by the first place: unshifted, the first spoilt write of every day
                    // would meet the same fault, and the sales only that one.
                    const testing::Misbehaviour fault =
                        m_losses.faults.at((turn + m_losses.first) % m_losses.faults.size());
                    return testing::misbehave(fault, request, std::move(answer));
                });
        }
        const QList<ProductForTradeModel> goods = m_fixture.server.catalogue().products.value(branchId());
        const QList<CustomerTradeModel>& customers = m_fixture.server.catalogue().customers;
        const auto buyer = std::find_if(customers.begin(), customers.end(),
                                        [](const CustomerTradeModel& c) { return c.customerGroupPercent == 0; });
        if (goods.size() < 6 || buyer == customers.end())
            return false;
        m_customerId = buyer->id;
        for (int i = 0; i < 8; ++i) {
            const ProductForTradeModel& product = goods.at(i % 6);
            const double quantity = 1 + i % 3;
            bloc.add(AddProduct{product, quantity});
            bloc.add(AddDifferentPayment{QStringLiteral("pm-cash"), roundMoney(product.salePrice * quantity), false});
            if (!sell(bloc))
                return false;
        }
        // Two sales on credit, the debt booked on the customer, and a payment into the first.
        for (int i = 0; i < 2; ++i) {
            bloc.add(CustomerChanged{*buyer, std::nullopt});
            if (!QTest::qWaitFor([&] { return bloc.state().customer.has_value(); }, 5000))
                return false;
            bloc.add(AddProduct{goods.at(i), 4.0});
            bloc.add(AddDifferentPayment{QStringLiteral("pm-cash"), roundMoney(goods.at(i).salePrice), false});
            if (!sell(bloc))
                return false;
        }
        // Found by its debt, not its place: a sale booked twice then shows in the books.
        const QList<TradeInfoModel>& stored = m_fixture.server.trades();
        const auto credit = std::find_if(stored.begin(), stored.end(),
                                         [](const TradeInfoModel& sale) { return sale.trade.debtSum > 0; });
        if (credit == stored.end())
            return false;
        const QString creditSale = credit->trade.id;
        bloc.add(AddDifferentPayment{QStringLiteral("pm-card"), roundMoney(goods.at(0).salePrice), false});
        bool paid = false;
        for (int press = 0; press < 6 && !paid; ++press) {
            if (!pressAndWait(bloc, ManyPaymentsSubmited{creditSale, false, true}))
                return false;
            paid = bloc.state().status == TradeStatus::submitSuccess;
        }
        return paid && countTheShelves(goods);
    }

    Books books() {
        m_fixture.server.http().setAnswerFilter({});
        Books books;
        for (const TradeInfoModel& stored : m_fixture.server.trades()) {
            ++books.sales;
            books.sold += stored.trade.totalSum;
            books.paid += stored.trade.paidSum;
            books.owed += stored.trade.debtSum;
        }
        books.sold = roundMoney(books.sold);
        books.paid = roundMoney(books.paid);
        books.owed = roundMoney(books.owed);
        for (const CustomerTradeModel& customer : m_fixture.server.catalogue().customers) {
            if (customer.id == m_customerId)
                books.customerDebt = customer.debt;
        }
        for (const BranchModel& branch : m_fixture.server.catalogue().branches) {
            for (const BalanceItem& desk : runTask(fetchBranchBalance(*m_fixture.client, branch.id)))
                books.desks << QStringLiteral("%1 %2 %3: %4")
                                   .arg(branch.id, desk.payMethodName, desk.currency)
                                   .arg(desk.balanceSumma);
        }
        books.desks.sort();
        for (const ProductForTradeModel& product : m_fixture.server.catalogue().products.value(branchId()))
            books.shelf << QStringLiteral("%1: %2").arg(product.productId).arg(product.amount);
        books.shelf.sort();
        return books;
    }

    int spoilt() const { return m_spoilt; }

private:
    static double roundMoney(double amount) { return toolkit::numbers::roundMoney(amount); }
    QString branchId() const { return m_fixture.server.catalogue().branches[0].id; }

    // Presses cash until the cart is empty: each press the counter does not finish is
    // pressed again, as the cashier would.
    bool sell(TradeWindowBloc& bloc) {
        for (int press = 0; press < 6; ++press) {
            if (!pressAndWait(bloc, ManyPaymentsSubmited{}))
                return false;
            if (QTest::qWaitFor([&] { return bloc.state().selectedProducts.isEmpty(); }, 300))
                return true;
        }
        return false;
    }

    // Writes spoilt goods off and counts a shelf, saving each again while the form does not
    // say it is done, as the stock keeper would.
    bool countTheShelves(const QList<ProductForTradeModel>& goods) {
        write_offs::WasteService waste(*m_fixture.client);
        WriteOnce writeOffs(m_fixture.client->writesInDoubt(),
                            QString::fromLatin1(write_offs::WasteService::kWriteOffWrites));
        for (int i = 0; i < 2; ++i) {
            write_offs::WasteLine line;
            line.productId = goods.at(i).productId;
            line.amountText = QStringLiteral("1");
            bool done = false;
            for (int press = 0; press < 6 && !done; ++press)
                done = runTask(waste.saveOnce(writeOffs, line, branchId(), QStringLiteral("Singan"))).outcome ==
                       WriteOutcome::Done;
            if (!done)
                return false;
        }
        stock_counts::StockCount count(branchId());
        const ProductForTradeModel& counted = m_fixture.server.catalogue().products.value(branchId()).at(5);
        stock_counts::CountLine line;
        line.productId = counted.productId;
        line.name = counted.name;
        line.amount = counted.amount;
        line.quantityText = QString::number(counted.amount - 2);
        count.add(line);
        const QString userId = runTask(m_fixture.userStorage->fetchUserId());
        const QByteArray body =
            toolkit::json::toBytes(count.saveBody(userId, QDate::currentDate(), QStringLiteral("Kechki sanoq")));
        stock_counts::ReviziyaService counts(*m_fixture.client);
        WriteOnce saves(m_fixture.client->writesInDoubt(),
                        QString::fromLatin1(stock_counts::ReviziyaService::kCountWrites));
        for (int press = 0; press < 6; ++press) {
            const stock_counts::CountSaveOutcome saved =
                runTask(counts.save(saves, count, QStringLiteral("Kechki sanoq"), body));
            if (saved.kind == stock_counts::CountSaveOutcome::Kind::Saved)
                return true;
        }
        return false;
    }

    bool pressAndWait(TradeWindowBloc& bloc, const ManyPaymentsSubmited& press) {
        const int before = m_ended;
        bloc.add(press);
        return QTest::qWaitFor([&] { return m_ended > before; }, 10000);
    }

    Losses m_losses;
    int m_counted = 0;
    int m_spoilt = 0;
    int m_ended = 0;
    QString m_customerId;
    testing::BasicClientFixture<demo::DemoServer> m_fixture;
    std::unique_ptr<UserRepository> m_users;
    std::unique_ptr<TradeRepository> m_trades;
    std::unique_ptr<CustomerRepository> m_customers;
    std::unique_ptr<ProductRepository> m_products;
};

}  // namespace

class TestDemoLossyDay : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        Day day(Losses{});
        QVERIFY(day.run());
        m_clean = day.books();
        QCOMPARE(m_clean.sales, 10);
        QVERIFY(m_clean.customerDebt != 0);
    }

    // Three kinds of loss, each on its own shard (a day takes some 2 s): dropped answers, the
    // 504 page to writes, and the other gateway faults to writes.
    void theBooksEndAsOnACleanNetwork_data() {
        using testing::Misbehaviour;
        QTest::addColumn<Losses>("losses");
        QList<Misbehaviour> behindTheGateway = testing::gatewayFaults();
        behindTheGateway.removeOne(Misbehaviour::GatewayTimeoutPage);
        QList<std::pair<QString, Losses>> days;
        for (int first = 1; first <= 10; ++first) {
            days.append({QStringLiteral("first drop at answer %1").arg(first), Losses{false, first, {}}});
            days.append({QStringLiteral("504 page to write %1 and every tenth after").arg(first),
                         Losses{true, first, {Misbehaviour::GatewayTimeoutPage}}});
            days.append({QStringLiteral("502, 503 and 500 in turn from write %1, every tenth").arg(first),
                         Losses{true, first, behindTheGateway}});
        }
        for (const auto& [name, losses] : testing::TestShard::current().of(days))
            QTest::newRow(qPrintable(name)) << losses;
    }

    void theBooksEndAsOnACleanNetwork() {
        QFETCH(Losses, losses);
        Day day(losses);
        QVERIFY(day.run());
        QVERIFY(day.spoilt() > 0);
        const Books lossy = day.books();
        QVERIFY2(lossy == m_clean, qPrintable(describe(lossy) + QStringLiteral("\nclean: ") + describe(m_clean)));
    }

private:
    Books m_clean;
};

KAVSAR_TEST_MAIN(TestDemoLossyDay)
#include "test_demo_lossy_day.moc"

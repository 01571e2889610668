// The demo shop behind a real nginx, as a shop deploys its server. A sale the server stores
// but answers only after nginx stopped waiting is met with nginx's own 504 page: the counter
// must not know, look, and book it once however often the cashier presses. Then a run of sales
// and reads over connections that nginx keeps ending (a small keepalive_requests) must lose none.

#include "demo_server.h"
#include "support/main/test_main.h"

#include "core/api_client/api_client.h"
#include "core/repositories/customer_repository.h"
#include "core/repositories/lost_answer.h"
#include "core/repositories/product_repository.h"
#include "core/repositories/trade_repository.h"
#include "core/repositories/user_repository.h"
#include "features/counter/bloc/trade_window_bloc.h"
#include "shell/cash_desk/service/cash_desk_requests.h"
#include "support/http/client_fixture.h"
#include "support/http/run_task.h"
#include "support/proxy/nginx_proxy.h"
#include "toolkit/numbers/money.h"

#include <QTest>

#include <algorithm>
#include <tuple>

using namespace kavsar;
using namespace kavsar::counter;
using namespace std::chrono_literals;
using kavsar::testing::NginxProxy;
using kavsar::testing::NginxSettings;
using kavsar::testing::ProxiedRequest;
using kavsar::testing::runTask;
using toolkit::numbers::roundMoney;

namespace {

constexpr auto kProxyReadTimeout = 1s;
// Far past nginx's patience, so nginx answers first however loaded the machine is.
constexpr auto kLateAnswer = 4s;
constexpr int kKeepaliveRequests = 5;
constexpr int kBusySales = 6;

qsizetype tradePosts(const QList<testing::RecordedRequest>& requests) {
    return std::count_if(requests.begin(), requests.end(), [](const testing::RecordedRequest& request) {
        return request.method == "POST" && request.path == u"/api/trade";
    });
}

QString describe(const QList<ProxiedRequest>& log) {
    QStringList lines;
    for (const ProxiedRequest& entry : log)
        lines << QStringLiteral("#%1.%2 %3 %4 %5 (server: %6)")
                     .arg(entry.connection)
                     .arg(entry.requestOnConnection)
                     .arg(QString::fromLatin1(entry.method), QString::fromLatin1(entry.target))
                     .arg(entry.status)
                     .arg(QString::fromLatin1(entry.upstreamStatus));
    return lines.join(u'\n');
}

}  // namespace

class TestDemoThroughNginx : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        NginxSettings settings;
        settings.proxyReadTimeout = kProxyReadTimeout;
        settings.keepaliveRequests = kKeepaliveRequests;
        m_proxy = std::make_unique<NginxProxy>(demo().port(), settings);
        QVERIFY2(m_proxy->start(), qPrintable(m_proxy->failure()));
        // The client reaches the server only through nginx, and waits far longer than nginx
        // does: a 504 it gets is nginx's, never its own time-out.
        m_fixture.settings.http.baseUrl = m_proxy->apiBase();
        m_fixture.settings.http.receiveTimeout = 20s;
        m_fixture.settings.checker = std::make_shared<ReachabilityChecker>(
            QList<ProbeTarget>{{QStringLiteral("127.0.0.1"), m_proxy->port()}}, 2s);
        m_fixture.restartClient();
        ApiClient& client = *m_fixture.client;
        m_users = std::make_unique<UserRepository>(client, *m_fixture.userStorage);
        m_trades = std::make_unique<TradeRepository>(client);
        m_customers = std::make_unique<CustomerRepository>(client);
        m_products = std::make_unique<ProductRepository>(client);
        const demo::DemoAccount& owner = demo().catalogue().accounts.first();
        LoginRequestModel login;
        login.username = owner.login;
        login.password = owner.password;
        runTask(m_users->signIn(login));

        m_bloc =
            std::make_unique<TradeWindowBloc>(client, std::nullopt, *m_customers, *m_products, *m_trades, *m_users);
        QObject::connect(m_bloc.get(), &toolkit::bloc::BlocBase::stateChanged, m_bloc.get(), [this] {
            const TradeWindowState& state = m_bloc->state();
            m_statuses << state.status;
            if (state.status == TradeStatus::failure || state.status == TradeStatus::submitFailure)
                m_failures << state.errorText;
            if (state.status == TradeStatus::loading) {
                m_loading = true;
            } else if (m_loading) {
                m_loading = false;
                ++m_ended;
            }
        });
        m_bloc->add(DataLoaded{});
        QVERIFY(QTest::qWaitFor([&] { return m_bloc->state().status == TradeStatus::success; }, 15000));
    }

    void cleanup() {
        demo().setTradeAnswerDelay(0ms);
        demo().http().setAnswerFilter({});
        // A test that failed half-way leaves its cart: the next starts at an empty counter.
        if (!m_bloc->state().selectedProducts.isEmpty()) {
            m_bloc->add(ClearTrade{});
            QVERIFY(QTest::qWaitFor([&] { return m_bloc->state().selectedProducts.isEmpty(); }, 5000));
        }
    }

    void cleanupTestCase() {
        m_bloc.reset();
        m_proxy.reset();
    }

    void aSaleNginxAnswered504IsBookedOnce_data() {
        QTest::addColumn<int>("product");
        QTest::addColumn<bool>("lookUpLate");
        QTest::newRow("the look-up gets through") << 0 << false;
        QTest::newRow("the look-up times out at nginx too") << 7 << true;
    }

    void aSaleNginxAnswered504IsBookedOnce() {
        QFETCH(int, product);
        QFETCH(bool, lookUpLate);
        const qsizetype salesBefore = demo().trades().size();
        const qsizetype postsBefore = tradePosts(demo().requests());
        const qsizetype logBefore = settledLog().size();
        const qsizetype errorsBefore = m_proxy->errorLog().size();
        const ProductForTradeModel sold = goods().at(product);
        demo().setTradeAnswerDelay(kLateAnswer);
        if (lookUpLate) {
            demo().http().setAnswerFilter([](const testing::RecordedRequest& request, testing::FakeResponse answer) {
                if (request.path.startsWith(QLatin1String("/api/trade/get-by-filter-by/")))
                    answer.withDelay(kLateAnswer);
                return answer;
            });
        }
        m_bloc->add(AddProduct{sold, 2.0});
        m_bloc->add(AddDifferentPayment{QStringLiteral("pm-cash"), roundMoney(sold.salePrice * 2), false});
        startWatching();
        QVERIFY(pressPay());
        if (lookUpLate) {
            // The records could not be asked either: the counter says it does not know and
            // keeps the cart. Once the server answers in time again, the cashier presses again
            // and the counter asks before it sends.
            QVERIFY(!m_statuses.contains(TradeStatus::submitSuccess));
            QCOMPARE(m_bloc->state().errorText, QString::fromLatin1(kOutcomeUnknownKey));
            QVERIFY(!m_bloc->state().selectedProducts.isEmpty());
            demo().http().setAnswerFilter({});
            QVERIFY(pressPay());
        }
        QVERIFY2(shownStored(), qPrintable(m_failures.join(u'\n')));
        for (const QString& failure : std::as_const(m_failures))
            QCOMPARE(failure, QString::fromLatin1(kOutcomeUnknownKey));

        // The server's books: one sale, of what was sold, from one write.
        QCOMPARE(demo().trades().size(), salesBefore + 1);
        const TradeInfoModel& booked = demo().trades().last();
        QCOMPARE(booked.tradeProductList.size(), 1);
        QVERIFY(booked.tradeProductList.first().product);
        QCOMPARE(booked.tradeProductList.first().product->id, sold.productId);
        QCOMPARE(booked.tradeProductList.first().tradedQuantity, 2.0);
        QCOMPARE(tradePosts(demo().requests()), postsBefore + 1);

        // The 504s were nginx's: it gave up waiting for the server's answers.
        const QList<ProxiedRequest> log = settledLog().mid(logBefore);
        const auto timedOut = [&log](const QByteArray& method, const QByteArray& targetStart) {
            return std::count_if(log.begin(), log.end(), [&](const ProxiedRequest& entry) {
                return entry.method == method && entry.target.startsWith(targetStart) && entry.status == 504 &&
                       entry.upstreamStatus == "504";
            });
        };
        QVERIFY2(timedOut("POST", "/api/trade") == 1, qPrintable(describe(log)));
        QVERIFY2(timedOut("GET", "/api/trade/get-by-filter-by/") == (lookUpLate ? 1 : 0), qPrintable(describe(log)));
        const QString errors = m_proxy->errorLog().mid(errorsBefore);
        QVERIFY2(errors.count(QLatin1String("upstream timed out")) == (lookUpLate ? 2 : 1) &&
                     errors.contains(QLatin1String("request: \"POST /api/trade HTTP/1.1\"")),
                 qPrintable(errors));
    }

    void aBusyRunThroughEndedConnectionsLosesNoRequest() {
        const qsizetype logBefore = settledLog().size();
        const qsizetype salesBefore = demo().trades().size();
        double desk = cashDesk();
        QList<ProductForTradeModel> sold;
        for (int i = 0; i < kBusySales; ++i) {
            const ProductForTradeModel product = goods().at(1 + i);
            const double quantity = 1 + i % 2;
            const double sum = roundMoney(product.salePrice * quantity);
            m_bloc->add(AddProduct{product, quantity});
            m_bloc->add(AddDifferentPayment{QStringLiteral("pm-cash"), sum, false});
            startWatching();
            QVERIFY(pressPay());
            QVERIFY2(shownStored(), qPrintable(m_failures.join(u'\n')));
            QVERIFY2(m_failures.isEmpty(), qPrintable(m_failures.join(u'\n')));
            sold << product;
            QCOMPARE(demo().trades().size(), salesBefore + sold.size());
            // Read back through nginx: the sale as stored and the desk it was paid into.
            const TradeInfoModel read = runTask(m_trades->getTradeById(demo().trades().last().trade.id));
            QCOMPARE(read.tradeProductList.size(), 1);
            QCOMPARE(read.tradeProductList.first().tradedQuantity, quantity);
            desk = roundMoney(desk + sum);
            QCOMPARE(cashDesk(), desk);
        }

        // The books hold exactly the sales made, in the order made.
        QCOMPARE(demo().trades().size(), salesBefore + kBusySales);
        for (int i = 0; i < kBusySales; ++i) {
            const TradeInfoModel& stored = demo().trades().at(salesBefore + i);
            QCOMPARE(stored.tradeProductList.size(), 1);
            QVERIFY(stored.tradeProductList.first().product);
            QCOMPARE(stored.tradeProductList.first().product->id, sold.at(i).productId);
        }

        // Every request went through nginx to the server once and came back with the server's
        // own answer, while nginx ended connection after connection under the client.
        const QList<ProxiedRequest> log = settledLog().mid(logBefore);
        QVERIFY2(log.size() >= 3 * kKeepaliveRequests, qPrintable(describe(log)));
        QCOMPARE(m_proxy->accessLog().size(), demo().requests().size());
        int ended = 0;
        for (const ProxiedRequest& entry : log) {
            QVERIFY2(entry.status == 200 && entry.upstreamStatus == "200", qPrintable(describe(log)));
            QVERIFY(entry.requestOnConnection <= kKeepaliveRequests);
            ended += entry.requestOnConnection == kKeepaliveRequests ? 1 : 0;
        }
        QVERIFY2(ended >= 3, qPrintable(describe(log)));
    }

private:
    demo::DemoServer& demo() { return m_fixture.server; }
    QList<ProductForTradeModel> goods() { return demo().catalogue().products.value(branchId()); }
    QString branchId() { return demo().catalogue().branches.first().id; }

    // nginx's log once it holds a line for every request the demo received, all of which came
    // through nginx: it writes a request's line just after it answered it.
    QList<ProxiedRequest> settledLog() {
        std::ignore = QTest::qWaitFor([&] { return m_proxy->accessLog().size() == demo().requests().size(); }, 10000);
        return m_proxy->accessLog();
    }

    // What the branch's som desk of cash holds, as the server reports it through nginx.
    double cashDesk() {
        const QList<BalanceItem> desks = runTask(fetchBranchBalance(*m_fixture.client, branchId()));
        const auto cash = std::find_if(desks.begin(), desks.end(), [](const BalanceItem& item) {
            return item.payMethodName == u"Naqd" && item.currency == u"SOM";
        });
        return cash == desks.end() ? -1 : roundMoney(cash->balanceSumma);
    }

    void startWatching() {
        m_statuses.clear();
        m_failures.clear();
    }

    // Presses "pay" and waits until the counter has finished with it.
    bool pressPay() {
        const int before = m_ended;
        m_bloc->add(ManyPaymentsSubmited{});
        return QTest::qWaitFor([&] { return m_ended > before; }, 30000);
    }

    // The counter said the sale is stored and emptied its cart for the next one.
    bool shownStored() {
        return m_statuses.contains(TradeStatus::submitSuccess) &&
               QTest::qWaitFor([&] { return m_bloc->state().selectedProducts.isEmpty(); }, 5000);
    }

    testing::BasicClientFixture<demo::DemoServer> m_fixture;
    std::unique_ptr<NginxProxy> m_proxy;
    std::unique_ptr<UserRepository> m_users;
    std::unique_ptr<TradeRepository> m_trades;
    std::unique_ptr<CustomerRepository> m_customers;
    std::unique_ptr<ProductRepository> m_products;
    std::unique_ptr<TradeWindowBloc> m_bloc;
    QList<TradeStatus> m_statuses;
    QStringList m_failures;
    bool m_loading = false;
    int m_ended = 0;
};

KAVSAR_TEST_MAIN(TestDemoThroughNginx)
#include "test_demo_through_nginx.moc"

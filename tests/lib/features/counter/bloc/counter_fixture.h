#pragma once

// A counter against the fake server: the session of a signed-in seller, the server's
// answers for loading the counter, and the controller over real repositories.

#include "core/repositories/customer_repository.h"
#include "core/repositories/product_repository.h"
#include "core/repositories/trade_repository.h"
#include "core/repositories/user_repository.h"
#include "features/counter/bloc/trade_window_bloc.h"
#include "lib/core/repositories/b/repository_fixture.h"

#include <QTest>

#include <functional>
#include <memory>

namespace kavsar::testing {

inline boost::json::object product(const char* id, const char* name, double salePrice, double amount = 10,
                                   const char* barcode = "") {
    return boost::json::object{{"productId", id},
                               {"productTypePriceId", ""},
                               {"type", "SINGLE"},
                               {"name", name},
                               {"barcode", barcode},
                               {"salePrice", salePrice},
                               {"salePriceDollar", salePrice / 12800.0},
                               {"grossPrice", salePrice * 0.9},
                               {"grossPriceDollar", salePrice * 0.9 / 12800.0},
                               {"amount", amount},
                               {"measurementName", "dona"}};
}

inline ProductForTradeModel productModel(const char* id, const char* name, double salePrice, double amount = 10,
                                         const char* barcode = "") {
    return ProductForTradeModel::fromJson(product(id, name, salePrice, amount, barcode));
}

inline BranchModel branchOf(const char* id, const char* name) {
    BranchModel branch;
    branch.id = QString::fromUtf8(id);
    branch.name = QString::fromUtf8(name);
    return branch;
}

inline boost::json::object scale(const char* prefix) {
    return boost::json::object{
        {"name", "Tarozi"}, {"ipAddress", "127.0.0.1"}, {"branchId", "br1"}, {"businessId", "biz1"}, {"prefix", prefix}};
}

inline FakeResponse ok(boost::json::value object) {
    return FakeResponse::json(200, boost::json::value(boost::json::object{{"success", true}, {"object", object}}));
}

class CounterFixture {
public:
    bool initProcess() {
        if (!m_fixture.initProcess())
            return false;
        runTask(m_fixture.storage().setBusinessId(QStringLiteral("biz1")));
        runTask(m_fixture.storage().setUserId(QStringLiteral("u1")));
        runTask(m_fixture.storage().setBranches({branchOf("b1", "Markaz"), branchOf("b2", "Bozor")}));
        return true;
    }

    // The answers of a working server; a test overrides single routes afterwards.
    bool start(bool online = true) {
        if (!m_fixture.startServer())
            return false;
        FakeHttpServer& server = m_fixture.server();
        server.on("GET", QStringLiteral("/api/currency/biz1"), ok(boost::json::object{{"course", 12800.0}}));
        server.on("GET", QStringLiteral("/api/business/biz1"),
                  ok(boost::json::object{{"id", "biz1"}, {"saleMinus", false}}));
        server.on("GET", QStringLiteral("/api/paymethod/get-by-business/biz1"),
                  ok(boost::json::array{boost::json::object{{"id", "cash"}, {"type", "Naqd"}},
                                        boost::json::object{{"id", "card"}, {"type", "PlastikKarta"}},
                                        boost::json::object{{"id", "bank"}, {"type", "BankOrqali"}}}));
        server.on("GET", QStringLiteral("/api/paystatus"),
                  ok(boost::json::array{boost::json::object{{"id", "s0"}, {"status", "TOLANMAGAN"}},
                                        boost::json::object{{"id", "s1"}, {"status", "QISMAN_TOLANGAN"}},
                                        boost::json::object{{"id", "s2"}, {"status", "TOLANGAN"}}}));
        server.route(
            "GET", Match::Prefix, QStringLiteral("/api/product/get-by-branch-for-trade/"),
            ok(boost::json::object{{"productHistoryDtoList", boost::json::array{product("p1", "Non", 5000)}}}));
        server.route("GET", Match::Prefix, QStringLiteral("/api/user/get-traders-by-branch/"),
                     ok(boost::json::array()));
        server.on("GET", QStringLiteral("/api/category/get-parent_category_by_business_id/biz1"),
                  ok(boost::json::array()));
        server.on(
            "GET", QStringLiteral("/api/scales"),
            ok(boost::json::array{scale("29"), scale("2100")}));
        server.on("POST", QStringLiteral("/api/trade"), ok(boost::json::object{{"tradeId", "t-1"}}));
        server.route("POST", Match::Prefix, QStringLiteral("/api/customer/repayment/"), ok(true));
        server.on("POST", QStringLiteral("/api/trade-logs/deleted-product"), ok(true));
        server.route("GET", Match::Prefix, QStringLiteral("/api/product/search/"), ok(boost::json::array()));
        makeClient(online);
        return true;
    }

    void makeClient(bool online) {
        m_bloc.reset();
        m_client = std::make_unique<ApiClient>(m_fixture.storage(), m_fixture.settings(online));
        m_customers = std::make_unique<CustomerRepository>(*m_client);
        m_products = std::make_unique<ProductRepository>(*m_client);
        m_trades = std::make_unique<TradeRepository>(*m_client);
        m_users = std::make_unique<UserRepository>(*m_client, m_fixture.storage());
    }

    void stop() {
        m_bloc.reset();
        m_users.reset();
        m_trades.reset();
        m_products.reset();
        m_customers.reset();
        m_client.reset();
        m_fixture.stopServer();
    }

    counter::TradeWindowBloc& makeBloc(counter::TradeWindowOptions options = {}, std::optional<bool> backing = {}) {
        if (!options.clock)
            options.clock = [] { return QDateTime(QDate(2026, 3, 1), QTime(10, 30)); };
        m_bloc = std::make_unique<counter::TradeWindowBloc>(*m_client, backing, *m_customers, *m_products, *m_trades,
                                                            *m_users, std::move(options));
        return *m_bloc;
    }

    // Sends DataLoaded and waits for the load to end.
    bool load(counter::TradeWindowBloc& bloc) {
        bloc.add(counter::DataLoaded{});
        return waitFor(bloc, [](const counter::TradeWindowState& s) {
            return s.status == counter::TradeStatus::success || s.status == counter::TradeStatus::failure;
        });
    }

    static bool waitFor(counter::TradeWindowBloc& bloc,
                        const std::function<bool(const counter::TradeWindowState&)>& done, int timeoutMs = 5000) {
        return QTest::qWaitFor([&] { return done(bloc.state()); }, timeoutMs);
    }

    // The requests with this method whose path is `path`.
    QList<RecordedRequest> requestsTo(const QByteArray& method, const QString& path) {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : m_fixture.server().requests()) {
            if (request.method == method && request.path == path)
                found.append(request);
        }
        return found;
    }

    bool waitForRequest(const QByteArray& method, const QString& path, int count = 1) {
        return QTest::qWaitFor([&] { return requestsTo(method, path).size() >= count; }, 5000);
    }

    // The server goes away: the reachability probe fails from now on.
    void dropServer() { m_fixture.stopServer(); }

    FakeHttpServer& server() { return m_fixture.server(); }
    ApiClient& client() { return *m_client; }
    UserStorage& storage() { return m_fixture.storage(); }
    UserRepository& users() { return *m_users; }

private:
    RepositoryFixture m_fixture;
    std::unique_ptr<ApiClient> m_client;
    std::unique_ptr<CustomerRepository> m_customers;
    std::unique_ptr<ProductRepository> m_products;
    std::unique_ptr<TradeRepository> m_trades;
    std::unique_ptr<UserRepository> m_users;
    std::unique_ptr<counter::TradeWindowBloc> m_bloc;
};

}  // namespace kavsar::testing

#include "core/repositories/trade_repository.h"
#include "summary.h"
#include "support/main/test_main.h"

#include <QTest>

#include <functional>

using namespace kavsar;
using namespace kavsar::testing;

class TestTradeRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.initProcess()); }

    void init() {
        QVERIFY(m_fixture.startServer());
        m_client = std::make_unique<ApiClient>(m_fixture.storage(), m_fixture.settings(true));
        m_repository = std::make_unique<TradeRepository>(*m_client);
        runTask(m_fixture.storage().setBusinessId(QStringLiteral("biz-1")));
    }

    void cleanup() {
        m_repository.reset();
        m_client.reset();
        m_fixture.stopServer();
    }

    // Each operation against one canned answer: the request as sent and what came back.
    void operations_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QString>("outcome");

        const QByteArray list = R"({"success":true,"object":[{"id":"1"},{"id":"2"}]})";
        const QByteArray created = R"({"success":true,"object":{"tradeId":"t-9"}})";

        QTest::newRow("trade by id") << "getTradeById t-1" << 200 << QByteArray(R"({"object":{"id":"t-1"}})")
                                     << QByteArray("GET /api/trade/t-1") << "record";
        QTest::newRow("trade id with a slash stays one segment")
            << "getTradeById a/b?c" << 200 << QByteArray(R"({"object":{}})") << QByteArray("GET /api/trade/a%2Fb%3Fc")
            << "record";
        QTest::newRow("trade by id refused")
            << "getTradeById t-1" << 404 << QByteArray() << QByteArray("GET /api/trade/t-1") << "NoInternetConnection";
        QTest::newRow("trade by id, server error")
            << "getTradeById t-1" << 500 << QByteArray(R"({"message":"x"})") << QByteArray("GET /api/trade/t-1")
            << "NetworkExceptions(Server Error, 500)";
        QTest::newRow("trade by id, object null")
            << "getTradeById t-1" << 200 << QByteArray(R"({"object":null})") << QByteArray("GET /api/trade/t-1")
            << "GetTradesFailure holding JsonTypeError(object)";

        QTest::newRow("sale created") << "addTrade" << 200 << created << QByteArray("POST /api/trade")
                                      << QString::fromUtf8(created);
        QTest::newRow("sale created with 201")
            << "addTrade" << 201 << created << QByteArray("POST /api/trade") << QString::fromUtf8(created);
        QTest::newRow("sale success without object")
            << "addTrade" << 200 << QByteArray(R"({"success":true})") << QByteArray("POST /api/trade")
            << "TradeBackendFailure(Failed to add trade.)";
        QTest::newRow("sale refused with a message")
            << "addTrade" << 200 << QByteArray(R"({"success":false,"message":"Omborda yetarli emas"})")
            << QByteArray("POST /api/trade") << "TradeBackendFailure(Omborda yetarli emas)";
        // What stands before the server answered: whether the sale was stored is not known.
        const QByteArray proxyPage = "text:<html><body><h1>502 Bad Gateway</h1></body></html>";
        QTest::newRow("sale answered with a proxy's page")
            << "addTrade" << 200 << proxyPage << QByteArray("POST /api/trade") << "NetworkExceptions(, none)";
        QTest::newRow("sale refused with 403 and a message")
            << "addTrade" << 403 << QByteArray(R"({"success":false,"message":"Ruxsat berilmagan"})")
            << QByteArray("POST /api/trade") << "TradeBackendFailure(Ruxsat berilmagan)";
        QTest::newRow("sale refused with 403 without a body")
            << "addTrade" << 403 << QByteArray() << QByteArray("POST /api/trade")
            << "TradeBackendFailure(Server xatosi: 403)";
        QTest::newRow("sale transport failure with empty message")
            << "addTrade" << 500 << QByteArray(R"({"message":""})") << QByteArray("POST /api/trade")
            << "NetworkExceptions(, 500)";

        QTest::newRow("edit 201") << "editTrade" << 201 << QByteArray() << QByteArray("PUT /api/trade/t-1")
                                  << "accepted";
        // A refused edit says why, so the counter can show it.
        QTest::newRow("edit 204") << "editTrade" << 204 << QByteArray() << QByteArray("PUT /api/trade/t-1")
                                  << "NetworkExceptions(, 204)";
        QTest::newRow("edit 400") << "editTrade" << 400 << QByteArray(R"({"message":"Narx noto'g'ri"})")
                                  << QByteArray("PUT /api/trade/t-1") << "NetworkExceptions(Narx noto'g'ri, 400)";
        QTest::newRow("delete 201") << "deleteTrade" << 201 << QByteArray() << QByteArray("DELETE /api/trade/t-1")
                                    << "accepted";
        QTest::newRow("delete 204") << "deleteTrade" << 204 << QByteArray() << QByteArray("DELETE /api/trade/t-1")
                                    << "NetworkExceptions(, 204)";
        QTest::newRow("order 201") << "addWaiting" << 201 << QByteArray() << QByteArray("POST /api/waiting")
                                   << "accepted";
        QTest::newRow("order 400") << "addWaiting" << 400 << QByteArray() << QByteArray("POST /api/waiting")
                                   << "NetworkExceptions(, 400)";
        QTest::newRow("payment 201 success") << "addPaymentToTrade" << 201 << QByteArray(R"({"success":true})")
                                             << QByteArray("POST /api/trade/t-1/payment") << "true";
        QTest::newRow("payment refused with 403") << "addPaymentToTrade" << 403 << QByteArray(R"({"success":true})")
                                                  << QByteArray("POST /api/trade/t-1/payment") << "false";
        QTest::newRow("payment answered with a proxy's page")
            << "addPaymentToTrade" << 200 << proxyPage << QByteArray("POST /api/trade/t-1/payment")
            << "NetworkExceptions(, none)";
        QTest::newRow("payment 200 without success") << "addPaymentToTrade" << 200 << QByteArray(R"({})")
                                                     << QByteArray("POST /api/trade/t-1/payment") << "false";

        const QByteArray trades = R"({"object":{"trades":{},"totalSum":1500.5,"totalCount":3.7}})";
        QTest::newRow("sales list, all filters")
            << "getTrades all" << 200 << trades
            << QByteArray(
                   "GET /api/trade/get-by-filter-by/br-1?invoice=A%2B1&backing=false&startDate=2026-01-01"
                   "&endDate=2026-01-31&filterTraderId=u-1&size=20&page=2")
            << "1500.5/3";
        QTest::newRow("sales list, start date only and empty invoice")
            << "getTrades partial" << 200 << trades
            << QByteArray("GET /api/trade/get-by-filter-by/biz-1?size=10&page=0") << "1500.5/3";
        QTest::newRow("sales list 204") << "getTrades partial" << 204 << QByteArray()
                                        << QByteArray("GET /api/trade/get-by-filter-by/biz-1?size=10&page=0")
                                        << "NetworkExceptions(, 204)";
        QTest::newRow("sales list, trades not an object")
            << "getTrades partial" << 200 << QByteArray(R"({"object":{"trades":[]}})")
            << QByteArray("GET /api/trade/get-by-filter-by/biz-1?size=10&page=0") << "NetworkExceptions(, none)";

        QTest::newRow("products for sale")
            << "fetchProductsForTrade" << 200 << QByteArray(R"({"object":{"productHistoryDtoList":[{},{}]}})")
            << QByteArray("GET /api/product/get-by-branch-for-trade/b-1?page=0&size=30") << "list:2";
        QTest::newRow("products for sale, statusCode 0")
            << "fetchProductsForTrade" << 200 << QByteArray(R"({"statusCode":0,"object":null})")
            << QByteArray("GET /api/product/get-by-branch-for-trade/b-1?page=0&size=30")
            << "NetworkExceptions(Mahsulot topilmadi, 0)";
        QTest::newRow("products for sale, 404")
            << "fetchProductsForTrade" << 404 << QByteArray()
            << QByteArray("GET /api/product/get-by-branch-for-trade/b-1?page=0&size=30")
            << "NetworkExceptions(, 404)";

        QTest::newRow("pay statuses") << "getAllPaystatus" << 200 << list << QByteArray("GET /api/paystatus")
                                      << "list:2";
        QTest::newRow("pay methods") << "getPaymethods" << 200 << list
                                     << QByteArray("GET /api/paymethod/get-by-business/biz-1") << "list:2";
        QTest::newRow("pay methods refused")
            << "getPaymethods" << 403 << QByteArray() << QByteArray("GET /api/paymethod/get-by-business/biz-1")
            << "NoInternetConnection";
        QTest::newRow("pay methods, object a text") << "getPaymethods" << 200 << QByteArray(R"({"object":"x"})")
                                                    << QByteArray("GET /api/paymethod/get-by-business/biz-1")
                                                    << "GetPaymethodsFailure holding JsonTypeError(object)";
        QTest::newRow("business") << "getBusinessInfo" << 200 << QByteArray(R"({"object":{"id":"biz-1"}})")
                                  << QByteArray("GET /api/business/biz-1") << "record";
        QTest::newRow("dollar rate decimal") << "getDollar" << 200 << QByteArray(R"({"object":{"course":12650.5}})")
                                             << QByteArray("GET /api/currency/biz-1") << "12650.5";
        QTest::newRow("dollar rate whole number") << "getDollar" << 200 << QByteArray(R"({"object":{"course":12650}})")
                                                  << QByteArray("GET /api/currency/biz-1") << "12650";
        QTest::newRow("dollar rate as text")
            << "getDollar" << 200 << QByteArray(R"({"object":{"course":"12650"}})")
            << QByteArray("GET /api/currency/biz-1") << "GetTradesFailure holding JsonTypeError(course)";
        QTest::newRow("dollar rate null")
            << "getDollar" << 200 << QByteArray(R"({"object":{"course":null}})")
            << QByteArray("GET /api/currency/biz-1") << "GetTradesFailure holding JsonTypeError(course)";

        QTest::newRow("lookup keeps leading zeros")
            << "searchProduct 00123" << 200 << list << QByteArray("GET /api/product/search/b-1?name=00123") << "list:2";
        QTest::newRow("lookup encodes plus once")
            << "searchProduct a+b c" << 200 << QByteArray(R"({"object":[]})")
            << QByteArray("GET /api/product/search/b-1?name=a%2Bb%20c") << "list:0";
        QTest::newRow("lookup 404") << "searchProduct 1" << 404 << QByteArray()
                                    << QByteArray("GET /api/product/search/b-1?name=1")
                                    << "NetworkExceptions(, 404)";
        QTest::newRow("lookup 409 with a message")
            << "searchProduct 1" << 409 << QByteArray(R"({"message":"band","statusCode":409})")
            << QByteArray("GET /api/product/search/b-1?name=1") << "NetworkExceptions(band, 409)";

        QTest::newRow("offline list") << "getAllProductsByBranch" << 200 << list
                                      << QByteArray("GET /api/product/get-all-offline/b-1") << "list:2";
        QTest::newRow("offline list, object not a list")
            << "getAllProductsByBranch" << 200 << QByteArray(R"({"success":true,"object":{}})")
            << QByteArray("GET /api/product/get-all-offline/b-1") << "list:0";
        QTest::newRow("offline list, server error") << "getAllProductsByBranch" << 500 << QByteArray()
                                                    << QByteArray("GET /api/product/get-all-offline/b-1") << "list:0";
        QTest::newRow("orders") << "getWaitings" << 200 << list << QByteArray("GET /api/waiting/b-1") << "list:2";

        QTest::newRow("low stock without branch")
            << "lowStock" << 200 << QByteArray(R"({"object":{"items":[]}})")
            << QByteArray("GET /api/reports/low-stock?businessId=biz-1&page=0&size=30") << R"({"items":[]})";
        QTest::newRow("low stock refused")
            << "lowStock b-1" << 404 << QByteArray()
            << QByteArray("GET /api/reports/low-stock?businessId=biz-1&branchId=b-1&page=0&size=30")
            << "PlainException(Exception: Failed to load low stock products)";
        QTest::newRow("unsold") << "unsold b-1" << 200 << QByteArray(R"({"object":{"items":[1]}})")
                                << QByteArray(
                                       "GET /api/reports/unsold-products?businessId=biz-1&branchId=b-1&page=0&size=50")
                                << R"({"items":[1]})";
        QTest::newRow("unsold without object")
            << "unsold" << 200 << QByteArray(R"({"items":[]})")
            << QByteArray("GET /api/reports/unsold-products?businessId=biz-1&page=0&size=50")
            << "NetworkExceptions(, none)";
        QTest::newRow("shopping list") << "shoppingList" << 200
                                       << QByteArray(R"({"success":true,"object":{"downloadUrl":"u","fileName":null}})")
                                       << QByteArray("POST /api/reports/low-stock/shopping-list-pdf")
                                       << R"({"downloadUrl":"u","fileName":null})";
        QTest::newRow("shopping list refused") << "shoppingList" << 200 << QByteArray(R"({"success":false})")
                                               << QByteArray("POST /api/reports/low-stock/shopping-list-pdf")
                                               << "PlainException(Exception: PDF yaratilmadi)";
    }

    void operations() {
        QFETCH(QString, operation);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, request);
        QFETCH(QString, outcome);
        m_fixture.answerAll(status, answer);

        QCOMPARE(run(operation), outcome);
        QCOMPARE(m_fixture.server().requestCount(), 1);
        QCOMPARE(requestLine(m_fixture.server().lastRequest()), request);
    }

    void bodiesAsSent() {
        m_fixture.answerAll(200, R"({"success":true,"object":{"tradeId":"t"}})");
        QCOMPARE(run(QStringLiteral("addTrade")).isEmpty(), false);
        QCOMPARE(m_fixture.server().lastRequest().body, toolkit::json::toBytes(sale().toJson()));
        QCOMPARE(m_fixture.server().lastRequest().header("Content-Type"), QByteArray("application/json"));

        run(QStringLiteral("addPaymentToTrade"));
        QCOMPARE(m_fixture.server().lastRequest().body, QByteArray(R"({"paidSum":4500.0,"paymentMethodId":"pm-1"})"));

        run(QStringLiteral("shoppingList"));
        QCOMPARE(m_fixture.server().lastRequest().body,
                 QByteArray(R"({"branchName":"Markaz","items":[{"name":"Olma","quantity":"2","unit":"dona"}]})"));
    }

    // A data segment that would reach another endpoint is refused before anything is sent.
    void dotSegmentsRefused_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("trade ..") << "getTradeById .."
                                  << "GetTradesFailure holding InvalidPathSegment";
        QTest::newRow("trade .") << "getTradeById ."
                                 << "GetTradesFailure holding InvalidPathSegment";
        QTest::newRow("edit ..") << "editTrade .."
                                 << "EditTradeFailure holding InvalidPathSegment";
        QTest::newRow("delete ..") << "deleteTrade .."
                                   << "DeleteTradeFailure holding InvalidPathSegment";
        QTest::newRow("orders of ..") << "getWaitings .."
                                      << "GetWaitingsFailure holding InvalidPathSegment";
        QTest::newRow("sales list of ..") << "getTrades .."
                                          << "GetTradesFailure holding UnknownExceptions(path segment \"..\" refused)";
    }

    void dotSegmentsRefused() {
        QFETCH(QString, operation);
        QFETCH(QString, outcome);
        m_fixture.answerAll(200, R"({"success":true,"object":{}})");
        QCOMPARE(run(operation), outcome);
        QCOMPARE(m_fixture.server().requestCount(), 0);
    }

    // A page still loading as its user signs out reads an empty business id, and a blank branch
    // is no id either: nothing goes to a path without its id. Once the business is known again
    // the same call goes out.
    void anEmptyIdSendsNothing_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QByteArray>("onceKnown");
        QTest::newRow("sales list, no business")
            << "getTrades partial"
            << "GetTradesFailure holding UnknownExceptions(no business id is stored)"
            << QByteArray("GET /api/trade/get-by-filter-by/biz-1?size=10&page=0");
        QTest::newRow("sales list, blank branch")
            << "getTrades"
            << "GetTradesFailure holding UnknownExceptions(no branch id for the sales list)" << QByteArray();
        QTest::newRow("pay methods, no business")
            << "getPaymethods"
            << "GetPaymethodsFailure holding UnknownExceptions(no business id is stored)"
            << QByteArray("GET /api/paymethod/get-by-business/biz-1");
        QTest::newRow("dollar rate, no business")
            << "getDollar"
            << "GetTradesFailure holding UnknownExceptions(no business id is stored)"
            << QByteArray("GET /api/currency/biz-1");
    }

    void anEmptyIdSendsNothing() {
        QFETCH(QString, operation);
        QFETCH(QString, outcome);
        QFETCH(QByteArray, onceKnown);
        runTask(m_fixture.storage().setBusinessId(QString()));
        m_fixture.answerAll(200, R"({"success":true,"object":{"trades":{},"course":1}})");
        QCOMPARE(run(operation), outcome);
        QCOMPARE(m_fixture.server().requestCount(), 0);
        runTask(m_fixture.storage().setBusinessId(QStringLiteral("biz-1")));
        run(operation);
        if (onceKnown.isEmpty()) {
            QCOMPARE(m_fixture.server().requestCount(), 0);
            return;
        }
        QCOMPARE(m_fixture.server().requestCount(), 1);
        QCOMPARE(requestLine(m_fixture.server().lastRequest()), onceKnown);
    }

    void offlineSendsNothing_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("outcome");
        for (const char* operation :
             {"getTradeById t-1", "editTrade", "deleteTrade", "addWaiting", "addPaymentToTrade", "getTrades partial",
              "fetchProductsForTrade", "getAllPaystatus", "getPaymethods", "getBusinessInfo", "getDollar",
              "getAllProductsByBranch", "getWaitings", "addTrade"})
            QTest::newRow(operation) << operation << "NoInternetConnection";
    }

    void offlineSendsNothing() {
        QFETCH(QString, operation);
        QFETCH(QString, outcome);
        m_client = std::make_unique<ApiClient>(m_fixture.storage(), m_fixture.settings(false));
        m_repository = std::make_unique<TradeRepository>(*m_client);
        m_fixture.answerAll(200, R"({"success":true,"object":{}})");
        QCOMPARE(run(operation), outcome);
        QCOMPARE(m_fixture.server().requestCount(), 0);
    }

    // The lookup and the stock reports do not ask the probe.
    void unprobedRequestsAreSentOffline() {
        m_client = std::make_unique<ApiClient>(m_fixture.storage(), m_fixture.settings(false));
        m_repository = std::make_unique<TradeRepository>(*m_client);
        m_fixture.answerAll(200, R"({"success":true,"object":[]})");
        QCOMPARE(run(QStringLiteral("searchProduct 1")), QStringLiteral("list:0"));
        QCOMPARE(m_fixture.server().requestCount(), 1);
    }

private:
    static TradeUploadModel sale() {
        TradeUploadModel sale;
        sale.branchId = QStringLiteral("b-1");
        sale.totalSum = 4500.0;
        return sale;
    }

    QString run(const QString& operation) {
        const QStringList words = operation.split(u' ');
        const QString name = words.first();
        const QString argument = words.mid(1).join(u' ');
        const QString id = argument.isEmpty() ? QStringLiteral("t-1") : argument;
        const QString branch = argument.isEmpty() ? QStringLiteral("b-1") : argument;
        TradeRepository& repository = *m_repository;
        if (name == u"getTradeById")
            return outcomeOf(repository.getTradeById(id));
        if (name == u"addTrade")
            return outcomeOf(repository.addTrade(sale()));
        if (name == u"editTrade")
            return outcomeOf(repository.editTrade(id, sale()));
        if (name == u"deleteTrade")
            return outcomeOf(repository.deleteTrade(id));
        if (name == u"addWaiting")
            return outcomeOf(repository.addWaiting(WaitingUploadModel()));
        if (name == u"addPaymentToTrade") {
            boost::json::object payment{{"paidSum", 4500.0}, {"paymentMethodId", "pm-1"}};
            return outcomeOf(repository.addPaymentToTrade(payment, id));
        }
        if (name == u"getTrades")
            return tradesOutcome(argument);
        if (name == u"fetchProductsForTrade")
            return outcomeOf(repository.fetchProductsForTrade(QStringLiteral("b-1")));
        if (name == u"getAllPaystatus")
            return outcomeOf(repository.getAllPaystatus());
        if (name == u"getPaymethods")
            return outcomeOf(repository.getPaymethods());
        if (name == u"getBusinessInfo")
            return outcomeOf(repository.getBusinessInfo());
        if (name == u"getDollar")
            return outcomeOf(repository.getDollar());
        if (name == u"searchProduct")
            return outcomeOf(repository.searchProduct(QStringLiteral("b-1"), argument));
        if (name == u"getAllProductsByBranch")
            return outcomeOf(repository.getAllProductsByBranch(QStringLiteral("b-1")));
        if (name == u"getWaitings")
            return outcomeOf(repository.getWaitings(branch));
        const std::optional<QString> reportBranch = argument.isEmpty() ? std::nullopt : std::optional(argument);
        if (name == u"lowStock")
            return outcomeOf(getLowStockProducts(*m_client, reportBranch));
        if (name == u"unsold")
            return outcomeOf(getUnsoldProducts(*m_client, reportBranch));
        if (name == u"shoppingList") {
            boost::json::array items{boost::json::object{{"name", "Olma"}, {"quantity", "2"}, {"unit", "dona"}}};
            return outcomeOf(createShoppingListPdf(*m_client, QStringLiteral("Markaz"), items));
        }
        return QStringLiteral("no such operation");
    }

    QString tradesOutcome(const QString& variant) {
        TradeListQuery query;
        if (variant == u"all") {
            query = {QStringLiteral("br-1"),       QStringLiteral("A+1"), false, QStringLiteral("2026-01-01"),
                     QStringLiteral("2026-01-31"), QStringLiteral("u-1"), 20,    2};
        } else if (variant == u"partial") {
            query = {std::nullopt, QString(),    std::nullopt, QStringLiteral("2026-01-01"),
                     std::nullopt, std::nullopt, 10,           0};
        } else {
            query.id = variant;
        }
        try {
            const TradeList list = runTask(m_repository->getTrades(query));
            return QStringLiteral("%1/%2").arg(summary(list.totalSum)).arg(list.totalCount);
        } catch (...) {
            return describe(std::current_exception());
        }
    }

    RepositoryFixture m_fixture;
    std::unique_ptr<ApiClient> m_client;
    std::unique_ptr<TradeRepository> m_repository;
};

KAVSAR_TEST_GUILESS_MAIN(TestTradeRepository)
#include "test_trade_repository.moc"

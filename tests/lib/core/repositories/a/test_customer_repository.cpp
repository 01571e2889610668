#include "core/repositories/customer_repository.h"
#include "summary.h"
#include "support/main/test_main.h"

#include <QTest>

using namespace kavsar;
using namespace kavsar::testing;

class TestCustomerRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.initProcess()); }

    void init() {
        QVERIFY(m_fixture.startServer());
        useClient(true);
        runTask(m_fixture.storage().setBusinessId(QStringLiteral("biz-1")));
    }

    void cleanup() {
        m_repository.reset();
        m_client.reset();
        m_fixture.stopServer();
    }

    void operations_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QString>("outcome");

        const QByteArray list = R"({"success":true,"object":[{"id":"1"},{"id":"2"}]})";
        const QByteArray record = R"({"success":true,"object":{"id":"c-1"}})";

        QTest::newRow("repayment 201") << "addCustomerRepayment" << 201 << QByteArray()
                                       << QByteArray("POST /api/customer/repayment/c-1") << "true";
        QTest::newRow("repayment 400") << "addCustomerRepayment" << 400 << QByteArray()
                                       << QByteArray("POST /api/customer/repayment/c-1") << "NetworkExceptions(, 400)";
        QTest::newRow("groups") << "getAllCustomerGroup" << 200 << list
                                << QByteArray("GET /api/customerGroup/get/biz-1") << "list:2";
        QTest::newRow("customer") << "getCustomerById" << 200 << record << QByteArray("GET /api/customer/c-1")
                                  << "record";
        QTest::newRow("customer, object null")
            << "getCustomerById" << 200 << QByteArray(R"({"object":null})") << QByteArray("GET /api/customer/c-1")
            << "GetCustomerByIdFailure holding JsonTypeError(object)";
        QTest::newRow("customer 404") << "getCustomerById" << 404 << QByteArray() << QByteArray("GET /api/customer/c-1")
                                      << "NoInternetConnection";
        QTest::newRow("edit 200") << "editCustomer" << 200 << QByteArray() << QByteArray("PUT /api/customer/c-1")
                                  << "true";
        QTest::newRow("edit 201 is not a success") << "editCustomer" << 201 << QByteArray()
                                                   << QByteArray("PUT /api/customer/c-1") << "NetworkExceptions(, 201)";
        QTest::newRow("add 201") << "addCustomer" << 201 << QByteArray() << QByteArray("POST /api/customer") << "true";
        QTest::newRow("add 409") << "addCustomer" << 409 << QByteArray() << QByteArray("POST /api/customer")
                                 << "NetworkExceptions(, 409)";
        QTest::newRow("add group 201") << "addCustomerGroup" << 201 << QByteArray()
                                       << QByteArray("POST /api/customerGroup") << "true";
        QTest::newRow("list, first page")
            << "fetchCustomers" << 200 << QByteArray(R"({"object":{"totalItems":1,"data":[{}]}})")
            << QByteArray(
                   "GET /api/customer/get-all-pageable/biz-1?page=0&size=10&isName=false&isDebt=false&balanceFilter=")
            << "record";
        QTest::newRow("list, every filter")
            << "fetchCustomers all" << 200 << QByteArray(R"({"object":{}})")
            << QByteArray(
                   "GET /api/customer/get-all-pageable/biz-1?page=1&size=20&isName=false&isDebt=true"
                   "&branchId=b-1&balanceFilter=DEBT&groupId=g-1&name=Ali%20Vali")
            << "record";
        QTest::newRow("pay methods, other base") << "getPaymethods" << 200 << QByteArray(R"({"object":"x"})")
                                                 << QByteArray("GET /api/paymethod/get-by-business/biz-1")
                                                 << "PaymethodsFailure holding JsonTypeError(object)";
        QTest::newRow("info") << "getCustomerInfo" << 200 << record
                              << QByteArray("GET /api/customer/get-customer-info/c-1") << "record";
        QTest::newRow("for sale") << "fetchCustomersForTrade" << 200 << list
                                  << QByteArray("GET /api/customer/get-by-branchId/b-1") << "list:2";
        QTest::newRow("for sale, empty list")
            << "fetchCustomersForTrade" << 200 << QByteArray(R"({"object":[]})")
            << QByteArray("GET /api/customer/get-by-branchId/b-1")
            << QString::fromUtf8(
                   "FetchCustomersForTradeFailure holding UnknownExceptions(Exception: Mijozlar ro‘yxati bo‘sh!)");
        QTest::newRow("for sale, no object")
            << "fetchCustomersForTrade" << 200 << QByteArray(R"({"success":true})")
            << QByteArray("GET /api/customer/get-by-branchId/b-1")
            << QString::fromUtf8(
                   "FetchCustomersForTradeFailure holding UnknownExceptions(Exception: Mijozlar ro‘yxati bo‘sh!)");
        QTest::newRow("for sale 404") << "fetchCustomersForTrade" << 404 << QByteArray()
                                      << QByteArray("GET /api/customer/get-by-branchId/b-1")
                                      << QStringLiteral("NetworkExceptions(, 404)");
        QTest::newRow("prevented") << "getCustomerPreventedInfo" << 200 << list
                                   << QByteArray("GET /api/customer/get-customer-prevented-info/c-1") << "list:2";
        QTest::newRow("trade history") << "getCustomerTradeInfo" << 200 << list
                                       << QByteArray("GET /api/customer/get-customer-trade-info/c-1") << "list:2";
        QTest::newRow("search") << "searchCustomers" << 200 << QByteArray(R"([{"id":1,"name":"Ali"}])")
                                << QByteArray("GET /api/customer/izla/search?branchId=b-1&search=Ali%2B") << "list:1";
        QTest::newRow("search, null body")
            << "searchCustomers" << 200 << QByteArray("null")
            << QByteArray("GET /api/customer/izla/search?branchId=b-1&search=Ali%2B") << "list:0";
        QTest::newRow("search, object body") << "searchCustomers" << 200 << QByteArray(R"({"object":[]})")
                                             << QByteArray("GET /api/customer/izla/search?branchId=b-1&search=Ali%2B")
                                             << "SearchCustomersForTradeFailure holding NetworkExceptions(JSON value "
                                                "\"body\": expected array, found object, none)";
        QTest::newRow("search 404")
            << "searchCustomers" << 404 << QByteArray()
            << QByteArray("GET /api/customer/izla/search?branchId=b-1&search=Ali%2B")
            << "SearchCustomersForTradeFailure holding NetworkExceptions(Server javobi xato: 404, 404)";
        QTest::newRow("delete") << "deleteCustomer" << 200 << QByteArray() << QByteArray("DELETE /api/customer/c-1")
                                << "true";
        QTest::newRow("delete 404") << "deleteCustomer" << 404 << QByteArray() << QByteArray("DELETE /api/customer/c-1")
                                    << "NoInternetConnection";
        QTest::newRow("connect 200") << "connectBusinesses" << 200 << QByteArray()
                                     << QByteArray("POST /api/business-connection/connect") << "true";
        QTest::newRow("connect 201") << "connectBusinesses" << 201 << QByteArray()
                                     << QByteArray("POST /api/business-connection/connect") << "false";
        // A proxy's page sent with 200 connected nothing and deleted nothing.
        QTest::newRow("connect answered by a proxy")
            << "connectBusinesses" << 200 << QByteArray("html:<html><body>Bad Gateway</body></html>")
            << QByteArray("POST /api/business-connection/connect") << "false";
        QTest::newRow("delete answered by a proxy")
            << "deleteCustomer" << 200 << QByteArray("html:<html><body>Bad Gateway</body></html>")
            << QByteArray("DELETE /api/customer/c-1") << "NetworkExceptions(, none)";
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
        m_fixture.answerAll(200, "");
        run(QStringLiteral("connectBusinesses"));
        QCOMPARE(m_fixture.server().lastRequest().body,
                 QByteArray(
                     R"({"branchId":"b-9","businessName":"Dokon","phoneNumber":"+998","address":"","traderId":null})"));
        run(QStringLiteral("addCustomerRepayment"));
        QCOMPARE(m_fixture.server().lastRequest().body, toolkit::json::toBytes(repayment().toJson()));
    }

    // Without a customer id the request would reach "customer/" itself (the list, or a
    // creation for a POST): refused before anything is sent.
    void missingCustomerIdSendsNothing_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("repayment, empty") << "addCustomerRepayment"
                                          << ""
                                          << "AddCustomerRepaymentFailure holding InvalidPathSegment";
        QTest::newRow("customer, null") << "getCustomerById"
                                        << "null"
                                        << "GetCustomerByIdFailure holding InvalidPathSegment";
        QTest::newRow("edit, empty") << "editCustomer"
                                     << ""
                                     << "EditCustomerFailure holding InvalidPathSegment";
        QTest::newRow("info, empty") << "getCustomerInfo"
                                     << ""
                                     << "GetCustomerInfoFailure holding InvalidPathSegment";
        QTest::newRow("prevented, empty") << "getCustomerPreventedInfo"
                                          << ""
                                          << "GetCustomerPreventedInfoFailure holding InvalidPathSegment";
        QTest::newRow("history, empty") << "getCustomerTradeInfo"
                                        << ""
                                        << "GetCustomerTradeInfoFailure holding InvalidPathSegment";
        QTest::newRow("delete, empty") << "deleteCustomer"
                                       << ""
                                       << "DeleteCustomerFailure holding InvalidPathSegment";
        QTest::newRow("delete, ..") << "deleteCustomer"
                                    << ".."
                                    << "DeleteCustomerFailure holding InvalidPathSegment";
    }

    void missingCustomerIdSendsNothing() {
        QFETCH(QString, operation);
        QFETCH(QString, id);
        QFETCH(QString, outcome);
        m_fixture.answerAll(200, R"({"object":{}})");
        m_customerId = id;
        QCOMPARE(run(operation), outcome);
        QCOMPARE(m_fixture.server().requestCount(), 0);
    }

    void offline_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("outcome");
        for (const char* operation :
             {"addCustomerRepayment", "getAllCustomerGroup", "getCustomerById", "editCustomer", "addCustomer",
              "addCustomerGroup", "fetchCustomers", "getPaymethods", "getCustomerInfo", "fetchCustomersForTrade",
              "getCustomerPreventedInfo", "getCustomerTradeInfo", "deleteCustomer", "connectBusinesses"})
            QTest::newRow(operation) << operation << "NoInternetConnection";
        QTest::newRow("search wraps it too") << "searchCustomers"
                                             << "SearchCustomersForTradeFailure holding NoInternetConnection";
    }

    void offline() {
        QFETCH(QString, operation);
        QFETCH(QString, outcome);
        useClient(false);
        m_fixture.answerAll(200, R"({"object":{}})");
        QCOMPARE(run(operation), outcome);
        QCOMPARE(m_fixture.server().requestCount(), 0);
    }

private:
    void useClient(bool online) {
        m_repository.reset();
        m_client = std::make_unique<ApiClient>(m_fixture.storage(), m_fixture.settings(online));
        m_repository = std::make_unique<CustomerRepository>(*m_client);
        m_customerId = QStringLiteral("c-1");
    }

    static CustomerRepaymentModel repayment() {
        CustomerRepaymentModel repayment;
        repayment.repayment = 150000.0;
        repayment.paymentMethodId = QStringLiteral("pm-1");
        return repayment;
    }

    QString run(const QString& operation) {
        CustomerRepository& repository = *m_repository;
        const QString& id = m_customerId;
        if (operation == u"addCustomerRepayment")
            return outcomeOf(repository.addCustomerRepayment(id, repayment()));
        if (operation == u"getAllCustomerGroup")
            return outcomeOf(repository.getAllCustomerGroup());
        if (operation == u"getCustomerById")
            return outcomeOf(repository.getCustomerById(id));
        if (operation == u"editCustomer")
            return outcomeOf(repository.editCustomer(id, AddCustomerModel()));
        if (operation == u"addCustomer")
            return outcomeOf(repository.addCustomer(AddCustomerModel()));
        if (operation == u"addCustomerGroup")
            return outcomeOf(repository.addCustomerGroup(AddCustomerGroupModel()));
        if (operation == u"fetchCustomers")
            return outcomeOf(repository.fetchCustomers(std::nullopt, 0, 10));
        if (operation == u"fetchCustomers all")
            return outcomeOf(repository.fetchCustomers(
                QStringLiteral("Ali Vali"), 1, 20,
                {QStringLiteral("DEBT"), QStringLiteral("b-1"), QStringLiteral("g-1"), true}));
        if (operation == u"getPaymethods")
            return outcomeOf(repository.getPaymethods());
        if (operation == u"getCustomerInfo")
            return outcomeOf(repository.getCustomerInfo(id));
        if (operation == u"fetchCustomersForTrade")
            return outcomeOf(repository.fetchCustomersForTrade(QStringLiteral("b-1")));
        if (operation == u"getCustomerPreventedInfo")
            return outcomeOf(repository.getCustomerPreventedInfo(id));
        if (operation == u"getCustomerTradeInfo")
            return outcomeOf(repository.getCustomerTradeInfo(id));
        if (operation == u"searchCustomers")
            return outcomeOf(repository.searchCustomers(QStringLiteral("b-1"), QStringLiteral("Ali+")));
        if (operation == u"deleteCustomer")
            return outcomeOf(repository.deleteCustomer(id));
        if (operation == u"connectBusinesses")
            return outcomeOf(connectBusinesses(*m_client, {QString(), QStringLiteral("b-9"), QStringLiteral("Dokon"),
                                                           QStringLiteral("+998"), std::nullopt}));
        return QStringLiteral("no such operation");
    }

    RepositoryFixture m_fixture;
    std::unique_ptr<ApiClient> m_client;
    std::unique_ptr<CustomerRepository> m_repository;
    QString m_customerId;
};

KAVSAR_TEST_GUILESS_MAIN(TestCustomerRepository)
#include "test_customer_repository.moc"

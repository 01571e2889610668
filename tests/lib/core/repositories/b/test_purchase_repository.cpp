#include "core/repositories/purchase_repository.h"
#include "repository_fixture.h"
#include "repository_testing.h"
#include "support/main/test_main.h"

#include <QTest>

using namespace kavsar;
using namespace kavsar::testing;

namespace {

using PurchaseCall = std::function<QString(PurchaseRepository&)>;

PurchaseUploadModel purchaseUpload() {
    PurchaseUploadModel purchase;
    purchase.branchId = QStringLiteral("b-1");
    purchase.supplerId = QStringLiteral("s-1");
    purchase.totalSum = 125000.5;
    purchase.paidSum = 100000.0;
    return purchase;
}

}  // namespace

Q_DECLARE_METATYPE(PurchaseCall)

class TestPurchaseRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.initProcess());
        // A stored id that would break the path if it were not encoded.
        runTask(m_fixture.storage().setBusinessId(QStringLiteral("biz/1")));
    }

    void init() {
        QVERIFY(m_fixture.startServer());
        makeRepository(m_fixture.settings(true));
    }

    void cleanup() {
        m_repository.reset();
        m_supplierRepository.reset();
        m_sharedClient.reset();
        m_fixture.stopServer();
    }

    void holdsTheSupplierRepository() {
        QCOMPARE(&m_repository->supplierRepository(), m_supplierRepository.get());
        QCOMPARE(&m_repository->supplierRepository().client(), m_sharedClient.get());
    }

    // What each operation sends, and what it makes of the answer.
    void requests_data() {
        QTest::addColumn<PurchaseCall>("call");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result");

        const QByteArray emptyObject = answerWith(boost::json::object());
        const QByteArray emptyList = answerWith(boost::json::array());
        const QByteArray upload = jsonText(purchaseUpload().toJson());

        QTest::newRow("delete") << PurchaseCall([](PurchaseRepository& r) {
            return yesNo(runTask(r.deletePurchase(QStringLiteral("p-1"))));
        }) << 200 << emptyObject << QByteArray("DELETE /api/purchase/p-1")
                                << QByteArray() << "true";
        QTest::newRow("delete answered 404 is not a network failure") << PurchaseCall([](PurchaseRepository& r) {
            return yesNo(runTask(r.deletePurchase(QStringLiteral("p-1"))));
        }) << 404 << emptyObject << QByteArray("DELETE /api/purchase/p-1")
                                                                      << QByteArray() << "NoInternetConnection";

        QTest::newRow("report without filters")
            << PurchaseCall([](PurchaseRepository& r) {
                   PurchasedProductsQuery query;
                   query.size = 20;
                   return QString::number(
                       runTask(r.fetchPurchasedProductsReport(query)).at("totalElements").as_int64());
               })
            << 200 << answerWith(boost::json::object{{"list", boost::json::array()}, {"totalElements", 12}})
            << QByteArray("GET /api/purchase-report/purchased-products?businessId=biz%2F1&page=0&size=20")
            << QByteArray() << "12";
        QTest::newRow("report with an empty search")
            << PurchaseCall([](PurchaseRepository& r) {
                   PurchasedProductsQuery query;
                   query.size = 20;
                   query.search = QString();
                   return count(runTask(r.fetchPurchasedProductsReport(query)).size());
               })
            << 200 << emptyObject
            << QByteArray("GET /api/purchase-report/purchased-products?businessId=biz%2F1&page=0&size=20&search=")
            << QByteArray() << "0";
        QTest::newRow("report with every filter")
            << PurchaseCall([](PurchaseRepository& r) {
                   const PurchasedProductsQuery query{QStringLiteral("b-1"),        3,
                                                      QStringLiteral("un+tuz"),     50,
                                                      QStringLiteral("2026-12-01"), QStringLiteral("s-1")};
                   return count(runTask(r.fetchPurchasedProductsReport(query)).size());
               })
            << 200 << emptyObject
            << QByteArray(
                   "GET /api/purchase-report/purchased-products?businessId=biz%2F1&page=3&size=50&branchId=b-1"
                   "&supplierId=s-1&startDate=2026-12-01&search=un%2Btuz")
            << QByteArray() << "0";
        QTest::newRow("report whose object is a list")
            << PurchaseCall(
                   [](PurchaseRepository& r) { return count(runTask(r.fetchPurchasedProductsReport({})).size()); })
            << 200 << emptyList
            << QByteArray("GET /api/purchase-report/purchased-products?businessId=biz%2F1&page=0&size=0")
            << QByteArray() << "JsonTypeError(object)";

        QTest::newRow("view") << PurchaseCall([](PurchaseRepository& r) {
            return runTask(r.getPurchaseView(QStringLiteral("p-1"))).purchase.invoice;
        }) << 200
                              << answerWith(boost::json::object{{"purchase", boost::json::object{{"invoice", "INV-7"}}},
                                                                {"purchaseProductGetDtoList", boost::json::array()}})
                              << QByteArray("GET /api/purchase/view/p-1") << QByteArray() << "INV-7";
        QTest::newRow("business list by supplier only")
            << PurchaseCall([](PurchaseRepository& r) {
                   PurchaseListQuery query;
                   query.supplierId = QStringLiteral("s-1");
                   query.size = 10;
                   return count(runTask(r.fetchPurchaseByBusiness(query)).list.size());
               })
            << 200 << emptyObject
            << QByteArray("GET /api/purchase/get-by-business/biz%2F1?supplierId=s-1&page=0&size=10") << QByteArray()
            << "0";
        QTest::newRow("branch list with every filter")
            << PurchaseCall([](PurchaseRepository& r) {
                   const PurchaseListQuery query{QStringLiteral("2026-12-15"), 2, 10, QStringLiteral("s-1"),
                                                 QStringLiteral("u-1")};
                   return count(runTask(r.fetchPurchaseByBranch(QStringLiteral("b-1"), query)).list.size());
               })
            << 200 << emptyObject
            << QByteArray(
                   "GET /api/purchase/get-by-branch/b-1?date=2026-12-15&supplierId=s-1&userId=u-1&page=2&size=10")
            << QByteArray() << "0";
        QTest::newRow("users of the business")
            << PurchaseCall([](PurchaseRepository& r) { return runTask(r.fetchUsersByBusiness()).first().username; })
            << 200 << answerWith(boost::json::array{boost::json::object{{"id", "u-1"}, {"username", "ali"}}})
            << QByteArray("GET /api/user/get-by-business/biz%2F1") << QByteArray() << "ali";
        QTest::newRow("users of a branch") << PurchaseCall([](PurchaseRepository& r) {
            return count(runTask(r.fetchUsersByBranch(QStringLiteral("b-1"))).size());
        }) << 200 << emptyList << QByteArray("GET /api/user/get-by-branchId/b-1")
                                           << QByteArray() << "0";
        QTest::newRow("suppliers") << PurchaseCall([](PurchaseRepository& r) {
            return runTask(r.fetchSupplierByBusiness()).first().name;
        }) << 200 << answerWith(boost::json::array{boost::json::object{{"id", "s-1"}, {"name", "Ulgurji"}}})
                                   << QByteArray("GET /api/supplier/get-by-business/biz%2F1") << QByteArray()
                                   << "Ulgurji";
        QTest::newRow("a list element that is not an object")
            << PurchaseCall([](PurchaseRepository& r) { return count(runTask(r.fetchSupplierByBusiness()).size()); })
            << 200 << answerWith(boost::json::array{1}) << QByteArray("GET /api/supplier/get-by-business/biz%2F1")
            << QByteArray() << "JsonTypeError(object[0])";
        QTest::newRow("product search") << PurchaseCall([](PurchaseRepository& r) {
            return count(runTask(r.searchProduct(QStringLiteral("b-1"), QStringLiteral("a+b"))).size());
        }) << 200 << emptyList << QByteArray("GET /api/product/search/b-1?name=a%2Bb")
                                        << QByteArray() << "0";
        QTest::newRow("product search without text asks for a blank") << PurchaseCall([](PurchaseRepository& r) {
            return count(runTask(r.searchProduct(QStringLiteral("b-1"), std::nullopt)).size());
        }) << 200 << emptyList << QByteArray("GET /api/product/search/b-1?name=%20")
                                                                      << QByteArray() << "0";

        QTest::newRow("saved purchase") << PurchaseCall([](PurchaseRepository& r) {
            return runTask(r.addPurchase(purchaseUpload())).value_or(QStringLiteral("none"));
        }) << 200 << QByteArray(R"({"success":true,"id":"p-9"})")
                                        << QByteArray("POST /api/purchase") << upload << "p-9";
        QTest::newRow("saved purchase answered 201") << PurchaseCall([](PurchaseRepository& r) {
            return runTask(r.addPurchase(purchaseUpload())).value_or(QStringLiteral("none"));
        }) << 201 << QByteArray(R"({"success":true,"id":"p-9"})")
                                                     << QByteArray("POST /api/purchase") << upload << "p-9";
        QTest::newRow("saved purchase without an id") << PurchaseCall([](PurchaseRepository& r) {
            return runTask(r.addPurchase(purchaseUpload())).value_or(QStringLiteral("none"));
        }) << 200 << emptyObject << QByteArray("POST /api/purchase")
                                                      << upload << "none";
        QTest::newRow("purchase refused") << PurchaseCall([](PurchaseRepository& r) {
            return runTask(r.addPurchase(purchaseUpload())).value_or(QStringLiteral("none"));
        }) << 400 << QByteArray(R"({"success":false,"message":"x"})")
                                          << QByteArray("POST /api/purchase") << upload << "NoInternetConnection";
        QTest::newRow("purchase on a server error") << PurchaseCall([](PurchaseRepository& r) {
            return runTask(r.addPurchase(purchaseUpload())).value_or(QStringLiteral("none"));
        }) << 500 << emptyObject << QByteArray("POST /api/purchase")
                                                    << upload << "NetworkExceptions(, 500)";

        QTest::newRow("edit answered 201") << PurchaseCall([](PurchaseRepository& r) {
            return yesNo(runTask(r.editPurchase(QStringLiteral("p-1"), purchaseUpload())));
        }) << 201 << emptyObject << QByteArray("PUT /api/purchase/p-1")
                                           << upload << "true";
        QTest::newRow("edit refused is false, not a failure") << PurchaseCall([](PurchaseRepository& r) {
            return yesNo(runTask(r.editPurchase(QStringLiteral("p-1"), purchaseUpload())));
        }) << 400 << emptyObject << QByteArray("PUT /api/purchase/p-1")
                                                              << upload << "false";
        QTest::newRow("edit on a server error") << PurchaseCall([](PurchaseRepository& r) {
            return yesNo(runTask(r.editPurchase(QStringLiteral("p-1"), purchaseUpload())));
        }) << 500 << emptyObject << QByteArray("PUT /api/purchase/p-1")
                                                << upload << "NetworkExceptions(, 500)";

        QTest::newRow("purchase for editing") << PurchaseCall([](PurchaseRepository& r) {
            return runTask(r.getPurchaseById(QStringLiteral("p-1"))).purchase.id;
        }) << 200 << answerWith(boost::json::object{{"purchase", boost::json::object{{"id", "p-1"}}}})
                                              << QByteArray("GET /api/purchase/p-1") << QByteArray() << "p-1";

        QTest::newRow("expense categories")
            << PurchaseCall([](PurchaseRepository& r) {
                   const QList<PurchaseOutlayCategory> categories = runTask(r.fetchPurchaseOutlayCategories());
                   return categories.first().id + u'/' + categories.first().name + u' ' + count(categories.size());
               })
            << 200
            << answerWith(boost::json::array{boost::json::object{{"id", "c-1"}, {"name", "Yo'l"}},
                                             boost::json::object{{"id", "c-2"}, {"name", "Yuk"}}})
            << QByteArray("GET /api/purchase-outlay-category/get-all-by-business-id/biz%2F1") << QByteArray()
            << "c-1/Yo'l 2";
        QTest::newRow("expense category without a name fails the list")
            << PurchaseCall(
                   [](PurchaseRepository& r) { return count(runTask(r.fetchPurchaseOutlayCategories()).size()); })
            << 200
            << answerWith(boost::json::array{boost::json::object{{"id", "c-1"}, {"name", "Yo'l"}},
                                             boost::json::object{{"id", "c-2"}}})
            << QByteArray("GET /api/purchase-outlay-category/get-all-by-business-id/biz%2F1") << QByteArray()
            << "JsonTypeError(object[1].name)";
        QTest::newRow("expense categories refused")
            << PurchaseCall(
                   [](PurchaseRepository& r) { return count(runTask(r.fetchPurchaseOutlayCategories()).size()); })
            << 400 << emptyList << QByteArray("GET /api/purchase-outlay-category/get-all-by-business-id/biz%2F1")
            << QByteArray() << "PlainException(Exception: Xarajat kategoriyalarini yuklashda xato yuz berdi)";

        QTest::newRow("payment statuses")
            << PurchaseCall([](PurchaseRepository& r) { return runTask(r.getPaystatus()).first().status; }) << 200
            << answerWith(boost::json::array{boost::json::object{{"id", "ps-1"}, {"status", "To'langan"}}})
            << QByteArray("GET /api/paystatus") << QByteArray() << "To'langan";
        QTest::newRow("goods statuses") << PurchaseCall([](PurchaseRepository& r) {
            return count(runTask(r.exchangeStatus()).size());
        }) << 200 << emptyList << QByteArray("GET /api/exchange/status/getAllStatus")
                                        << QByteArray() << "0";
        QTest::newRow("pay methods") << PurchaseCall([](PurchaseRepository& r) {
            return runTask(r.getPaymethodsForPurchase()).first().type;
        }) << 200 << answerWith(boost::json::array{boost::json::object{{"id", "m-1"}, {"type", "Naqd"}}})
                                     << QByteArray("GET /api/paymethod/get-by-business/biz%2F1") << QByteArray()
                                     << "Naqd";

        QTest::newRow("dollar rate") << PurchaseCall([](PurchaseRepository& r) {
            return QString::number(runTask(r.getDollarCurrency()), 'f', 2);
        }) << 200 << QByteArray(R"({"object":{"course":12650.5}})")
                                     << QByteArray("GET /api/currency/biz%2F1") << QByteArray() << "12650.50";
        QTest::newRow("dollar rate as a whole number") << PurchaseCall([](PurchaseRepository& r) {
            return QString::number(runTask(r.getDollarCurrency()), 'f', 2);
        }) << 200 << QByteArray(R"({"object":{"course":12650}})")
                                                       << QByteArray("GET /api/currency/biz%2F1") << QByteArray()
                                                       << "12650.00";
        QTest::newRow("dollar rate as text") << PurchaseCall([](PurchaseRepository& r) {
            return QString::number(runTask(r.getDollarCurrency()), 'f', 2);
        }) << 200 << QByteArray(R"({"object":{"course":"12650"}})")
                                             << QByteArray("GET /api/currency/biz%2F1") << QByteArray()
                                             << "JsonTypeError(object.course)";
        QTest::newRow("dollar rate missing") << PurchaseCall([](PurchaseRepository& r) {
            return QString::number(runTask(r.getDollarCurrency()), 'f', 2);
        }) << 200 << QByteArray(R"({"object":{"course":null}})")
                                             << QByteArray("GET /api/currency/biz%2F1") << QByteArray()
                                             << "JsonTypeError(object.course)";
    }

    void requests() {
        QFETCH(PurchaseCall, call);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, body);
        QFETCH(QString, result);

        m_fixture.answerAll(status, answer);
        QCOMPARE(outcome([&] { return call(*m_repository); }), result);
        QCOMPARE(m_fixture.server().requestCount(), 1);
        const RecordedRequest sent = m_fixture.server().lastRequest();
        QCOMPARE(requestLine(sent), request);
        QCOMPARE(sent.body, body);
    }

    void offlineSendsNothing_data() {
        QTest::addColumn<PurchaseCall>("call");
        QTest::newRow("read") << PurchaseCall(
            [](PurchaseRepository& r) { return count(runTask(r.getPaystatus()).size()); });
        QTest::newRow("save") << PurchaseCall(
            [](PurchaseRepository& r) { return runTask(r.addPurchase(purchaseUpload())).value_or(QString()); });
        QTest::newRow("edit") << PurchaseCall([](PurchaseRepository& r) {
            return yesNo(runTask(r.editPurchase(QStringLiteral("p-1"), purchaseUpload())));
        });
    }

    void offlineSendsNothing() {
        QFETCH(PurchaseCall, call);
        makeRepository(m_fixture.settings(false));
        m_fixture.answerAll(200, answerWith(boost::json::array()));
        QCOMPARE(outcome([&] { return call(*m_repository); }), QStringLiteral("NoInternetConnection"));
        QCOMPARE(m_fixture.server().requestCount(), 0);
    }

    // The expense categories are asked for without the probe, and a server that cannot be
    // reached is the layer's failure of the connection.
    void expenseCategoriesWithoutTheProbe() {
        ApiClientSettings settings = m_fixture.settings(false);
        settings.http.baseUrl = QUrl(QStringLiteral("http://127.0.0.1:%1/api/").arg(closedPort()));
        makeRepository(settings);
        QCOMPARE(outcome([&] { return count(runTask(m_repository->fetchPurchaseOutlayCategories()).size()); }),
                 QStringLiteral("NetworkExceptions(Connection Error, none)"));
    }

private:
    void makeRepository(ApiClientSettings settings) {
        m_repository.reset();
        m_supplierRepository.reset();
        m_sharedClient = std::make_unique<ApiClient>(m_fixture.storage(), m_fixture.settings(true));
        m_supplierRepository = std::make_unique<SupplierRepository>(*m_sharedClient);
        m_repository =
            std::make_unique<PurchaseRepository>(m_fixture.storage(), *m_supplierRepository, std::move(settings));
    }

    RepositoryFixture m_fixture;
    std::unique_ptr<ApiClient> m_sharedClient;
    std::unique_ptr<SupplierRepository> m_supplierRepository;
    std::unique_ptr<PurchaseRepository> m_repository;
};

KAVSAR_TEST_GUILESS_MAIN(TestPurchaseRepository)
#include "test_purchase_repository.moc"

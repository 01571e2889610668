#include "core/repositories/manufacture_repository.h"
#include "repository_fixture.h"
#include "repository_testing.h"
#include "support/main/test_main.h"

#include <QTest>

using namespace kavsar;
using namespace kavsar::testing;

namespace {

using ManufactureCall = std::function<QString(ManufactureRepository&)>;

SingleProductionModelNew storedRun() {
    SingleProductionModelNew run;
    run.production.id = QStringLiteral("run-1");
    run.production.productName = QStringLiteral("Non");
    run.production.date = 1700000000000;
    return run;
}

ContentModelNew storedRecipe() {
    ContentModelNew recipe;
    recipe.id = QStringLiteral("rec-1");
    recipe.product.name = QStringLiteral("Somsa");
    return recipe;
}

ContentUploadModel recipeUpload() {
    ContentUploadModel recipe;
    recipe.branchId = QStringLiteral("b-1");
    recipe.productId = QStringLiteral("p-1");
    recipe.quantity = 10.0;
    recipe.totalPrice = 4500.0;
    return recipe;
}

GetLessProduct costType() {
    GetLessProduct type;
    type.name = QStringLiteral("Gaz");
    type.branchId = QStringLiteral("b-1");
    return type;
}

ProductionUploadModel runUpload() {
    ProductionUploadModel run;
    run.branchId = QStringLiteral("b-1");
    run.productId = QStringLiteral("p-1");
    run.totalQuantity = 25.0;
    return run;
}

}  // namespace

Q_DECLARE_METATYPE(ManufactureCall)

class TestManufactureRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.initProcess()); }

    void init() {
        QVERIFY(m_fixture.startServer());
        m_repository = std::make_unique<ManufactureRepository>(m_fixture.storage(), m_fixture.settings(true));
    }

    void cleanup() {
        m_repository.reset();
        m_fixture.stopServer();
    }

    // What each operation sends, and what it makes of the answer.
    void requests_data() {
        QTest::addColumn<ManufactureCall>("call");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result");

        const QByteArray emptyObject = answerWith(boost::json::object());
        const QByteArray emptyList = answerWith(boost::json::array());

        QTest::newRow("recipe page, branch id encoded")
            << ManufactureCall([](ManufactureRepository& r) {
                   return QString::number(runTask(r.fetchContentPageable(QStringLiteral("b/1"), 2, 20)).totalPages);
               })
            << 200 << answerWith(boost::json::object{{"content", boost::json::array()}, {"totalPages", 7}})
            << QByteArray("GET /api/content/by-branch-pageable/b%2F1?page=2&size=20") << QByteArray() << "7";
        QTest::newRow("recipes of a branch")
            << ManufactureCall([](ManufactureRepository& r) {
                   return QString::number(runTask(r.fetchContents(QStringLiteral("b-1"))).size());
               })
            << 200
            << answerWith(boost::json::array{boost::json::object{{"id", "c-1"}}, boost::json::object{{"id", "c-2"}}})
            << QByteArray("GET /api/content/by-branch/b-1") << QByteArray() << "2";
        QTest::newRow("recipe") << ManufactureCall([](ManufactureRepository& r) {
            return runTask(r.fetchContentById(QStringLiteral("c-1"))).content.id;
        }) << 200 << answerWith(boost::json::object{{"content", boost::json::object{{"id", "c-1"}}}})
                                << QByteArray("GET /api/content/c-1") << QByteArray() << "c-1";
        QTest::newRow("compact recipe in its holder") << ManufactureCall([](ManufactureRepository& r) {
            const SingleContentModelNew holder = runTask(r.fetchContentByIdNew(QStringLiteral("c-1")));
            return QString::fromUtf8(jsonText(holder.toJson()).left(12)) + holder.content.product.name;
        }) << 200 << answerWith(storedRecipe().toJson())
                                                      << QByteArray("GET /api/content/new/c-1") << QByteArray()
                                                      << "{\"content\":{Somsa";
        QTest::newRow("new recipe") << ManufactureCall([](ManufactureRepository& r) {
            return yesNo(runTask(r.addContent(recipeUpload())));
        }) << 200 << emptyObject << QByteArray("POST /api/content")
                                    << jsonText(recipeUpload().toJson()) << "true";
        QTest::newRow("edited recipe") << ManufactureCall([](ManufactureRepository& r) {
            return yesNo(runTask(r.editContent(QStringLiteral("c-1"), recipeUpload())));
        }) << 200 << emptyObject << QByteArray("PUT /api/content/c-1")
                                       << jsonText(recipeUpload().toJson()) << "true";
        QTest::newRow("deleted recipe") << ManufactureCall([](ManufactureRepository& r) {
            return yesNo(runTask(r.deleteContent(QStringLiteral("c 1"))));
        }) << 200 << emptyObject << QByteArray("DELETE /api/content/c%201")
                                        << QByteArray() << "true";
        QTest::newRow("cost type page") << ManufactureCall([](ManufactureRepository& r) {
            return QString::number(runTask(r.fetchCostType(QStringLiteral("b-1"), 0, 10)).totalItem);
        }) << 200 << answerWith(boost::json::object{{"totalItem", 3}})
                                        << QByteArray("GET /api/cost-type/get-by-branch-pageable/b-1?page=0&size=10")
                                        << QByteArray() << "3";
        QTest::newRow("cost types of a branch") << ManufactureCall([](ManufactureRepository& r) {
            return runTask(r.fetchCostTypeByBranch(QStringLiteral("b-1"))).first().name;
        }) << 200 << answerWith(boost::json::array{boost::json::object{{"id", "t-1"}, {"name", "Gaz"}}})
                                                << QByteArray("GET /api/cost-type/get-by-branch/b-1") << QByteArray()
                                                << "Gaz";
        QTest::newRow("new cost type") << ManufactureCall([](ManufactureRepository& r) {
            return yesNo(runTask(r.uploadCostType(costType())));
        }) << 200 << emptyObject << QByteArray("POST /api/cost-type")
                                       << jsonText(costType().toJson()) << "true";
        QTest::newRow("edited cost type") << ManufactureCall([](ManufactureRepository& r) {
            return yesNo(runTask(r.editCostType(QStringLiteral("t-1"), costType())));
        }) << 200 << emptyObject << QByteArray("PUT /api/cost-type/t-1")
                                          << jsonText(costType().toJson()) << "true";
        QTest::newRow("deleted cost type") << ManufactureCall([](ManufactureRepository& r) {
            return yesNo(runTask(r.deleteCostType(QStringLiteral("t-1"))));
        }) << 200 << emptyObject << QByteArray("DELETE /api/cost-type/t-1")
                                           << QByteArray() << "true";
        QTest::newRow("runs by name") << ManufactureCall([](ManufactureRepository& r) {
            return QString::number(
                runTask(r.fetchProductionsByBranch(QStringLiteral("b-1"), 1, QStringLiteral("non+1"), 15)).totalPages);
        }) << 200 << answerWith(boost::json::object{{"totalPages", 4}})
                                      << QByteArray("GET /api/production/by-branch/b-1?name=non%2B1&size=15&page=1")
                                      << QByteArray() << "4";
        QTest::newRow("runs without a name") << ManufactureCall([](ManufactureRepository& r) {
            return QString::number(
                runTask(r.fetchProductionsByBranch(QStringLiteral("b-1"), 0, std::nullopt, 15)).totalPages);
        }) << 200 << emptyObject << QByteArray("GET /api/production/by-branch/b-1?size=15&page=0")
                                             << QByteArray() << "0";
        QTest::newRow("runs with an empty name") << ManufactureCall([](ManufactureRepository& r) {
            return QString::number(
                runTask(r.fetchProductionsByBranch(QStringLiteral("b-1"), 0, QString(), 15)).totalPages);
        }) << 200 << emptyObject << QByteArray("GET /api/production/by-branch/b-1?name=&size=15&page=0")
                                                 << QByteArray() << "0";
        QTest::newRow("run") << ManufactureCall([](ManufactureRepository& r) {
            return runTask(r.getProductionById(QStringLiteral("run-1"))).production.productName;
        }) << 200 << answerWith(storedRun().toJson())
                             << QByteArray("GET /api/production/run-1") << QByteArray() << "Non";
        QTest::newRow("new run") << ManufactureCall([](ManufactureRepository& r) {
            return yesNo(runTask(r.uploadProduction(runUpload())));
        }) << 200 << emptyObject << QByteArray("POST /api/production")
                                 << jsonText(runUpload().toJson()) << "true";
        QTest::newRow("product search") << ManufactureCall([](ManufactureRepository& r) {
            return QString::number(runTask(r.searchProduct(QStringLiteral("b-1"), QStringLiteral("un"))).size());
        }) << 200 << emptyList << QByteArray("GET /api/product/search/b-1?name=un")
                                        << QByteArray() << "0";
        QTest::newRow("product search without a name asks for a blank")
            << ManufactureCall([](ManufactureRepository& r) {
                   return QString::number(runTask(r.searchProduct(QStringLiteral("b-1"), std::nullopt)).size());
               })
            << 200 << emptyList << QByteArray("GET /api/product/search/b-1?name=%20") << QByteArray() << "0";

        // Refusals.
        QTest::newRow("a write answered 201 is not a success")
            << ManufactureCall([](ManufactureRepository& r) { return yesNo(runTask(r.addContent(recipeUpload()))); })
            << 201 << emptyObject << QByteArray("POST /api/content") << jsonText(recipeUpload().toJson())
            << "NoInternetConnection";
        QTest::newRow("a delete answered 400") << ManufactureCall([](ManufactureRepository& r) {
            return yesNo(runTask(r.deleteCostType(QStringLiteral("t-1"))));
        }) << 400 << emptyObject << QByteArray("DELETE /api/cost-type/t-1")
                                               << QByteArray() << "NoInternetConnection";
        QTest::newRow("a read answered 403") << ManufactureCall([](ManufactureRepository& r) {
            return QString::number(runTask(r.fetchContents(QStringLiteral("b-1"))).size());
        }) << 403 << emptyObject << QByteArray("GET /api/content/by-branch/b-1")
                                             << QByteArray() << "NoInternetConnection";
        QTest::newRow("server error") << ManufactureCall([](ManufactureRepository& r) {
            return QString::number(runTask(r.fetchContents(QStringLiteral("b-1"))).size());
        }) << 500 << emptyObject << QByteArray("GET /api/content/by-branch/b-1")
                                      << QByteArray() << "NetworkExceptions(Server Error, 500)";
        QTest::newRow("list that is null") << ManufactureCall([](ManufactureRepository& r) {
            return QString::number(runTask(r.fetchContents(QStringLiteral("b-1"))).size());
        }) << 200 << QByteArray(R"({"object":null})")
                                           << QByteArray("GET /api/content/by-branch/b-1") << QByteArray()
                                           << "JsonTypeError(object)";
        QTest::newRow("run answered 404") << ManufactureCall([](ManufactureRepository& r) {
            return runTask(r.getProductionById(QStringLiteral("run-1"))).production.id;
        }) << 404 << emptyObject << QByteArray("GET /api/production/run-1")
                                          << QByteArray()
                                          << "PlainException(Exception: Failed to load production: 404)";
        QTest::newRow("run whose object is a list") << ManufactureCall([](ManufactureRepository& r) {
            return runTask(r.getProductionById(QStringLiteral("run-1"))).production.id;
        }) << 200 << emptyList << QByteArray("GET /api/production/run-1")
                                                    << QByteArray()
                                                    << "PlainException(Exception: object is null or not a map)";
        QTest::newRow("run answered with text") << ManufactureCall([](ManufactureRepository& r) {
            return runTask(r.getProductionById(QStringLiteral("run-1"))).production.id;
        }) << 200 << QByteArray("text:ok") << QByteArray("GET /api/production/run-1")
                                                << QByteArray() << "NetworkExceptions(, none)";
        QTest::newRow("run answered with a bare list") << ManufactureCall([](ManufactureRepository& r) {
            return runTask(r.getProductionById(QStringLiteral("run-1"))).production.id;
        }) << 200 << QByteArray("[]") << QByteArray("GET /api/production/run-1")
                                                << QByteArray()
                                                << "PlainException(Exception: Invalid or null response data)";
        QTest::newRow("run on a server error") << ManufactureCall([](ManufactureRepository& r) {
            return runTask(r.getProductionById(QStringLiteral("run-1"))).production.id;
        }) << 502 << emptyObject << QByteArray("GET /api/production/run-1")
                                               << QByteArray() << "NetworkExceptions(, 502)";
    }

    void requests() {
        QFETCH(ManufactureCall, call);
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

    // Offline, nothing is sent; a data segment that would leave the endpoint is refused
    // before anything is sent.
    void nothingSent_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<ManufactureCall>("call");
        QTest::addColumn<QString>("result");

        QTest::newRow("offline read") << false << ManufactureCall([](ManufactureRepository& r) {
            return QString::number(runTask(r.fetchContents(QStringLiteral("b-1"))).size());
        }) << "NoInternetConnection";
        QTest::newRow("offline write") << false << ManufactureCall([](ManufactureRepository& r) {
            return yesNo(runTask(r.uploadProduction(runUpload())));
        }) << "NoInternetConnection";
        QTest::newRow("offline run") << false << ManufactureCall([](ManufactureRepository& r) {
            return runTask(r.getProductionById(QStringLiteral("run-1"))).production.id;
        }) << "NoInternetConnection";
        QTest::newRow("dot-dot id") << true << ManufactureCall([](ManufactureRepository& r) {
            return yesNo(runTask(r.deleteContent(QStringLiteral(".."))));
        }) << "InvalidPathSegment";
    }

    void nothingSent() {
        QFETCH(bool, online);
        QFETCH(ManufactureCall, call);
        QFETCH(QString, result);

        m_repository = std::make_unique<ManufactureRepository>(m_fixture.storage(), m_fixture.settings(online));
        m_fixture.answerAll(200, answerWith(boost::json::array()));
        QCOMPARE(outcome([&] { return call(*m_repository); }), result);
        QCOMPARE(m_fixture.server().requestCount(), 0);
    }

private:
    RepositoryFixture m_fixture;
    std::unique_ptr<ManufactureRepository> m_repository;
};

KAVSAR_TEST_GUILESS_MAIN(TestManufactureRepository)
#include "test_manufacture_repository.moc"

#include "core/repositories/product_repository.h"
#include "core/repositories/unit_repository.h"
#include "repository_fixture.h"
#include "repository_testing.h"
#include "support/main/test_main.h"

#include <QTest>

using namespace kavsar;
using namespace kavsar::testing;

namespace {

struct Repositories {
    ApiClient& client;
    ProductRepository& products;
    UnitRepository& units;
};

using ProductCall = std::function<QString(Repositories&)>;

ProductUploadModel productUpload() {
    ProductUploadModel product;
    product.name = QStringLiteral("Non");
    product.barcode = QStringLiteral("4780001");
    product.branchId = QStringList{QStringLiteral("b-1")};
    return product;
}

CategoryUploadModel categoryUpload() {
    CategoryUploadModel category;
    category.businessId = QStringLiteral("biz-1");
    category.name = QStringLiteral("Ichimliklar");
    return category;
}

BrandUploadModel brandUpload() {
    BrandUploadModel brand;
    brand.businessId = QStringLiteral("biz-1");
    brand.name = QStringLiteral("Nestle");
    return brand;
}

ProductTypeUpload typeUpload() {
    ProductTypeUpload type;
    type.businessId = QStringLiteral("biz-1");
    type.name = QStringLiteral("Rang");
    type.values = QStringList{QStringLiteral("Qizil"), QStringLiteral("Oq")};
    return type;
}

OnlineImagesRequest imagesRequest(const QString& referenceImageId) {
    return {2, QStringLiteral("Issiq non"), 1, QStringLiteral("Non"), QStringLiteral("oq fon"), referenceImageId};
}

QDateTime at(qint64 millis) {
    return QDateTime::fromMSecsSinceEpoch(millis, Qt::UTC);
}

QStringList g_productConsoleLines;

void recordProductConsoleLine(QtMsgType, const QMessageLogContext&, const QString& message) {
    g_productConsoleLines.append(message);
}

}  // namespace

Q_DECLARE_METATYPE(ProductCall)

class TestProductRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.initProcess());
        // A stored id that would break the path if it were not encoded.
        runTask(m_fixture.storage().setBusinessId(QStringLiteral("biz/1")));
    }

    void init() {
        QVERIFY(m_fixture.startServer());
        makeRepositories(m_fixture.settings(true));
    }

    void cleanup() {
        m_units.reset();
        m_products.reset();
        m_client.reset();
        m_fixture.stopServer();
    }

    // What each operation sends, and what it makes of the answer. A result ending in "*"
    // is compared as a beginning.
    // At the default rules a page of products leaves one console line, the request's, and
    // nothing of what was asked for or answered.
    void defaultLogIsTheRequestLine() {
        const boost::json::object product{{"productId", "p-1"}, {"name", "Olma non"}, {"salePrice", 4500.0}};
        m_fixture.server().route(
            "GET", Match::Prefix, QStringLiteral("/api/product/"),
            FakeResponse::json(200, answerWith(boost::json::object{{"totalItems", 1},
                                                                   {"product_list", boost::json::array{product}}})));
        ProductPageQuery query;
        query.search = QStringLiteral("olma");
        query.size = 20;
        g_productConsoleLines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(recordProductConsoleLine);
        const ProductPageable page = runTask(m_products->getProductsPageable(query));
        qInstallMessageHandler(previous);
        QCOMPARE(page.productList.size(), qsizetype(1));
        QCOMPARE(g_productConsoleLines.size(), qsizetype(1));
        QVERIFY2(g_productConsoleLines.first().startsWith(u"[HTTP] ← 200 GET"),
                 qPrintable(g_productConsoleLines.first()));
        QVERIFY(!g_productConsoleLines.first().contains(u"Olma non"));
    }

    void requests_data() {
        QTest::addColumn<ProductCall>("call");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result");

        const QByteArray emptyObject = answerWith(boost::json::object());
        const QByteArray emptyList = answerWith(boost::json::array());
        const QByteArray product = jsonText(productUpload().toJson());
        const QByteArray category = jsonText(categoryUpload().toJson());
        const QByteArray brand = jsonText(brandUpload().toJson());
        const QByteArray type = jsonText(typeUpload().toJson());

        // Products.
        const ProductCall addProduct = [](Repositories& r) { return accepted(r.products.addProduct(productUpload())); };
        QTest::newRow("product created with 201")
            << addProduct << 201 << emptyObject << QByteArray("POST /api/product") << product << "accepted";
        QTest::newRow("product refused in the answer")
            << addProduct << 200 << QByteArray(R"({"success":false,"message":"Shtrix kod band"})")
            << QByteArray("POST /api/product") << product << "BackendFailure(Shtrix kod band)";
        QTest::newRow("product refused without a body")
            << addProduct << 400 << QByteArray() << QByteArray("POST /api/product") << product
            << "BackendFailure(Server xatosi: 400)";
        QTest::newRow("product on a server error with its message")
            << addProduct << 500 << QByteArray(R"({"message":"Baza ishlamayapti"})") << QByteArray("POST /api/product")
            << product << "BackendFailure(Baza ishlamayapti)";
        QTest::newRow("product on a server error with an empty message")
            << addProduct << 500 << QByteArray(R"({"message":""})") << QByteArray("POST /api/product") << product
            << "NetworkExceptions(, 500)";

        const ProductCall editProduct = [](Repositories& r) {
            return accepted(r.products.editProduct(QStringLiteral("p/1"), productUpload()));
        };
        QTest::newRow("product edited with 201")
            << editProduct << 201 << emptyObject << QByteArray("PUT /api/product/p%2F1") << product << "accepted";
        // A refusal is a failure with its status (and the server's message when it sends one).
        QTest::newRow("product edit refused")
            << editProduct << 400 << emptyObject << QByteArray("PUT /api/product/p%2F1") << product
            << "NetworkExceptions(, 400)";

        const ProductCall fetchProduct = [](Repositories& r) {
            return runTask(r.products.fetchProductById(QStringLiteral("p-1"))).product.name;
        };
        QTest::newRow("editable product")
            << fetchProduct << 200 << answerWith(boost::json::object{{"product", boost::json::object{{"name", "Non"}}}})
            << QByteArray("GET /api/product/p-1") << QByteArray() << "Non";
        QTest::newRow("editable product refused")
            << fetchProduct << 404 << emptyObject << QByteArray("GET /api/product/p-1") << QByteArray()
            << "NoInternetConnection";

        const ProductCall productCard = [](Repositories& r) {
            const ProductInfo info = runTask(r.products.getProductById(QStringLiteral("p-1")));
            return info.name + u'/' + info.id;
        };
        QTest::newRow("product card") << productCard << 200
                                      << answerWith(boost::json::object{
                                             {"product", boost::json::object{{"id", "p-1"}, {"name", "Non"}}}})
                                      << QByteArray("GET /api/product/p-1") << QByteArray() << "Non/p-1";
        QTest::newRow("product card without the product")
            << productCard << 200 << emptyObject << QByteArray("GET /api/product/p-1") << QByteArray()
            << "GetProductByIdFailure holding UnknownExceptions(Missing 'product' object in response)";
        QTest::newRow("product card without object")
            << productCard << 200 << QByteArray(R"({"success":true})") << QByteArray("GET /api/product/p-1")
            << QByteArray() << "GetProductByIdFailure holding JsonTypeError(object)";
        QTest::newRow("product card refused")
            << productCard << 404 << emptyObject << QByteArray("GET /api/product/p-1") << QByteArray()
            << "GetProductByIdFailure holding UnknownExceptions(Unexpected status code: 404)";
        QTest::newRow("product card on a server error")
            << productCard << 500 << emptyObject << QByteArray("GET /api/product/p-1") << QByteArray()
            << "NetworkExceptions(, 500)";

        QTest::newRow("product page without filters")
            << ProductCall([](Repositories& r) {
                   ProductPageQuery query;
                   query.size = 20;
                   return QString::number(runTask(r.products.getProductsPageable(query)).totalPages);
               })
            << 200 << answerWith(boost::json::object{{"totalPages", 5}, {"product_list", boost::json::array()}})
            << QByteArray("GET /api/product/get-by-business-pageable/biz%2F1?search=&size=20&page=0") << QByteArray()
            << "5";
        QTest::newRow("product page: empty branch sent, empty sort left out")
            << ProductCall([](Repositories& r) {
                   ProductPageQuery query;
                   query.branchId = QString();
                   query.sortField = QString();
                   query.size = 20;
                   return QString::number(runTask(r.products.getProductsPageable(query)).totalPages);
               })
            << 200 << emptyObject
            << QByteArray("GET /api/product/get-by-business-pageable/biz%2F1?branch_id=&search=&size=20&page=0")
            << QByteArray() << "0";
        QTest::newRow("product page with everything")
            << ProductCall([](Repositories& r) {
                   const ProductPageQuery query{QStringLiteral("b-1"),
                                                QStringLiteral("br-1"),
                                                QStringLiteral("c-1"),
                                                3,
                                                QStringLiteral("un+1"),
                                                50,
                                                QStringLiteral("name"),
                                                QStringLiteral("asc"),
                                                QStringLiteral(R"({"name":"a"})")};
                   return QString::number(runTask(r.products.getProductsPageable(query)).totalPages);
               })
            << 200 << emptyObject
            << QByteArray(
                   "GET /api/product/get-by-business-pageable/biz%2F1?branch_id=b-1&brand_id=br-1&categoryId=c-1"
                   "&search=un%2B1&sortField=name&sortDirection=asc&columnFilters=%7B%22name%22%3A%22a%22%7D"
                   "&size=50&page=3")
            << QByteArray() << "0";
        QTest::newRow("product page refused")
            << ProductCall([](Repositories& r) {
                   return QString::number(runTask(r.products.getProductsPageable({})).totalPages);
               })
            << 400 << emptyObject
            << QByteArray("GET /api/product/get-by-business-pageable/biz%2F1?search=&size=0&page=0") << QByteArray()
            << "NoInternetConnection";

        QTest::newRow("stock of a product in a branch")
            << ProductCall([](Repositories& r) {
                   return QString::number(
                       runTask(r.products.getProductAmount(1, QStringLiteral("p-1"), 10, QStringLiteral("b-1")))
                           .totalItem);
               })
            << 200 << answerWith(boost::json::object{{"totalItem", 9}})
            << QByteArray("GET /api/productAbout/amount/p-1?branchId=b-1&size=10&page=1") << QByteArray() << "9";
        QTest::newRow("stock of a product") << ProductCall([](Repositories& r) {
            return QString::number(runTask(r.products.getProductAmount(0, QStringLiteral("p-1"), 10)).totalItem);
        }) << 200 << emptyObject << QByteArray("GET /api/productAbout/amount/p-1?size=10&page=0")
                                            << QByteArray() << "0";

        QTest::newRow("stock movements with only the product") << ProductCall([](Repositories& r) {
            ProductAboutQuery query;
            query.productId = QStringLiteral("p-1");
            return count(runTask(r.products.getProductAbout(query)).typeList.size());
        }) << 200 << emptyObject << QByteArray("GET /api/productAbout/p-1")
                                                               << QByteArray() << "0";
        QTest::newRow("stock movements with everything, each value encoded once")
            << ProductCall([](Repositories& r) {
                   const ProductAboutQuery query{QStringLiteral("b 1"), at(1765756800000), QStringLiteral("p-1"),
                                                 at(1764547200000), QStringLiteral("v+1")};
                   return count(runTask(r.products.getProductAbout(query)).typeList.size());
               })
            << 200 << emptyObject
            << QByteArray(
                   "GET /api/productAbout/p-1?branchId=b%201&revisionDate=1764547200000&endDate=1765756800000"
                   "&productTypePriceId=v%2B1")
            << QByteArray() << "0";
        QTest::newRow("stock movements refused") << ProductCall([](Repositories& r) {
            ProductAboutQuery query;
            query.productId = QStringLiteral("p-1");
            return count(runTask(r.products.getProductAbout(query)).typeList.size());
        }) << 403 << emptyObject << QByteArray("GET /api/productAbout/p-1")
                                                 << QByteArray() << "NoInternetConnection";

        const ProductCall stockPerBranch = [](Repositories& r) {
            return count(runTask(r.products.getProductAmountByBranches(QStringLiteral("p-1"))).size());
        };
        QTest::newRow("stock per branch")
            << stockPerBranch << 200
            << answerWith(boost::json::array{boost::json::object{{"branchName", "Markaz"}}, boost::json::object()})
            << QByteArray("GET /api/product/get-amount-by-branches/p-1") << QByteArray() << "2";
        QTest::newRow("stock per branch refused without a message")
            << stockPerBranch << 200 << QByteArray(R"({"success":false})")
            << QByteArray("GET /api/product/get-amount-by-branches/p-1") << QByteArray()
            << "PlainException(Exception: Server bilan aloqa yo‘q: Xatolik yuz berdi)";
        QTest::newRow("stock per branch refused with a message")
            << stockPerBranch << 400 << QByteArray(R"({"success":false,"message":"Mavjud emas"})")
            << QByteArray("GET /api/product/get-amount-by-branches/p-1") << QByteArray()
            << "PlainException(Exception: Server bilan aloqa yo‘q: Mavjud emas)";

        const ProductCall deactivate = [](Repositories& r) {
            return accepted(r.products.deactiveProduct(QStringLiteral("v-1")));
        };
        QTest::newRow("deactivated") << deactivate << 200 << QByteArray("text:OK")
                                     << QByteArray("DELETE /api/product/deactivate/v-1") << QByteArray() << "accepted";
        QTest::newRow("deactivation answered 201")
            << deactivate << 201 << QByteArray("text:OK") << QByteArray("DELETE /api/product/deactivate/v-1")
            << QByteArray() << "NetworkExceptions(, 201)";
        const ProductCall remove = [](Repositories& r) {
            return yesNo(runTask(deleteProduct(r.client, QStringLiteral("p-1"))));
        };
        QTest::newRow("deleted") << remove << 200 << emptyObject << QByteArray("DELETE /api/product/p-1")
                                 << QByteArray() << "true";
        QTest::newRow("delete answered 201") << remove << 201 << emptyObject << QByteArray("DELETE /api/product/p-1")
                                             << QByteArray() << "NetworkExceptions(, 201)";

        QTest::newRow("search with text and size")
            << ProductCall([](Repositories& r) {
                   return count(
                       runTask(r.products.searchProducts(QStringLiteral("b-1"), QStringLiteral("non"), 10)).size());
               })
            << 200
            << answerWith(boost::json::object{
                   {"productHistoryDtoList", boost::json::array{boost::json::object{{"productId", "p-1"}}}}})
            << QByteArray("GET /api/product/get-by-branch-for-trade/b-1?page=0&size=10&searchValue=non") << QByteArray()
            << "1";
        QTest::newRow("search without text asks for 30") << ProductCall([](Repositories& r) {
            return count(runTask(r.products.searchProducts(QStringLiteral("b-1"))).size());
        }) << 200 << emptyObject << QByteArray("GET /api/product/get-by-branch-for-trade/b-1?page=0&size=30")
                                                         << QByteArray() << "0";
        QTest::newRow("search that found nothing")
            << ProductCall([](Repositories& r) {
                   return count(runTask(r.products.searchProducts(QStringLiteral("b-1"))).size());
               })
            << 200 << QByteArray(R"({"statusCode":0,"object":null})")
            << QByteArray("GET /api/product/get-by-branch-for-trade/b-1?page=0&size=30") << QByteArray()
            << "NetworkExceptions(Mahsulot topilmadi, 0)";

        const ProductCall barcode = [](Repositories& r) {
            return runTask(r.products.generateUniqueBarcode(QStringLiteral("biz-1")));
        };
        QTest::newRow("barcode as a number")
            << barcode << 200 << QByteArray(R"({"success":true,"object":4780001234567})")
            << QByteArray("GET /api/product/get-barcode-gen/biz-1") << QByteArray() << "4780001234567";
        QTest::newRow("barcode refused without a message")
            << barcode << 200 << QByteArray(R"({"success":false})")
            << QByteArray("GET /api/product/get-barcode-gen/biz-1") << QByteArray()
            << "PlainException(Exception: Shtrix kod xatosi: Exception: Shtrix-kod yaratishda xatolik)";
        QTest::newRow("barcode success without a barcode")
            << barcode << 200 << QByteArray(R"({"success":true,"object":null})")
            << QByteArray("GET /api/product/get-barcode-gen/biz-1") << QByteArray()
            << "PlainException(Exception: Shtrix kod xatosi: Exception: Shtrix-kod yaratishda xatolik)";

        const ProductCall preview = [](Repositories& r) {
            return QString::fromUtf8(
                jsonText(runTask(r.products.generateProductOnlineImagesPreview(imagesRequest({})))));
        };
        QTest::newRow("AI preview") << preview << 200
                                    << answerWith(boost::json::object{{"imageIds", boost::json::array{"i-1"}}})
                                    << QByteArray("POST /api/product/ai-online-images/preview")
                                    << QByteArray(R"({"name":"Non","count":2,"existingPhotoCount":1,)"
                                                  R"("description":"Issiq non","prompt":"oq fon"})")
                                    << R"({"imageIds":["i-1"]})";
        QTest::newRow("AI preview with a reference image")
            << ProductCall([](Repositories& r) {
                   return QString::fromUtf8(jsonText(
                       runTask(r.products.generateProductOnlineImagesPreview(imagesRequest(QStringLiteral("img-1"))))));
               })
            << 200 << QByteArray(R"({"object":null})") << QByteArray("POST /api/product/ai-online-images/preview")
            << QByteArray(R"({"name":"Non","count":2,"existingPhotoCount":1,)"
                          R"("description":"Issiq non","prompt":"oq fon","referenceImageId":"img-1"})")
            << "{}";
        QTest::newRow("AI preview refused without a body")
            << preview << 400 << QByteArray() << QByteArray("POST /api/product/ai-online-images/preview")
            << QByteArray(
                   R"({"name":"Non","count":2,"existingPhotoCount":1,"description":"Issiq non","prompt":"oq fon"})")
            << "BackendFailure(AI rasm yaratishda xatolik)";
        QTest::newRow("AI photos of a saved product")
            << ProductCall([](Repositories& r) {
                   return QString::fromUtf8(jsonText(runTask(r.products.generateProductOnlineImages(
                       QStringLiteral("p-1"), imagesRequest(QStringLiteral("img-1"))))));
               })
            << 200 << answerWith(boost::json::object{{"imageIds", boost::json::array()}})
            << QByteArray(
                   "POST /api/product/p-1/ai-online-images?count=2&description=Issiq%20non&prompt=oq%20fon"
                   "&referenceImageId=img-1")
            << QByteArray() << R"({"imageIds":[]})";

        const ProductCall rate = [](Repositories& r) {
            return QString::number(runTask(r.products.getCurrency()), 'f', 2);
        };
        QTest::newRow("dollar rate as a whole number")
            << rate << 200 << QByteArray(R"({"object":{"course":12650}})") << QByteArray("GET /api/currency/biz%2F1")
            << QByteArray() << "12650.00";
        QTest::newRow("dollar rate as text")
            << rate << 200 << QByteArray(R"({"object":{"course":"x"}})") << QByteArray("GET /api/currency/biz%2F1")
            << QByteArray() << "PlainException(Exception: Nomaʼlum xatolik)";
        QTest::newRow("dollar rate refused") << rate << 404 << emptyObject << QByteArray("GET /api/currency/biz%2F1")
                                             << QByteArray() << "NoInternetConnection";

        // Categories.
        const ProductCall categories = [](Repositories& r) {
            return count(runTask(r.products.getCategories()).size());
        };
        QTest::newRow("categories") << categories << 200
                                    << answerWith(
                                           boost::json::array{boost::json::object{{"id", "c-1"}, {"name", "Non"}}})
                                    << QByteArray("GET /api/category/get-parent_category_by_business_id/biz%2F1")
                                    << QByteArray() << "1";
        QTest::newRow("categories whose list is null")
            << categories << 200 << QByteArray(R"({"object":null})")
            << QByteArray("GET /api/category/get-parent_category_by_business_id/biz%2F1") << QByteArray()
            << "GetCategoriesFailure holding JsonTypeError(object)";
        QTest::newRow("categories refused")
            << categories << 403 << emptyList
            << QByteArray("GET /api/category/get-parent_category_by_business_id/biz%2F1") << QByteArray()
            << "NoInternetConnection";
        const ProductCall children = [](Repositories& r) {
            return count(runTask(r.products.getChildCategories(QStringLiteral("c-1"))).size());
        };
        QTest::newRow("child categories skip entries that are not objects")
            << children << 200
            << answerWith(boost::json::array{boost::json::object{{"id", "c-2"}}, 7, boost::json::object()})
            << QByteArray("GET /api/category/get-child-category-by-parentId/c-1") << QByteArray() << "2";
        QTest::newRow("child categories refused in the answer")
            << children << 200 << QByteArray(R"({"success":false,"object":[{"id":"c-2"}]})")
            << QByteArray("GET /api/category/get-child-category-by-parentId/c-1") << QByteArray() << "0";
        QTest::newRow("child categories refused")
            << children << 404 << emptyList << QByteArray("GET /api/category/get-child-category-by-parentId/c-1")
            << QByteArray() << "NoInternetConnection";
        QTest::newRow("child categories of the business") << ProductCall([](Repositories& r) {
            return count(runTask(r.products.getChildCategoriesByBusiness()).size());
        }) << 200 << emptyList << QByteArray("GET /api/category/get-child-category/biz%2F1")
                                                          << QByteArray() << "0";
        QTest::newRow("category created with 201")
            << ProductCall([](Repositories& r) { return accepted(r.products.addCategory(categoryUpload())); }) << 201
            << emptyObject << QByteArray("POST /api/category") << category << "accepted";
        QTest::newRow("child category created")
            << ProductCall([](Repositories& r) { return accepted(r.products.addChildCategory(categoryUpload())); })
            << 200 << emptyObject << QByteArray("POST /api/category/addChildCategory") << category << "accepted";
        QTest::newRow("category edit refused") << ProductCall([](Repositories& r) {
            return accepted(r.products.editCategory(QStringLiteral("c-1"), categoryUpload()));
        }) << 400 << emptyObject << QByteArray("PUT /api/category/c-1")
                                               << category << "NetworkExceptions(, 400)";
        const ProductCall deleteCategory = [](Repositories& r) {
            return accepted(r.products.deleteCategory(QStringLiteral("c-1")));
        };
        QTest::newRow("category deleted") << deleteCategory << 200 << emptyObject
                                          << QByteArray("DELETE /api/category/c-1") << QByteArray() << "accepted";
        QTest::newRow("category delete answered 201")
            << deleteCategory << 201 << emptyObject << QByteArray("DELETE /api/category/c-1") << QByteArray()
            << "NoInternetConnection";

        // Brands.
        QTest::newRow("brands") << ProductCall([](Repositories& r) {
            return runTask(r.products.getBrands()).first().name;
        }) << 200 << answerWith(boost::json::array{boost::json::object{{"id", "b-1"}, {"name", "Nestle"}}})
                                << QByteArray("GET /api/brand/by-businessId/biz%2F1") << QByteArray() << "Nestle";
        QTest::newRow("brand created") << ProductCall([](Repositories& r) {
            return accepted(r.products.addBrand(brandUpload()));
        }) << 201 << emptyObject << QByteArray("POST /api/brand")
                                       << brand << "accepted";
        QTest::newRow("brand edited") << ProductCall([](Repositories& r) {
            return accepted(r.products.editBrand(QStringLiteral("b-1"), brandUpload()));
        }) << 200 << emptyObject << QByteArray("PUT /api/brand/b-1")
                                      << brand << "accepted";
        QTest::newRow("brand delete answered 201")
            << ProductCall([](Repositories& r) { return accepted(r.products.deleteBrand(QStringLiteral("b-1"))); })
            << 201 << emptyObject << QByteArray("DELETE /api/brand/b-1") << QByteArray() << "accepted";
        QTest::newRow("brand list on a server error")
            << ProductCall([](Repositories& r) { return count(runTask(r.products.getBrands()).size()); }) << 502
            << emptyObject << QByteArray("GET /api/brand/by-businessId/biz%2F1") << QByteArray()
            << "NetworkExceptions(Server down, 502)";

        // Variant types and units.
        QTest::newRow("variant types carry no business id")
            << ProductCall([](Repositories& r) { return runTask(r.products.fetchProductTypes()).first().name; }) << 200
            << answerWith(boost::json::array{boost::json::object{{"productTypeId", "t-1"}, {"name", "Rang"}}})
            << QByteArray("GET /api/productType") << QByteArray() << "Rang";
        QTest::newRow("variant type created")
            << ProductCall([](Repositories& r) { return accepted(r.products.addProductType(typeUpload())); }) << 200
            << emptyObject << QByteArray("POST /api/productType") << type << "accepted";
        QTest::newRow("variant type created with 201 is refused")
            << ProductCall([](Repositories& r) { return accepted(r.products.addProductType(typeUpload())); }) << 201
            << emptyObject << QByteArray("POST /api/productType") << type << "NetworkExceptions(, 201)";
        QTest::newRow("variant type edited") << ProductCall([](Repositories& r) {
            return accepted(r.products.editProductType(QStringLiteral("t-1"), typeUpload()));
        }) << 200 << emptyObject << QByteArray("PUT /api/productType/t-1")
                                             << type << "accepted";
        QTest::newRow("variant type delete answered 201") << ProductCall([](Repositories& r) {
            return accepted(r.products.deleteProductType(QStringLiteral("t-1")));
        }) << 201 << emptyObject << QByteArray("DELETE /api/productType/t-1")
                                                          << QByteArray() << "NetworkExceptions(, 201)";
        QTest::newRow("units of the catalogue")
            << ProductCall([](Repositories& r) { return runTask(r.products.fetchMeasurements()).first().name; }) << 200
            << answerWith(boost::json::array{boost::json::object{{"id", "m-1"}, {"name", "kg"}}})
            << QByteArray("GET /api/measurement/get-by-business/biz%2F1") << QByteArray() << "kg";

        // The units tab's own repository.
        const ProductCall measureUnits = [](Repositories& r) {
            return count(runTask(r.units.getMeasureUnits(QStringLiteral("biz-1"))).size());
        };
        QTest::newRow("measure units") << measureUnits << 200
                                       << answerWith(
                                              boost::json::array{boost::json::object{{"id", "m-1"}, {"name", "kg"}}})
                                       << QByteArray("GET /api/measurement/get-by-business/biz-1") << QByteArray()
                                       << "1";
        QTest::newRow("measure units refused with a message")
            << measureUnits << 404 << QByteArray(R"({"message":"Topilmadi"})")
            << QByteArray("GET /api/measurement/get-by-business/biz-1") << QByteArray()
            << "Error fetching measure units holding NetworkExceptions(Topilmadi, 404)";
        QTest::newRow("measure units refused without a message")
            << measureUnits << 400 << QByteArray() << QByteArray("GET /api/measurement/get-by-business/biz-1")
            << QByteArray() << "Error fetching measure units holding NetworkExceptions(, 400)";
        QTest::newRow("unit with a parent and a value")
            << ProductCall([](Repositories& r) {
                   return yesNo(runTask(r.units.addMeasureUnit(QStringLiteral("biz-1"), QStringLiteral("kg"),
                                                               QStringLiteral("m-1"), 1000.0)));
               })
            << 200 << QByteArray(R"({"success":true})") << QByteArray("POST /api/measurement")
            << QByteArray(R"({"name":"kg","businessId":"biz-1","subMeasurement":"m-1","value":1000.0})") << "true";
        QTest::newRow("unit without a parent") << ProductCall([](Repositories& r) {
            return yesNo(runTask(
                r.units.addMeasureUnit(QStringLiteral("biz-1"), QStringLiteral("dona"), std::nullopt, std::nullopt)));
        }) << 200 << QByteArray(R"({"success":true})")
                                               << QByteArray("POST /api/measurement")
                                               << QByteArray(R"({"name":"dona","businessId":"biz-1"})") << "true";
        QTest::newRow("unit refused") << ProductCall([](Repositories& r) {
            return yesNo(runTask(
                r.units.addMeasureUnit(QStringLiteral("biz-1"), QStringLiteral("kg"), std::nullopt, std::nullopt)));
        }) << 409 << QByteArray(R"({"success":false,"message":"Nom band"})")
                                      << QByteArray("POST /api/measurement")
                                      << QByteArray(R"({"name":"kg","businessId":"biz-1"})")
                                      << "PlainException(Exception: Nom band)";
        QTest::newRow("unit changed")
            << ProductCall([](Repositories& r) {
                   return yesNo(runTask(r.units.updateMeasureUnit(QStringLiteral("biz-1"), QStringLiteral("m-2"),
                                                                  QStringLiteral("g"), QStringLiteral("m-1"), 0.001)));
               })
            << 200 << QByteArray(R"({"success":true})") << QByteArray("PUT /api/measurement/m-2")
            << QByteArray(R"({"name":"g","businessId":"biz-1","subMeasurement":"m-1","value":0.001})") << "true";
        QTest::newRow("unit delete that the server declines") << ProductCall([](Repositories& r) {
            return yesNo(runTask(r.units.deleteMeasureUnit(QStringLiteral("m-2"))));
        }) << 200 << QByteArray(R"({"success":false})") << QByteArray("DELETE /api/measurement/m-2")
                                                              << QByteArray() << "false";
        QTest::newRow("unit delete on a server error") << ProductCall([](Repositories& r) {
            return yesNo(runTask(r.units.deleteMeasureUnit(QStringLiteral("m-2"))));
        }) << 500 << QByteArray() << QByteArray("DELETE /api/measurement/m-2")
                                                       << QByteArray() << "NetworkExceptions(, 500)";
    }

    void requests() {
        QFETCH(ProductCall, call);
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, body);
        QFETCH(QString, result);

        m_fixture.answerAll(status, answer);
        Repositories repositories{*m_client, *m_products, *m_units};
        const QString reached = outcome([&] { return call(repositories); });
        if (result.endsWith(u'*'))
            QVERIFY2(reached.startsWith(result.chopped(1)), qPrintable(reached));
        else
            QCOMPARE(reached, result);
        QCOMPARE(m_fixture.server().requestCount(), 1);
        const RecordedRequest sent = m_fixture.server().lastRequest();
        QCOMPARE(requestLine(sent), request);
        QCOMPARE(sent.body, body);
    }

    // Offline, nothing is sent; a refused path segment fails the operation before it sends.
    void nothingSent_data() {
        QTest::addColumn<bool>("online");
        QTest::addColumn<ProductCall>("call");
        QTest::addColumn<QString>("result");

        QTest::newRow("offline list") << false << ProductCall([](Repositories& r) {
            return count(runTask(r.products.getBrands()).size());
        }) << "NoInternetConnection";
        QTest::newRow("offline product creation")
            << false << ProductCall([](Repositories& r) { return accepted(r.products.addProduct(productUpload())); })
            << "NoInternetConnection";
        QTest::newRow("offline product card") << false << ProductCall([](Repositories& r) {
            return runTask(r.products.getProductById(QStringLiteral("p-1"))).id;
        }) << "NoInternetConnection";
        QTest::newRow("offline product page") << false << ProductCall([](Repositories& r) {
            return QString::number(runTask(r.products.getProductsPageable({})).totalPages);
        }) << "NoInternetConnection";
        QTest::newRow("offline search") << false << ProductCall([](Repositories& r) {
            return count(runTask(r.products.searchProducts(QStringLiteral("b-1"))).size());
        }) << "NoInternetConnection";
        QTest::newRow("offline AI photos") << false << ProductCall([](Repositories& r) {
            return QString::fromUtf8(
                jsonText(runTask(r.products.generateProductOnlineImagesPreview(imagesRequest({})))));
        }) << "NoInternetConnection";
        QTest::newRow("offline dollar rate")
            << false << ProductCall([](Repositories& r) { return QString::number(runTask(r.products.getCurrency())); })
            << "NoInternetConnection";
        QTest::newRow("dot-dot variant type") << true << ProductCall([](Repositories& r) {
            return accepted(r.products.editProductType(QStringLiteral(".."), typeUpload()));
        }) << "EditBrandFailure holding InvalidPathSegment";
        QTest::newRow("dot category") << true << ProductCall([](Repositories& r) {
            return accepted(r.products.deleteCategory(QStringLiteral(".")));
        }) << "DeleteCategoryFailure holding InvalidPathSegment";
    }

    void nothingSent() {
        QFETCH(bool, online);
        QFETCH(ProductCall, call);
        QFETCH(QString, result);

        makeRepositories(m_fixture.settings(online));
        m_fixture.answerAll(200, answerWith(boost::json::array()));
        Repositories repositories{*m_client, *m_products, *m_units};
        QCOMPARE(outcome([&] { return call(repositories); }), result);
        QCOMPARE(m_fixture.server().requestCount(), 0);
    }

    // The requests sent without the probe go out even when it would answer false.
    void sentWithoutTheProbe_data() {
        QTest::addColumn<ProductCall>("call");
        QTest::addColumn<QString>("result");
        QTest::newRow("measure units") << ProductCall([](Repositories& r) {
            return count(runTask(r.units.getMeasureUnits(QStringLiteral("biz-1"))).size());
        }) << "0";
        QTest::newRow("stock per branch") << ProductCall([](Repositories& r) {
            return count(runTask(r.products.getProductAmountByBranches(QStringLiteral("p-1"))).size());
        }) << "0";
    }

    void sentWithoutTheProbe() {
        QFETCH(ProductCall, call);
        QFETCH(QString, result);
        makeRepositories(m_fixture.settings(false));
        m_fixture.answerAll(200, answerWith(boost::json::array()));
        Repositories repositories{*m_client, *m_products, *m_units};
        QCOMPARE(outcome([&] { return call(repositories); }), result);
        QCOMPARE(m_fixture.server().requestCount(), 1);
    }

    // The photo requests wait longer than the client's receive time-out.
    void aiPhotosOutwaitTheClientTimeout() {
        using namespace std::chrono_literals;
        ApiClientSettings settings = m_fixture.settings(true);
        settings.http.receiveTimeout = 300ms;
        makeRepositories(settings);
        FakeResponse slow =
            FakeResponse::json(200, answerWith(boost::json::object{{"imageIds", boost::json::array()}}));
        slow.withDelay(900ms);
        m_fixture.server().route("*", Match::Prefix, QStringLiteral("/"), slow);

        QCOMPARE(outcome([&] { return count(runTask(m_products->getBrands()).size()); }),
                 QStringLiteral("NetworkExceptions(Receive Timeout, none)"));
        QCOMPARE(outcome([&] {
                     return QString::fromUtf8(
                         jsonText(runTask(m_products->generateProductOnlineImagesPreview(imagesRequest({})))));
                 }),
                 QStringLiteral(R"({"imageIds":[]})"));
    }

private:
    void makeRepositories(ApiClientSettings settings) {
        m_units.reset();
        m_products.reset();
        m_client = std::make_unique<ApiClient>(m_fixture.storage(), std::move(settings));
        m_products = std::make_unique<ProductRepository>(*m_client);
        m_units = std::make_unique<UnitRepository>(*m_client);
    }

    RepositoryFixture m_fixture;
    std::unique_ptr<ApiClient> m_client;
    std::unique_ptr<ProductRepository> m_products;
    std::unique_ptr<UnitRepository> m_units;
};

KAVSAR_TEST_GUILESS_MAIN(TestProductRepository)
#include "test_product_repository.moc"

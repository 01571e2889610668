// Recipes, production runs and cost types, and the conversions that start an edit or a run.

#include "catalogue_testing.h"
#include "support/main/test_main.h"

#include "core/records/manufacturing/content_upload_model.h"
#include "core/records/manufacturing/cost_type_model.h"
#include "core/records/manufacturing/get_content_model.h"
#include "core/records/manufacturing/production_model.h"
#include "core/records/manufacturing/production_upload.h"
#include "core/records/manufacturing/single_content_model.h"
#include "core/records/manufacturing/single_content_model_new.h"
#include "core/records/manufacturing/single_production_model_new.h"

#include <QTest>

using namespace kavsar;
using namespace catalogue_testing;

namespace {

const QHash<QString, ReadWrite> kManufactureReaders = {
    {"ContentModel", readWrite<ContentModel>},
    {"ContentModelPageable", readWrite<ContentModelPageable>},
    {"SingleContentModel", readWrite<SingleContentModel>},
    {"ContentProductList", readWrite<ContentProductList>},
    {"CostGetDtoList", readWrite<CostGetDtoList>},
    {"ContentModelNew", readWrite<ContentModelNew>},
    {"BranchModelNew", readWrite<BranchModelNew>},
    {"ProductModelNew", readWrite<ProductModelNew>},
    {"ContentProductModelNew", readWrite<ContentProductModelNew>},
    {"CostGetDto", readWrite<CostGetDto>},
    {"ProductionModel", readWrite<ProductionModel>},
    {"ProductionModelPageable", readWrite<ProductionModelPageable>},
    {"SingleProductionModelNew", readWrite<SingleProductionModelNew>},
    {"ProductionModelNew", readWrite<ProductionModelNew>},
    {"CostTypeModel", readWrite<CostTypeModel>},
    {"GetLessProduct", readWrite<GetLessProduct>},
};

const QByteArray kEmptyBranch =
    R"({"id":"","name":"","latitude":0.0,"longitude":0.0,"checkInQrCode":"","checkOutQrCode":"",)"
    R"("phoneNumber":null,"secondPhoneNumber":null,"websiteUrl":null,"tradeSetting":null})";

const QByteArray kEmptyRecipe = R"({"id":"","createdAt":0,"branch":)" + kEmptyBranch +
                                R"(,"product":null,"productTypePrice":null,"quantity":0.0,"cost":0.0,)"
                                R"("costEachOne":false,"contentPrice":0.0,"totalPrice":0.0})";

const QByteArray kEmptyRun = R"({"id":"","createdAt":0,"branch":)" + kEmptyBranch +
                             R"(,"product":null,"productTypePrice":null,"date":0,"totalQuantity":0.0,)"
                             R"("taskPrice":0.0,"quantity":0.0,"invalid":0,"totalPrice":0.0,"contentPrice":0.0,)"
                             R"("cost":0.0,"costEachOne":false,"done":false,"description":"","status":""})";

const QByteArray kCompactProduct = R"({"id":"p1","name":"Non","barcode":"478","salePrice":3000})";

const QByteArray kCompactRecipe =
    R"({"id":"r1","branch":{"id":"br1","name":"Sex"},"product":)" + kCompactProduct +
    R"(,"quantity":5,"cost":100,"costEachOne":true,"contentPrice":2000,"totalPrice":2100,)"
    R"("mainMeasurementName":"dona","contentProducts":[)"
    R"({"id":"l1","product":{"id":"p2","name":"Un","barcode":"1","salePrice":10},"quantity":4,"totalPrice":10,)"
    R"("byProduct":false,"lossProduct":false,"measurementName":"kg","productWarehouseAmount":50},)"
    R"({"id":"l2","product":{"id":"p3","name":"Tuz","barcode":"2","salePrice":1},"quantity":0,)"
    R"("byProduct":true,"lossProduct":true}],)"
    R"("costGetDtoList":[{"costTypeId":"k1","costTypeName":"Gaz","sum":40.5},)"
    R"({"costTypeId":"k9","costTypeName":"Suv","sum":10}]})";

const QByteArray kCompactRun =
    R"({"id":"run1","branch":{"id":"br1","name":"Sex"},"productId":"p1","productName":"Non",)"
    R"("productBarcode":"478","date":1700000000000,"totalQuantity":5,"quantity":5,"invalid":0.5,)"
    R"("totalPrice":2100,"contentPrice":2000,"cost":100,"costEachOne":false,"done":true,)"
    R"("description":"","status":"DONE"})";

// The compact run without `key`, or with `key` set to `value`.
QByteArray compactRunWith(const QByteArray& key, const QByteArray& value = {}) {
    boost::json::object run = json(kCompactRun).as_object();
    if (value.isEmpty())
        run.erase(key.toStdString());
    else
        run[key.toStdString()] = json(value);
    return toolkit::json::toBytes(run);
}

QByteArray compactRecipeWith(const QByteArray& key, const QByteArray& value = {}) {
    boost::json::object recipe = json(kCompactRecipe).as_object();
    if (value.isEmpty())
        recipe.erase(key.toStdString());
    else
        recipe[key.toStdString()] = json(value);
    return toolkit::json::toBytes(recipe);
}

ProductInfo product(const QString& id, const QString& name, std::optional<QString> unit) {
    ProductInfo info;
    info.id = id;
    info.name = name;
    info.barcode = "code-" + id;
    info.buyPrice = 7.0;
    info.salePrice = 9.0;
    info.measurementName = std::move(unit);
    return info;
}

}  // namespace

class TestCatalogueManufacture : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsAndWritesBack_data();
    void readsAndWritesBack() { checkRoundTrip(kManufactureReaders); }
    void refusesMismatches_data();
    void refusesMismatches() { checkMismatch(kManufactureReaders); }

    void sendRecordsWriteTheirKeys();
    void ingredientVariantKeyOnlyWhenGiven();
    void sendRecordCopies();
    void costLineTakesTheFirstTypeWithItsId_data();
    void costLineTakesTheFirstTypeWithItsId();
    void recipeConvertsForEditing();
    void recipeWithoutProductCannotConvert();
    void runStartsFromRecipe();
    void runCopyKeepsStartingQuantityAndShift();
};

void TestCatalogueManufacture::readsAndWritesBack_data() {
    addRoundTripColumns();
    QTest::newRow("recipe: empty") << "ContentModel" << QByteArray("{}") << kEmptyRecipe;
    QTest::newRow("recipe: branch null, fractional createdAt")
        << "ContentModel" << QByteArray(R"({"branch":null,"createdAt":12.7})")
        << replaced(kEmptyRecipe, R"("createdAt":0)", R"("createdAt":12)");
    QTest::newRow("recipes: page") << "ContentModelPageable"
                                   << QByteArray(R"({"content":[{}],"totalPages":2,"totalElements":11.0,"size":10})")
                                   << QByteArray(R"({"content":[)" + kEmptyRecipe +
                                                 R"(],"totalPages":2,"totalElements":11,"size":10,"number":0})");
    QTest::newRow("full recipe: empty") << "SingleContentModel" << QByteArray("{}")
                                        << QByteArray(
                                               R"({"content":)" + kEmptyRecipe +
                                               R"(,"costGetDtoList":[],"contentProductList":[],"production":null})");
    QTest::newRow("full recipe: with its run")
        << "SingleContentModel" << QByteArray(R"({"production":{"status":"NEW"}})")
        << QByteArray(R"({"content":)" + kEmptyRecipe +
                      R"(,"costGetDtoList":[],"contentProductList":[],"production":)" +
                      replaced(kEmptyRun, R"("status":"")", R"("status":"NEW")") + "}");
    QTest::newRow("cost line: fractional sum is kept")
        << "CostGetDtoList" << QByteArray(R"({"costTypeId":"k1","sum":1500.75})")
        << QByteArray(R"({"costTypeId":"k1","costTypeName":"","sum":1500.75})");
    QTest::newRow("line: empty") << "ContentProductList" << QByteArray("{}")
                                 << QByteArray(R"({"id":"","createdAt":0,"content":)" + kEmptyRecipe +
                                               R"(,"product":null,"productTypePrice":null,"quantity":0.0,)"
                                               R"("totalPrice":0.0,"byProduct":false,"lossProduct":false,)"
                                               R"("productWarehouseAmount":0.0})");
    QTest::newRow("compact recipe: unit name not written")
        << "ContentModelNew" << kCompactRecipe
        << QByteArray(R"({"id":"r1","branch":{"id":"br1","name":"Sex"},"product":{"id":"p1","name":"Non",)"
                      R"("barcode":"478","salePrice":3000.0},"quantity":5.0,"cost":100.0,"costEachOne":true,)"
                      R"("contentPrice":2000.0,"totalPrice":2100.0,"contentProducts":[{"id":"l1","product":)"
                      R"({"id":"p2","name":"Un","barcode":"1","salePrice":10.0},"quantity":4.0,"totalPrice":10.0,)"
                      R"("byProduct":false,"lossProduct":false,"measurementName":"kg","productWarehouseAmount":50.0},)"
                      R"({"id":"l2","product":{"id":"p3","name":"Tuz","barcode":"2","salePrice":1.0},"quantity":0.0,)"
                      R"("totalPrice":0.0,"byProduct":true,"lossProduct":true,"measurementName":null,)"
                      R"("productWarehouseAmount":null}],"costGetDtoList":[{"costTypeId":"k1","costTypeName":"Gaz",)"
                      R"("sum":40.5},{"costTypeId":"k9","costTypeName":"Suv","sum":10.0}]})");
    QTest::newRow("compact recipe: no cost lines")
        << "ContentModelNew" << compactRecipeWith("costGetDtoList", "null")
        << replaced(
               toolkit::json::toBytes(ContentModelNew::fromJson(json(kCompactRecipe)).toJson()),
               R"([{"costTypeId":"k1","costTypeName":"Gaz","sum":40.5},{"costTypeId":"k9","costTypeName":"Suv","sum":10.0}])",
               "[]");
    QTest::newRow("compact product: total checked, not kept")
        << "ProductModelNew" << QByteArray(R"({"id":"p","name":"n","barcode":"b","salePrice":1,"totalPrice":9})")
        << QByteArray(R"({"id":"p","name":"n","barcode":"b","salePrice":1.0})");
    QTest::newRow("compact run")
        << "ProductionModelNew" << kCompactRun
        << QByteArray(R"({"id":"run1","branch":{"id":"br1","name":"Sex"},"productId":"p1","productName":"Non",)"
                      R"("productBarcode":"478","productTypePriceId":null,"date":1700000000000,"totalQuantity":5.0,)"
                      R"("quantity":5.0,"invalid":0.5,"totalPrice":2100.0,"contentPrice":2000.0,"cost":100.0,)"
                      R"("taskPrice":null,"costEachOne":false,"done":true,"description":"","status":"DONE"})");
    QTest::newRow("compact run holder: lists default")
        << "SingleProductionModelNew" << QByteArray(R"({"production":)" + kCompactRun + R"(,"costGetDtoList":null})")
        << QByteArray(R"({"production":)" + written(ProductionModelNew::fromJson(json(kCompactRun))) +
                      R"(,"costGetDtoList":[],"contentProductList":[]})");
    QTest::newRow("compact run holder: null lines")
        << "SingleProductionModelNew"
        << QByteArray(R"({"production":)" + kCompactRun + R"(,"costGetDtoList":null,"contentProductList":null})")
        << QByteArray(R"({"production":)" + written(ProductionModelNew::fromJson(json(kCompactRun))) +
                      R"(,"costGetDtoList":[],"contentProductList":[]})");
    QTest::newRow("run: empty") << "ProductionModel" << QByteArray("{}") << kEmptyRun;
    QTest::newRow("run: fractional whole numbers")
        << "ProductionModel" << QByteArray(R"({"invalid":2.9,"date":1700000000000.5})")
        << replaced(replaced(kEmptyRun, R"("invalid":0)", R"("invalid":2)"), R"("date":0)", R"("date":1700000000000)");
    QTest::newRow("runs: page") << "ProductionModelPageable"
                                << QByteArray(R"({"getAllProduction":[{}],"totalItems":1})")
                                << QByteArray(R"({"totalItems":1,"getAllProduction":[)" + kEmptyRun +
                                              R"(],"totalPages":0,"currentPage":0})");
    QTest::newRow("cost type: without id") << "GetLessProduct" << QByteArray(R"({"name":"Gaz"})")
                                           << QByteArray(R"({"id":null,"name":"Gaz","branchId":""})");
    QTest::newRow("cost types: page")
        << "CostTypeModel" << QByteArray(R"({"getLessProduct":[{"id":"k1","branchId":"br1"}],"totalItem":1.0})")
        << QByteArray(R"({"totalItem":1,"getLessProduct":[{"id":"k1","name":"","branchId":"br1"}],"totalPage":0,)"
                      R"("currentPage":0})");
}

void TestCatalogueManufacture::refusesMismatches_data() {
    addMismatchColumns();
    QTest::newRow("recipe: quantity as text") << "ContentModel" << QByteArray(R"({"quantity":"5"})") << "quantity"
                                              << "string";
    QTest::newRow("recipe: product as list") << "ContentModel" << QByteArray(R"({"product":[]})") << "product"
                                             << "array";
    QTest::newRow("recipes: content element")
        << "ContentModelPageable" << QByteArray(R"({"content":[{"id":1}]})") << "content[0].id"
        << "integer";
    QTest::newRow("full recipe: lines not a list")
        << "SingleContentModel" << QByteArray(R"({"contentProductList":{}})") << "contentProductList"
        << "object";
    QTest::newRow("full recipe: nested run")
        << "SingleContentModel" << QByteArray(R"({"production":{"done":"yes"}})") << "production.done"
        << "string";
    QTest::newRow("compact recipe: no lines")
        << "ContentModelNew" << compactRecipeWith("contentProducts") << "contentProducts"
        << "missing";
    QTest::newRow("compact recipe: null id") << "ContentModelNew" << compactRecipeWith("id", "null") << "id"
                                             << "null";
    QTest::newRow("compact recipe: flag as number")
        << "ContentModelNew" << compactRecipeWith("costEachOne", "1") << "costEachOne"
        << "integer";
    QTest::newRow("compact recipe: line without product")
        << "ContentModelNew"
        << compactRecipeWith("contentProducts", R"([{"id":"l","quantity":1,"byProduct":false,)"
                                                R"("lossProduct":false}])")
        << "contentProducts[0].product"
        << "missing";
    QTest::newRow("compact product: total as text")
        << "ProductModelNew" << QByteArray(R"({"id":"p","name":"n","barcode":"b","salePrice":1,"totalPrice":"9"})")
        << "totalPrice"
        << "string";
    QTest::newRow("compact cost: sum missing")
        << "CostGetDto" << QByteArray(R"({"costTypeId":"k","costTypeName":"n"})") << "sum"
        << "missing";
    QTest::newRow("compact run: no barcode")
        << "ProductionModelNew" << compactRunWith("productBarcode") << "productBarcode"
        << "missing";
    QTest::newRow("compact run: fractional date")
        << "ProductionModelNew" << compactRunWith("date", "1700000000000.5") << "date"
        << "decimal";
    QTest::newRow("compact run: whole decimal date") << "ProductionModelNew" << compactRunWith("date", "5.0") << "date"
                                                     << "decimal";
    QTest::newRow("compact run holder: no run") << "SingleProductionModelNew" << QByteArray("{}") << "production"
                                                << "missing";
    QTest::newRow("compact run holder: null run")
        << "SingleProductionModelNew" << QByteArray(R"({"production":null})") << "production"
        << "null";
    QTest::newRow("compact run holder: run looked at before the lists")
        << "SingleProductionModelNew" << QByteArray(R"({"costGetDtoList":{},"contentProductList":1})") << "production"
        << "missing";
    QTest::newRow("compact run holder: costs looked at before the lines")
        << "SingleProductionModelNew"
        << QByteArray(R"({"production":)" + kCompactRun + R"(,"costGetDtoList":{},"contentProductList":1})")
        << "costGetDtoList"
        << "object";
    QTest::newRow("compact run holder: lines not a list")
        << "SingleProductionModelNew" << QByteArray(R"({"production":)" + kCompactRun + R"(,"contentProductList":"l"})")
        << "contentProductList"
        << "string";
    QTest::newRow("compact run holder: cost line without a sum")
        << "SingleProductionModelNew"
        << QByteArray(R"({"production":)" + kCompactRun +
                      R"(,"costGetDtoList":[{"costTypeId":"k","costTypeName":"n"}]})")
        << "costGetDtoList[0].sum"
        << "missing";
    QTest::newRow("run: status as number") << "ProductionModel" << QByteArray(R"({"status":1})") << "status"
                                           << "integer";
    QTest::newRow("cost type: id as number") << "GetLessProduct" << QByteArray(R"({"id":7})") << "id"
                                             << "integer";
}

void TestCatalogueManufacture::sendRecordsWriteTheirKeys() {
    ContentUploadModel recipe;
    recipe.productName = "Non";
    recipe.contentProductDtoList = {ContentProductDtoList{}};
    recipe.costDtoList = {CostDtoList{"k1", 40.5, GetLessProduct{"k1", "Gaz", "br1"}}};
    QCOMPARE(written(recipe),
             QByteArray(R"({"branchId":"","contentPrice":0.0,"contentProductDtoList":[{"byProduct":false,)"
                        R"("productId":"","quantity":0.0,"totalPrice":0.0,"productWarehouseAmount":0.0}],"cost":0.0,)"
                        R"("salaryCost":0.0,"costDtoList":[{"costTypeId":"k1","sum":40.5}],"costEachOne":false,)"
                        R"("productId":"","productTypePriceId":"","quantity":0.0,"totalPrice":0.0})"));

    ProductionUploadModel run;
    run.notChangedTotalQuantity = 5.0;
    run.employeeDtoList = {ProductionEmployeeDto{"u1", 0.0, "Ali Valiyev"}, ProductionEmployeeDto{}};
    QCOMPARE(written(run),
             QByteArray(R"({"branchId":"","contentPrice":0.0,"contentProductDtoList":[],"cost":0.0,"costDtoList":[],)"
                        R"("costEachOne":false,"date":"","description":"","invalid":0,"lossContentProductDtoList":[],)"
                        R"("productId":"","productTypePriceId":"","selectedSmen":"","totalPrice":0.0,)"
                        R"("totalQuantity":0.0,"employeeDtoList":[{"userId":"u1","salary":0.0},)"
                        R"({"userId":null,"salary":0.0}]})"));

    ContentModelNew compact = ContentModelNew::fromJson(json(kCompactRecipe));
    QCOMPARE(compact.mainMeasurementName, std::optional<QString>("dona"));
    QCOMPARE(written(SingleContentModelNew{compact}), QByteArray(R"({"content":)" + written(compact) + "}"));
}

void TestCatalogueManufacture::ingredientVariantKeyOnlyWhenGiven() {
    ContentProductDtoList line;
    QVERIFY(!line.toJson().contains("productTypePriceId"));
    line.productTypePriceId = "";
    QCOMPARE(written(line), QByteArray(R"({"byProduct":false,"productId":"","quantity":0.0,"totalPrice":0.0,)"
                                       R"("productWarehouseAmount":0.0,"productTypePriceId":""})"));
}

void TestCatalogueManufacture::sendRecordCopies() {
    ContentProductDtoList line;
    line.productId = "p1";
    line.notChangedQuantity = 4.0;
    const ContentProductDtoList changed = line.copyWith({.byProduct = true, .quantity = 2.0});
    QVERIFY(changed.byProduct);
    QCOMPARE(changed.quantity, 2.0);
    QCOMPARE(changed.notChangedQuantity, 4.0);
    QCOMPARE(changed.productId, QString("p1"));

    const CostDtoList cost =
        CostDtoList{}.copyWith({.costTypeId = "k1", .lessProduct = GetLessProduct{"k1", "Gaz", ""}});
    QCOMPARE(cost.costTypeId, QString("k1"));
    QCOMPARE(cost.lessProduct->name, QString("Gaz"));
    QCOMPARE(cost.copyWith({.lessProduct = std::nullopt}).lessProduct, cost.lessProduct);

    ContentUploadModel recipe;
    recipe.productName = "Non";
    const ContentUploadModel copied = recipe.copyWith({.branchId = "br1", .quantity = 3.0});
    QCOMPARE(copied.branchId, QString("br1"));
    QCOMPARE(copied.productName, QString("Non"));

    const GetLessProduct type{"k1", "Gaz", "br1"};
    QCOMPARE(type.copyWith({.name = "Suv"}), (GetLessProduct{"k1", "Suv", "br1"}));
    QCOMPARE(GetLessProduct{}.copyWith({.branchId = "br2"}).id, std::nullopt);

    const ProductionEmployeeDto worker{"u1", 0.0, "Ali Valiyev"};
    QCOMPARE(worker.copyWith({.salary = 150000.0}), (ProductionEmployeeDto{"u1", 150000.0, "Ali Valiyev"}));
}

void TestCatalogueManufacture::recipeConvertsForEditing() {
    SingleContentModel recipe;
    recipe.content.product = product("p1", "Non", "dona");
    recipe.content.quantity = 5.0;
    recipe.content.cost = 100.0;
    recipe.content.costEachOne = true;
    recipe.content.contentPrice = 2000.0;
    recipe.content.totalPrice = 2100.0;

    ContentProductList byVariant;
    byVariant.productTypePrice = product("v1", "Un oliy", "kg");
    byVariant.quantity = 4.0;
    byVariant.totalPrice = 10.0;
    byVariant.lossProduct = true;
    byVariant.productWarehouseAmount = 50.0;
    ContentProductList productWithoutUnit;
    productWithoutUnit.product = product("p2", "Tuz", std::nullopt);
    productWithoutUnit.productTypePrice = product("v2", "Tuz mayda", "g");
    productWithoutUnit.byProduct = true;
    ContentProductList noUnitAnywhere;
    noUnitAnywhere.product = product("p3", "Suv", std::nullopt);
    recipe.contentProductList = {byVariant, productWithoutUnit, noUnitAnywhere};
    recipe.costGetDtoList = {CostGetDtoList{"k1", "Gaz", 1500}, CostGetDtoList{"k9", "Suv", 10}};

    const QList<GetLessProduct> costTypes = {GetLessProduct{"k0", "Svet", "br1"}, GetLessProduct{"k1", "Gaz", "br1"},
                                             GetLessProduct{"k1", "Gaz 2", "br1"}};
    const ContentUploadModel upload = ParseToUpload::getContentUploadModel(recipe, costTypes);
    QCOMPARE(upload.productName, QString("Non"));
    QCOMPARE(upload.productId, QString("p1"));
    QCOMPARE(upload.productTypePriceId, QString());
    QCOMPARE(upload.branchId, QString());
    QCOMPARE(upload.salaryCost, 0.0);
    QCOMPARE(upload.quantity, 5.0);
    QVERIFY(upload.costEachOne);
    QCOMPARE(upload.totalPrice, 2100.0);

    QCOMPARE(upload.contentProductDtoList.size(), 3);
    const ContentProductDtoList& first = upload.contentProductDtoList[0];
    QCOMPARE(first.productId, QString());
    QCOMPARE(first.productTypePriceId, std::optional<QString>("v1"));
    QCOMPARE(first.productName, QString("Un oliy"));
    QCOMPARE(first.barcode, QString("code-v1"));
    QCOMPARE(first.price, 7.0);
    QCOMPARE(first.salePrice, 9.0);
    QCOMPARE(first.measurementName, QString("kg"));
    QCOMPARE(first.productWarehouseAmount, 0.0);
    QCOMPARE(first.notChangedQuantity, 0.0);
    QCOMPARE(first.quantity, 4.0);
    const ContentProductDtoList& second = upload.contentProductDtoList[1];
    QCOMPARE(second.productId, QString("p2"));
    QCOMPARE(second.productName, QString("Tuz"));
    QCOMPARE(second.measurementName, QString("g"));
    QVERIFY(second.byProduct);
    QCOMPARE(upload.contentProductDtoList[2].measurementName, QString());
    QCOMPARE(upload.contentProductDtoList[2].productTypePriceId, std::optional<QString>(""));

    QCOMPARE(upload.costDtoList.size(), 2);
    QCOMPARE(upload.costDtoList[0].sum, 1500.0);
    QCOMPARE(upload.costDtoList[0].lessProduct, std::optional<GetLessProduct>(costTypes[1]));
    QCOMPARE(upload.costDtoList[1].costTypeId, QString("k9"));
    QCOMPARE(upload.costDtoList[1].sum, 10.0);
    QCOMPARE(upload.costDtoList[1].lessProduct, std::nullopt);

    // A sum of 1500.75 in the full form keeps its decimals.
    const SingleContentModel read = SingleContentModel::fromJson(json(
        R"({"content":{"productTypePrice":{"id":"v1","name":"Un"}},"costGetDtoList":[{"costTypeId":"k","sum":1500.75}]})"));
    const ContentUploadModel fromVariant = ParseToUpload::getContentUploadModel(read, {});
    QCOMPARE(fromVariant.productName, QString("Un"));
    QCOMPARE(fromVariant.productTypePriceId, QString("v1"));
    QCOMPARE(fromVariant.costDtoList[0].sum, 1500.75);
}

void TestCatalogueManufacture::costLineTakesTheFirstTypeWithItsId_data() {
    QTest::addColumn<QString>("costTypeId");
    QTest::addColumn<int>("typeAt");  // -1 for none
    QTest::newRow("first of two with the id") << "k1" << 1;
    QTest::newRow("the only one with the id") << "k0" << 0;
    QTest::newRow("none with the id") << "k9" << -1;
    QTest::newRow("no id") << "" << -1;
}

void TestCatalogueManufacture::costLineTakesTheFirstTypeWithItsId() {
    QFETCH(QString, costTypeId);
    QFETCH(int, typeAt);
    const QList<GetLessProduct> types = {GetLessProduct{"k0", "Svet", "br1"}, GetLessProduct{"k1", "Gaz", "br1"},
                                         GetLessProduct{"k1", "Gaz 2", "br2"}};
    const CostDtoList line = costLineFor(costTypeId, 1500.75, types);
    QCOMPARE(line.costTypeId, costTypeId);
    QCOMPARE(line.sum, 1500.75);
    QCOMPARE(line.lessProduct, typeAt < 0 ? std::nullopt : std::optional<GetLessProduct>(types[typeAt]));
    QCOMPARE(costLineFor(costTypeId, 0.0, {}).lessProduct, std::nullopt);
}

void TestCatalogueManufacture::recipeWithoutProductCannotConvert() {
    const SingleContentModel empty = SingleContentModel::fromJson(json("{}"));
    QVERIFY_THROWS_EXCEPTION(RecipeWithoutProductError, ParseToUpload::getContentUploadModel(empty, {}));
    SingleContentModel lineWithoutProduct;
    lineWithoutProduct.content.product = product("p1", "Non", "dona");
    lineWithoutProduct.contentProductList = {ContentProductList{}};
    QVERIFY_THROWS_EXCEPTION(RecipeWithoutProductError, ParseToUpload::getContentUploadModel(lineWithoutProduct, {}));
}

void TestCatalogueManufacture::runStartsFromRecipe() {
    const SingleContentModelNew recipe{ContentModelNew::fromJson(json(kCompactRecipe))};
    const QList<GetLessProduct> types = {GetLessProduct{"k1", "Gaz", "br1"}};
    const QDateTime now(QDate(2026, 3, 5), QTime(9, 7, 45, 123), Qt::LocalTime);
    const ProductionUploadModel run = ParseToProductionUpload::getProductionUploadModel(recipe, types, now);

    QCOMPARE(run.branchId, QString("br1"));
    QCOMPARE(run.productId, QString("p1"));
    QCOMPARE(run.productTypePriceId, QString());
    QCOMPARE(run.totalQuantity, 5.0);
    QCOMPARE(run.notChangedTotalQuantity, 5.0);
    QCOMPARE(run.contentPrice, 2000.0);
    QCOMPARE(run.totalPrice, 2100.0);
    QCOMPARE(run.cost, 100.0);
    QVERIFY(run.costEachOne);
    QCOMPARE(run.date, QString("2026-03-05T09:07:45.123"));
    QCOMPARE(run.description, QString());
    QCOMPARE(run.selectedSmen, QString());
    QCOMPARE(run.invalid, qint64(0));
    QVERIFY(run.lossContentProductDtoList.isEmpty());
    QVERIFY(run.employeeDtoList.isEmpty());

    QCOMPARE(run.contentProductDtoList.size(), 2);
    const ContentProductDtoList& flour = run.contentProductDtoList[0];
    QCOMPARE(flour.productId, QString("p2"));
    QCOMPARE(flour.productName, QString("Un"));
    QCOMPARE(flour.barcode, QString("1"));
    QCOMPARE(flour.salePrice, 10.0);
    QCOMPARE(flour.quantity, 4.0);
    QCOMPARE(flour.notChangedQuantity, 4.0);
    QCOMPARE(flour.price, 2.5);
    QCOMPARE(flour.measurementName, QString("kg"));
    QCOMPARE(flour.productWarehouseAmount, 50.0);
    QCOMPARE(flour.productTypePriceId, std::optional<QString>(""));
    const ContentProductDtoList& salt = run.contentProductDtoList[1];
    QCOMPARE(salt.price, 0.0);
    QCOMPARE(salt.measurementName, QString());
    QCOMPARE(salt.productWarehouseAmount, 0.0);
    QVERIFY(salt.byProduct);

    QCOMPARE(run.costDtoList.size(), 2);
    QCOMPARE(run.costDtoList[0].lessProduct, std::optional<GetLessProduct>(types[0]));
    QCOMPARE(run.costDtoList[0].sum, 40.5);
    QCOMPARE(run.costDtoList[1].lessProduct, std::nullopt);
    QCOMPARE(written(run.costDtoList[1]), QByteArray(R"({"costTypeId":"k9","sum":10.0})"));
}

void TestCatalogueManufacture::runCopyKeepsStartingQuantityAndShift() {
    const SingleContentModelNew recipe{ContentModelNew::fromJson(json(kCompactRecipe))};
    const ProductionUploadModel run = ParseToProductionUpload::getProductionUploadModel(recipe, {});
    const ProductionUploadModel shift = run.copyWith({.selectedSmen = "DEN"});
    const ProductionUploadModel more = shift.copyWith({.selectedSmen = std::nullopt, .totalQuantity = 8.0});
    QCOMPARE(more.selectedSmen, QString("DEN"));
    QCOMPARE(more.totalQuantity, 8.0);
    QCOMPARE(more.notChangedTotalQuantity, 5.0);
    QVERIFY(!more.toJson().contains("notChangedTotalQuantity"));
    QVERIFY(more.costEachOne);
}

KAVSAR_TEST_GUILESS_MAIN(TestCatalogueManufacture)
#include "test_catalogue_manufacture.moc"

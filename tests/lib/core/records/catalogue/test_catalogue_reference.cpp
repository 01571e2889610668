// The reference data products point to: variant types, categories, brands and units, and
// the records that create or change them.

#include "catalogue_testing.h"
#include "support/main/test_main.h"

#include "core/records/brand/brand_model.h"
#include "core/records/brand/upload_brand_model.h"
#include "core/records/category/category_model.h"
#include "core/records/category/upload_category_model.h"
#include "core/records/measurement/measurement_model.h"
#include "core/records/products/product_type_model.h"
#include "core/records/web_category/web_category_model.h"

#include <QTest>

using namespace kavsar;
using namespace catalogue_testing;

namespace {

const QHash<QString, ReadWrite> kReferenceReaders = {
    {"ProductTypeModel", readWrite<ProductTypeModel>}, {"ProductType", readWrite<ProductType>},
    {"CategoryModel", readWrite<CategoryModel>},       {"BrandModel", readWrite<BrandModel>},
    {"MeasurementModel", readWrite<MeasurementModel>}, {"WebCategoryModel", readWrite<WebCategoryModel>},
};

}  // namespace

class TestCatalogueReference : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsAndWritesBack_data();
    void readsAndWritesBack() { checkRoundTrip(kReferenceReaders); }
    void refusesMismatches_data();
    void refusesMismatches() { checkMismatch(kReferenceReaders); }

    void unitChainComparesByValue();
    void sendRecordsWriteEveryKey();
    void categoryCopyKeepsTheIdentifier();
    void brandAndTypeCopies();
};

void TestCatalogueReference::readsAndWritesBack_data() {
    addRoundTripColumns();
    QTest::newRow("online category: with a sub-category")
        << "WebCategoryModel"
        << QByteArray(R"({"subCategories":[{"name":"Sok","id":"s1","bannerImage":"f1"}],"featured":true,)"
                      R"("name":"Ichimlik","id":"w1","description":null})")
        << QByteArray(R"({"id":"w1","name":"Ichimlik","bannerImage":null,"thumbnailImage":null,"description":null,)"
                      R"("featured":true,"subCategories":[{"id":"s1","name":"Sok","bannerImage":"f1",)"
                      R"("thumbnailImage":null,"description":null}]})");
    QTest::newRow("type: without values")
        << "ProductTypeModel" << QByteArray(R"({"productTypeId":"t1","name":"Rang"})")
        << QByteArray(R"({"productTypeId":"t1","name":"Rang","businessId":"","values":[]})");
    QTest::newRow("type: with values")
        << "ProductTypeModel"
        << QByteArray(R"({"values":[{"id":"v1","name":"Qizil"},{"name":null}],"businessId":"b1"})")
        << QByteArray(R"({"productTypeId":"","name":"","businessId":"b1","values":[{"id":"v1","name":"Qizil"},)"
                      R"({"id":"","name":""}]})");
    QTest::newRow("type value: empty") << "ProductType" << QByteArray("{}") << QByteArray(R"({"id":"","name":""})");
    QTest::newRow("category: empty") << "CategoryModel" << QByteArray("{}")
                                     << QByteArray(R"({"id":"","name":"","description":"","parentCategoryName":""})");
    QTest::newRow("category: filled")
        << "CategoryModel" << QByteArray(R"({"parentCategoryName":"Oziq","id":"c2","name":"Sut","extra":1})")
        << QByteArray(R"({"id":"c2","name":"Sut","description":"","parentCategoryName":"Oziq"})");
    QTest::newRow("brand: null name") << "BrandModel" << QByteArray(R"({"id":"b1","name":null})")
                                      << QByteArray(R"({"id":"b1","name":""})");
    QTest::newRow("unit: without parent")
        << "MeasurementModel" << QByteArray(R"({"id":"m1","name":"kg","value":1})")
        << QByteArray(R"({"id":"m1","createdAt":0,"updateAt":0,"name":"kg","subMeasurement":null,"value":1.0})");
    QTest::newRow("unit: null parent")
        << "MeasurementModel" << QByteArray(R"({"subMeasurement":null,"createdAt":1700000000000.9})")
        << QByteArray(
               R"({"id":"","createdAt":1700000000000,"updateAt":0,"name":"","subMeasurement":null,"value":0.0})");
    QTest::newRow("unit: chain of parents")
        << "MeasurementModel"
        << QByteArray(R"({"id":"m3","name":"quti","value":12,"subMeasurement":{"id":"m2","name":"blok","value":10,)"
                      R"("subMeasurement":{"id":"m1","name":"dona"}}})")
        << QByteArray(R"({"id":"m3","createdAt":0,"updateAt":0,"name":"quti","subMeasurement":{"id":"m2",)"
                      R"("createdAt":0,"updateAt":0,"name":"blok","subMeasurement":{"id":"m1","createdAt":0,)"
                      R"("updateAt":0,"name":"dona","subMeasurement":null,"value":0.0},"value":10.0},"value":12.0})");
}

void TestCatalogueReference::refusesMismatches_data() {
    addMismatchColumns();
    QTest::newRow("online category: no id") << "WebCategoryModel" << QByteArray(R"({"name":"Ichimlik"})") << "id"
                                            << "null";
    QTest::newRow("online category: sub-category name as number")
        << "WebCategoryModel" << QByteArray(R"({"id":"w1","name":"Ichimlik","subCategories":[{"id":"s1","name":2}]})")
        << "subCategories[0].name"
        << "integer";
    QTest::newRow("online category: featured as text")
        << "WebCategoryModel" << QByteArray(R"({"id":"w1","name":"Ichimlik","featured":"true"})") << "featured"
        << "string";
    QTest::newRow("type: values not a list") << "ProductTypeModel" << QByteArray(R"({"values":{}})") << "values"
                                             << "object";
    QTest::newRow("type: value element not an object")
        << "ProductTypeModel" << QByteArray(R"({"values":["Qizil"]})") << "values[0]"
        << "string";
    QTest::newRow("type: value name as number")
        << "ProductTypeModel" << QByteArray(R"({"values":[{"name":1}]})") << "values[0].name"
        << "integer";
    QTest::newRow("category: name as number") << "CategoryModel" << QByteArray(R"({"name":5})") << "name"
                                              << "integer";
    QTest::newRow("brand: id as boolean") << "BrandModel" << QByteArray(R"({"id":true})") << "id"
                                          << "boolean";
    QTest::newRow("unit: createdAt as text")
        << "MeasurementModel" << QByteArray(R"({"createdAt":"1700000000000"})") << "createdAt"
        << "string";
    QTest::newRow("unit: parent as text")
        << "MeasurementModel" << QByteArray(R"({"subMeasurement":"m1"})") << "subMeasurement"
        << "string";
    QTest::newRow("unit: deep parent value")
        << "MeasurementModel" << QByteArray(R"({"subMeasurement":{"subMeasurement":{"value":"1"}}})")
        << "subMeasurement.subMeasurement.value"
        << "string";
}

void TestCatalogueReference::unitChainComparesByValue() {
    const QByteArray text = R"({"id":"m2","subMeasurement":{"id":"m1","name":"dona"}})";
    const MeasurementModel a = MeasurementModel::fromJson(json(text));
    const MeasurementModel b = MeasurementModel::fromJson(json(text));
    QCOMPARE(a, b);
    QVERIFY(a.subMeasurement);
    QCOMPARE(a.subMeasurement->name, QString("dona"));
    QVERIFY(a != MeasurementModel::fromJson(json(R"({"id":"m2","subMeasurement":{"id":"m1","name":"kg"}})")));
    QVERIFY(a != MeasurementModel::fromJson(json(R"({"id":"m2"})")));
    QCOMPARE(MeasurementModel(), MeasurementModel::fromJson(json("{}")));
}

void TestCatalogueReference::sendRecordsWriteEveryKey() {
    QCOMPARE(written(ProductTypeUpload{"b1", "Rang", {"Qizil", "Yashil"}}),
             QByteArray(R"({"businessId":"b1","name":"Rang","values":["Qizil","Yashil"]})"));
    QCOMPARE(written(ProductTypeUpload{}), QByteArray(R"({"businessId":"","name":"","values":[]})"));
    QCOMPARE(written(CategoryUploadModel{"b1", "", std::nullopt, "Sut", "", ""}),
             QByteArray(R"({"businessId":"b1","description":"","id":null,"name":"Sut","parentCategory":"",)"
                        R"("parentCategoryName":""})"));
    QCOMPARE(written(CategoryUploadModel{"b1", "d", "c7", "Sut", "c1", "Oziq"}),
             QByteArray(R"({"businessId":"b1","description":"d","id":"c7","name":"Sut","parentCategory":"c1",)"
                        R"("parentCategoryName":"Oziq"})"));
    QCOMPARE(written(BrandUploadModel{"b1", "Nestle"}), QByteArray(R"({"businessId":"b1","name":"Nestle"})"));
}

void TestCatalogueReference::categoryCopyKeepsTheIdentifier() {
    const CategoryUploadModel edited{"", "", "c7", "Sut", "", ""};
    const CategoryUploadModel sent = edited.copyWith({.businessId = "b1", .name = "Sut va qatiq"});
    QCOMPARE(sent.id, std::optional<QString>("c7"));
    QCOMPARE(sent.businessId, QString("b1"));
    QCOMPARE(sent.name, QString("Sut va qatiq"));
    const CategoryUploadModel fresh{};
    QCOMPARE(fresh.copyWith({.name = "Yangi"}).id, std::nullopt);
}

void TestCatalogueReference::brandAndTypeCopies() {
    const BrandUploadModel brand{"b1", "Nestle"};
    QCOMPARE(brand.copyWith({.name = "Danone"}), (BrandUploadModel{"b1", "Danone"}));
    QCOMPARE(brand.copyWith({.businessId = std::nullopt}), brand);
    const ProductTypeUpload type{"b1", "Rang", {"Qizil"}};
    QCOMPARE(type.copyWith({.values = QStringList{"Oq"}}), (ProductTypeUpload{"b1", "Rang", {"Oq"}}));
}

KAVSAR_TEST_GUILESS_MAIN(TestCatalogueReference)
#include "test_catalogue_reference.moc"

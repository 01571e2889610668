// The product records: upload and edit records, product info and image, the point-of-sale
// line, the catalogue's product page, and the product card's figures.

#include "catalogue_testing.h"
#include "support/main/test_main.h"

#include "core/records/image/image_model.h"
#include "core/records/json/nanstring_todouble.h"
#include "core/records/products/product_about.h"
#include "core/records/products/product_amount.h"
#include "core/records/products/product_edit.h"
#include "core/records/products/product_for_trade_model.h"
#include "core/records/products/product_info.h"
#include "core/records/products/product_model.h"
#include "core/records/products/product_pageable.h"
#include "core/records/products/product_upload_model.h"

#include <QTest>

using namespace kavsar;
using namespace catalogue_testing;

namespace {

const QHash<QString, ReadWrite> kProductReaders = {
    {"HalolNasiyaOption", readWrite<HalolNasiyaOption>},
    {"ProductEdit", readWrite<ProductEdit>},
    {"EditedProduct", readWrite<EditedProduct>},
    {"EditProductTypePriceGetDtoList", readWrite<EditProductTypePriceGetDtoList>},
    {"ComboGetDtoList", readWrite<ComboGetDtoList>},
    {"ContentProductTypePrice", readWrite<ContentProductTypePrice>},
    {"ProductInfo", readWrite<ProductInfo>},
    {"ImageModel", readWrite<ImageModel>},
    {"ProductForTradeModel", readWrite<ProductForTradeModel>},
    {"ProductModel", readWrite<ProductModel>},
    {"ProductPageable", readWrite<ProductPageable>},
    {"ProductAbout", readWrite<ProductAbout>},
    {"ProductPageDto", readWrite<ProductPageDto>},
    {"TypeList", readWrite<TypeList>},
    {"ProductAmountModel", readWrite<ProductAmountModel>},
    {"ProductAmountList", readWrite<ProductAmountList>},
};

// The written form of a record read from {}.
const QByteArray kEmptyEditedProduct =
    R"({"id":"","createdAt":0,"updateAt":0,"name":"","uniqueSku":"","salePrice":0.0,"salePriceDollar":0.0,)"
    R"("language":"","stockAmount":0.0,"inStock":false,"preorder":false,"length":0.0,"width":0.0,"height":0.0,)"
    R"("weight":0.0,"hsCode12":"","hsCode22":"","hsCode32":"","hsCode44":"","keyWord":"","briefDescription":"",)"
    R"("longDescription":"","agreementExportsId":"","agreementExportsPid":"","agreementLocalId":"",)"
    R"("agreementLocalPid":"","langGroup":"","shippingClass":"","attributes":"","soldIndividualy":false,)"
    R"("dueDate":0.0,"active":false,"profitPercent":0.0,"tax":0.0,"buyPrice":0.0,"grossPrice":0.0,)"
    R"("grossPriceDollar":0.0,"grossPriceMyControl":0.0,"buyPriceDollar":0.0,"buyDollar":false,)"
    R"("saleDollar":false,"grossDollar":false,"kpiPercent":false,"kpi":0.0,"expireDate":0,"barcode":"","minQuantity":0.0,"type":"",)"
    R"("brand":null,"category":null,"childCategory":null,)"
    R"("measurement":{"id":"","createdAt":0,"updateAt":0,"name":"","subMeasurement":null,"value":0.0},)"
    R"("photo":null,"onlinePhotos":[],"aiPrompt":"",)"
    R"("business":{"id":"","createdAt":0,"updateAt":0,"name":"","description":"","saleMinus":false,)"
    R"("delete":false,"cheapSellingPrice":false,"grossPriceControl":false,"editDays":0,"active":false},)"
    R"("branch":[],"warehouseCount":0.0,"quantity":0.0,"isGlobal":false,"onlineDiscountPercent":0.0,)"
    R"("halolNasiyaPrice":0.0,"halolNasiyaOptions":[],"onlineDeliveryTimeMinutes":1440,"cashbackType":"",)"
    R"("cashbackValue":0.0,"webCategoryId":null,"subWebCategoryId":null,"safetyStock":null,"leadTimeDays":null,)"
    R"("subscription":false,"rawMaterial":false,"finishedProduct":false})";

const QByteArray kEmptyProductInfo =
    R"({"id":"","createdAt":0,"updateAt":0,"name":"","salePrice":0.0,"salePriceDollar":0.0,"dueDate":0.0,)"
    R"("active":false,"profitPercent":0.0,"tax":0.0,"buyPrice":0.0,"grossPrice":0.0,"grossPriceDollar":0.0,)"
    R"("grossPriceMyControl":0.0,"buyPriceDollar":0.0,"buyDollar":false,"saleDollar":false,"kpiPercent":false,)"
    R"("kpi":0.0,"expireDate":0.0,"barcode":"","minQuantity":0.0,"type":"","brand":null,"category":null,)"
    R"("measurement":null,"photo":null,"branch":[],"warehouseCount":0.0,"quantity":0.0,"webCategoryId":"",)"
    R"("webSubCategoryId":""})";

const QByteArray kEmptyTradeLine =
    R"({"productId":"","productTypePriceId":"","type":"","name":"","barcode":"","buyPrice":0.0,"salePrice":0.0,)"
    R"("buyPriceDollar":0.0,"buyDollar":false,"salePriceDollar":0.0,"saleDollar":false,"grossPrice":0.0,)"
    R"("grossPriceDollar":0.0,"amount":0.0,"profitPercent":0.0,"measurementName":"","minQuantity":0.0,)"
    R"("photoId":"","categoryId":""})";

const QByteArray kEmptyProductModel =
    R"({"productId":"","productName":"","branch":[],"buyPrice":0.0,"salePrice":0.0,"measurementId":"",)"
    R"("barcode":"","photoId":"","amount":0.0,"brandName":"","minQuantity":0.0,"grossPriceControl":0.0,)"
    R"("expiredDate":0,"category":"","buyPriceDollar":0.0,"buyDollar":false,"salePriceDollar":0.0,)"
    R"("saleDollar":false,"grossPrice":0.0,"grossPriceDollar":0.0,"grossPricePermission":false,"kpi":0.0,)"
    R"("isGlobal":null})";

const QByteArray kZeroTotals =
    R"({"average":0.0,"day":0,"week":0,"month":0,"amount":0.0,"soldAmount":0.0,"purchaseAmount":0.0,)"
    R"("returnAmount":0.0,"revisionAmount":0.0,"buyPrice":0.0,"salePrice":0.0,"soldPrice":0.0,"profit":0.0})";

// A ProductModel written back with the given lenient "salePrice" and "expiredDate".
QByteArray productModelWith(const char* salePrice, const char* expiredDate) {
    QByteArray text = kEmptyProductModel;
    text.replace(R"("salePrice":0.0)", QByteArray(R"("salePrice":)") + salePrice);
    text.replace(R"("expiredDate":0)", QByteArray(R"("expiredDate":)") + expiredDate);
    return text;
}

}  // namespace

class TestCatalogueProducts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsAndWritesBack_data();
    void readsAndWritesBack() { checkRoundTrip(kProductReaders); }
    void refusesMismatches_data();
    void refusesMismatches() { checkMismatch(kProductReaders); }

    void uploadRecordWritesItsSixtyFiveKeys();
    void uploadRecordEqualityCoversUnwrittenFields();
    void uploadRecordCopyWith();
    void variantWritesThirteenKeys();
    void variantCopyKeepsItsIdentifier();
    void comboComponentWritesSixKeys();
    void productInfoMeasurementKeyDoesNotRoundTrip();
    void emptyProductInfoHasNoneWhereReadingGivesText();
    void tradeLineEquality();
    void totalsProfitThroughTheConverter();
    void totalsWithUnknownProfitEqualThemselves();
    void revisionDatesAreLocalDates();
    void revisionDatesOutOfRangeFail();
};

void TestCatalogueProducts::readsAndWritesBack_data() {
    addRoundTripColumns();

    // Product edit records.
    QTest::newRow("edit: empty object") << "ProductEdit" << QByteArray("{}")
                                        << QByteArray(R"({"product":)" + kEmptyEditedProduct +
                                                      R"(,"productTypePriceGetDtoList":[],"comboGetDtoList":[]})");
    QTest::newRow("edit: product null") << "ProductEdit" << QByteArray(R"({"product":null})")
                                        << QByteArray(R"({"product":)" + kEmptyEditedProduct +
                                                      R"(,"productTypePriceGetDtoList":[],"comboGetDtoList":[]})");
    QTest::newRow("edited: delivery time null gives a day")
        << "EditedProduct" << QByteArray(R"({"onlineDeliveryTimeMinutes":null})") << kEmptyEditedProduct;
    QByteArray zeroDelivery = kEmptyEditedProduct;
    zeroDelivery.replace(R"("onlineDeliveryTimeMinutes":1440)", R"("onlineDeliveryTimeMinutes":0)");
    QTest::newRow("edited: delivery time 0 stays 0")
        << "EditedProduct" << QByteArray(R"({"onlineDeliveryTimeMinutes":0})") << zeroDelivery;
    const QByteArray created = replaced(kEmptyEditedProduct, R"("createdAt":0)", R"("createdAt":1700000000123)");
    QTest::newRow("edited: fractional createdAt keeps its whole part")
        << "EditedProduct" << QByteArray(R"({"createdAt":1700000000123.75})") << created;
    QTest::newRow("edited: brand and measurement null")
        << "EditedProduct" << QByteArray(R"({"brand":null,"measurement":null,"business":null})") << kEmptyEditedProduct;
    QByteArray nested = kEmptyEditedProduct;
    nested.replace(R"("brand":null)", R"("brand":{"id":"b1","name":"Nestle"})");
    nested.replace(R"("photo":null,"onlinePhotos":[])",
                   R"("photo":{"id":"a1","createdAt":0,"updateAt":0,"fileOriginalName":"p.png","size":12,)"
                   R"("contentType":"image/png"},"onlinePhotos":[{"id":"a2","createdAt":0,"updateAt":0,)"
                   R"("fileOriginalName":"","size":0,"contentType":""}])");
    nested.replace(R"("halolNasiyaOptions":[])",
                   R"("halolNasiyaOptions":[{"downPaymentPercent":30.0,"termMonths":6,"price":120000.0}])");
    nested.replace(R"("webCategoryId":null)", R"("webCategoryId":"w1")");
    nested.replace(R"("cashbackType":"")", R"("cashbackType":"PERCENT")");
    QTest::newRow("edited: nested records, options and optional text")
        << "EditedProduct"
        << QByteArray(R"({"brand":{"id":"b1","name":"Nestle"},"photo":{"id":"a1","fileOriginalName":"p.png",)"
                      R"("size":12,"contentType":"image/png"},"onlinePhotos":[{"id":"a2"}],)"
                      R"("halolNasiyaOptions":[{"downPaymentPercent":30,"termMonths":6.0,"price":120000}],)"
                      R"("webCategoryId":"w1","cashbackType":"PERCENT"})")
        << nested;
    QTest::newRow("variant: every field")
        << "EditProductTypePriceGetDtoList"
        << QByteArray(R"({"productTypePriceId":"v1","productTypeId":"t1","productTypeValueNameId":"tv1",)"
                      R"("subProductTypeId":"","subProductTypeValueId":"","photoId":"a1","productTypeName":"Rang",)"
                      R"("productTypeValueName":"Qizil","subProductTypeName":"","subProductTypeValueName":"",)"
                      R"("barcode":"4780001","warehouseCount":3,"buyPrice":1000,"salePrice":1200.5,)"
                      R"("buyPriceDollar":0.08,"salePriceDollar":0.1,"grossPrice":1100,"grossPriceDollar":0.09,)"
                      R"("grossPriceControl":10,"profitPercent":20,"quantity":7})")
        << QByteArray(R"({"productTypePriceId":"v1","productTypeId":"t1","productTypeValueNameId":"tv1",)"
                      R"("subProductTypeId":"","subProductTypeValueId":"","photoId":"a1","productTypeName":"Rang",)"
                      R"("productTypeValueName":"Qizil","subProductTypeName":"","subProductTypeValueName":"",)"
                      R"("barcode":"4780001","warehouseCount":3.0,"buyPrice":1000.0,"salePrice":1200.5,)"
                      R"("buyPriceDollar":0.08,"salePriceDollar":0.1,"grossPrice":1100.0,"grossPriceDollar":0.09,)"
                      R"("grossPriceControl":10.0,"profitPercent":20.0,"quantity":7.0})");
    QTest::newRow("combo: variant without product")
        << "ComboGetDtoList"
        << QByteArray(R"({"comboId":"c1","contentProduct":null,)"
                      R"("contentProductTypePrice":{"id":"v1","name":"Qizil","buyPrice":5,"salePrice":6},"amount":2})")
        << QByteArray(R"({"comboId":"c1","contentProduct":null,)"
                      R"("contentProductTypePrice":{"id":"v1","name":"Qizil","buyPrice":5.0,"salePrice":6.0},)"
                      R"("amount":2.0,"buyPrice":0.0,"salePrice":0.0})");
    QTest::newRow("halol: empty object") << "HalolNasiyaOption" << QByteArray("{}")
                                         << QByteArray(R"({"downPaymentPercent":0.0,"termMonths":12,"price":0.0})");
    QTest::newRow("halol: whole decimal months")
        << "HalolNasiyaOption" << QByteArray(R"({"termMonths":6.0,"downPaymentPercent":25.5,"price":null})")
        << QByteArray(R"({"downPaymentPercent":25.5,"termMonths":6,"price":0.0})");
    QTest::newRow("halol: fractional months are cut")
        << "HalolNasiyaOption" << QByteArray(R"({"termMonths":9.9})")
        << QByteArray(R"({"downPaymentPercent":0.0,"termMonths":9,"price":0.0})");

    // Product info and image.
    QTest::newRow("info: empty object") << "ProductInfo" << QByteArray("{}") << kEmptyProductInfo;
    QByteArray measured = kEmptyProductInfo;
    measured.replace(R"("measurement":null)", R"("measurement":"kg")");
    QTest::newRow("info: unit name written as measurement")
        << "ProductInfo" << QByteArray(R"({"measurementName":"kg"})") << measured;
    QTest::newRow("info: photo null and branch empty")
        << "ProductInfo" << QByteArray(R"({"photo":null,"branch":[]})") << kEmptyProductInfo;
    QByteArray expiring = kEmptyProductInfo;
    expiring.replace(R"("expireDate":0.0)", R"("expireDate":1735689600000.0)");
    expiring.replace(R"("quantity":0.0)", R"("quantity":12.5)");
    QTest::newRow("info: whole expiry date reads as a decimal")
        << "ProductInfo" << QByteArray(R"({"expireDate":1735689600000,"quantity":12.5})") << expiring;
    QByteArray withBranch = kEmptyProductInfo;
    withBranch.replace(R"("branch":[])", R"("branch":[{"id":"br1","name":"Chilonzor","latitude":0.0,)"
                                         R"("longitude":0.0,"checkInQrCode":"","checkOutQrCode":"",)"
                                         R"("phoneNumber":null,"secondPhoneNumber":null,"websiteUrl":null,)"
                                         R"("tradeSetting":null}])");
    withBranch.replace(R"("category":null)",
                       R"("category":{"id":"c1","name":"Sut","description":"","parentCategoryName":""})");
    QTest::newRow("info: branches and category")
        << "ProductInfo"
        << QByteArray(R"({"branch":[{"id":"br1","name":"Chilonzor"}],"category":{"id":"c1","name":"Sut"}})")
        << withBranch;
    QTest::newRow("image: empty object")
        << "ImageModel" << QByteArray("{}")
        << QByteArray(R"({"id":"","createdAt":0,"updateAt":0,"fileOriginalName":"","size":0,"contentType":""})");
    QTest::newRow("image: decimal size keeps its whole part")
        << "ImageModel" << QByteArray(R"({"id":"a1","size":2048.9,"createdAt":5})")
        << QByteArray(R"({"id":"a1","createdAt":5,"updateAt":0,"fileOriginalName":"","size":2048,"contentType":""})");

    // The point-of-sale line.
    QTest::newRow("trade: empty object") << "ProductForTradeModel" << QByteArray("{}") << kEmptyTradeLine;
    QByteArray priced = kEmptyTradeLine;
    priced.replace(R"("salePrice":0.0)", R"("salePrice":12000.0)");
    priced.replace(R"("buyPrice":0.0)", R"("buyPrice":12000.5)");
    QTest::newRow("trade: whole and fractional prices")
        << "ProductForTradeModel" << QByteArray(R"({"salePrice":12000,"buyPrice":12000.5})") << priced;
    QTest::newRow("trade: null flag") << "ProductForTradeModel" << QByteArray(R"({"buyDollar":null,"photoId":null})")
                                      << kEmptyTradeLine;
    QByteArray codes = kEmptyTradeLine;
    codes.replace(R"("barcode":"")", R"("barcode":"4780001,4780002")");
    QTest::newRow("trade: several codes kept whole")
        << "ProductForTradeModel" << QByteArray(R"({"barcode":"4780001,4780002","unknown":[1,{"a":2}]})") << codes;

    // The catalogue's product page, whose numbers are lenient.
    QTest::newRow("model: empty object") << "ProductModel" << QByteArray("{}") << kEmptyProductModel;
    QTest::newRow("model: decimal comma text")
        << "ProductModel" << QByteArray(R"({"salePrice":"12,5"})") << productModelWith("12.5", "0");
    QTest::newRow("model: decimal point text")
        << "ProductModel" << QByteArray(R"({"salePrice":" 12.5 "})") << productModelWith("12.5", "0");
    QTest::newRow("model: whole number") << "ProductModel" << QByteArray(R"({"salePrice":12})")
                                         << productModelWith("12.0", "0");
    QTest::newRow("model: grouped thousands read as 0")
        << "ProductModel" << QByteArray(R"({"salePrice":"1,234.50"})") << productModelWith("0.0", "0");
    QTest::newRow("model: letters read as 0")
        << "ProductModel" << QByteArray(R"({"salePrice":"abc"})") << productModelWith("0.0", "0");
    QTest::newRow("model: true reads as 0")
        << "ProductModel" << QByteArray(R"({"salePrice":true})") << productModelWith("0.0", "0");
    QTest::newRow("model: nan text reads as 0")
        << "ProductModel" << QByteArray(R"({"salePrice":"NaN"})") << productModelWith("0.0", "0");
    QTest::newRow("model: amount null") << "ProductModel" << QByteArray(R"({"amount":null})") << kEmptyProductModel;
    QTest::newRow("model: date as digits") << "ProductModel" << QByteArray(R"({"expiredDate":"1735689600000"})")
                                           << productModelWith("0.0", "1735689600000");
    QTest::newRow("model: fractional date") << "ProductModel" << QByteArray(R"({"expiredDate":1735689600000.9})")
                                            << productModelWith("0.0", "1735689600000");
    QTest::newRow("model: date with a point")
        << "ProductModel" << QByteArray(R"({"expiredDate":"17.5"})") << productModelWith("0.0", "0");
    QTest::newRow("model: date with a comma")
        << "ProductModel" << QByteArray(R"({"expiredDate":"17,5"})") << productModelWith("0.0", "0");
    QTest::newRow("model: date beyond 64 bits")
        << "ProductModel" << QByteArray(R"({"expiredDate":1e30})") << productModelWith("0.0", "0");
    QByteArray global = kEmptyProductModel;
    global.replace(R"("isGlobal":null)", R"("isGlobal":false)");
    QTest::newRow("model: isGlobal false") << "ProductModel" << QByteArray(R"({"isGlobal":false})") << global;
    QTest::newRow("page: empty object") << "ProductPageable" << QByteArray("{}")
                                        << QByteArray(
                                               R"({"totalItems":0,"totalPages":0,"product_list":[],"currentPage":0})");
    QTest::newRow("page: fractional counters")
        << "ProductPageable" << QByteArray(R"({"totalItems":41.9,"totalPages":5,"currentPage":1,"product_list":[{}]})")
        << QByteArray(R"({"totalItems":41,"totalPages":5,"product_list":[)" + kEmptyProductModel +
                      R"(],"currentPage":1})");

    // The product card's figures.
    QTest::newRow("about: empty object") << "ProductAbout" << QByteArray("{}")
                                         << QByteArray(R"({"productPageDto":)" + kZeroTotals +
                                                       R"(,"typeList":[],"revisionDates":[]})");
    QTest::newRow("about: dates and a variant line")
        << "ProductAbout" << QByteArray(R"({"revisionDates":[1700000000000,0],"typeList":[{"id":"v1","profit":5}]})")
        << QByteArray(R"({"productPageDto":)" + kZeroTotals +
                      R"(,"typeList":[{"id":"v1","name":"","measurement":"","photo":"","price":0.0,"amount":0.0,)"
                      R"("soldAmount":0.0,"profit":5.0,"revisionAmount":0.0}],"revisionDates":[1700000000000,0]})");
    QTest::newRow("about: every member null")
        << "ProductAbout" << QByteArray(R"({"productPageDto":null,"typeList":null,"revisionDates":null})")
        << QByteArray(R"({"productPageDto":)" + kZeroTotals + R"(,"typeList":[],"revisionDates":[]})");
    QTest::newRow("totals: nulls, and a profit in text")
        << "ProductPageDto" << QByteArray(R"({"average":null,"day":null,"soldPrice":null,"profit":" 12.5 "})")
        << replaced(kZeroTotals, R"("profit":0.0)", R"("profit":12.5)");
    QTest::newRow("totals: profit as text that is no number")
        << "ProductPageDto" << QByteArray(R"({"profit":"-"})") << kZeroTotals;
    QTest::newRow("totals: whole numbers cut, return before revision")
        << "ProductPageDto" << QByteArray(R"({"week":6.9,"revisionAmount":2,"returnAmount":1,"profit":1500})")
        << QByteArray(R"({"average":0.0,"day":0,"week":6,"month":0,"amount":0.0,"soldAmount":0.0,)"
                      R"("purchaseAmount":0.0,"returnAmount":1.0,"revisionAmount":2.0,"buyPrice":0.0,)"
                      R"("salePrice":0.0,"soldPrice":0.0,"profit":1500.0})");
    QTest::newRow("movements: empty object")
        << "ProductAmountModel" << QByteArray("{}")
        << QByteArray(R"({"totalItem":0,"totalPage":0,"currentPage":0,"aboutDtoList":[]})");
    QTest::newRow("movement: without revision")
        << "ProductAmountList"
        << QByteArray(R"({"name":"Non","date":1700000000000,"description":"SOTILDI","amount":2})")
        << QByteArray(R"({"name":"Non","date":1700000000000,"description":"SOTILDI","measurement":"","amount":2.0,)"
                      R"("revision":false,"revisionAmount":0.0})");
}

void TestCatalogueProducts::refusesMismatches_data() {
    addMismatchColumns();
    QTest::newRow("halol: months as text") << "HalolNasiyaOption" << QByteArray(R"({"termMonths":"6"})") << "termMonths"
                                           << "string";
    QTest::newRow("edit: variant not an object")
        << "ProductEdit" << QByteArray(R"({"productTypePriceGetDtoList":[1]})") << "productTypePriceGetDtoList[0]"
        << "integer";
    QTest::newRow("edit: nested product field")
        << "ProductEdit" << QByteArray(R"({"product":{"brand":{"name":5}}})") << "product.brand.name"
        << "integer";
    QTest::newRow("edited: photos not a list")
        << "EditedProduct" << QByteArray(R"({"onlinePhotos":{}})") << "onlinePhotos"
        << "object";
    QTest::newRow("edited: flag as number") << "EditedProduct" << QByteArray(R"({"isGlobal":1})") << "isGlobal"
                                            << "integer";
    QTest::newRow("edited: date as text")
        << "EditedProduct" << QByteArray(R"({"expireDate":"2025-01-01"})") << "expireDate"
        << "string";
    QTest::newRow("edited: optional text as number")
        << "EditedProduct" << QByteArray(R"({"safetyStock":5})") << "safetyStock"
        << "integer";
    QTest::newRow("combo: component as text")
        << "ComboGetDtoList" << QByteArray(R"({"contentProduct":"p1"})") << "contentProduct"
        << "string";
    QTest::newRow("info: id as number") << "ProductInfo" << QByteArray(R"({"id":15})") << "id"
                                        << "integer";
    QTest::newRow("info: photo as list") << "ProductInfo" << QByteArray(R"({"photo":[]})") << "photo"
                                         << "array";
    QTest::newRow("info: branch element")
        << "ProductInfo" << QByteArray(R"({"branch":[{"name":true}]})") << "branch[0].name"
        << "boolean";
    QTest::newRow("image: size as text") << "ImageModel" << QByteArray(R"({"size":"12"})") << "size"
                                         << "string";
    QTest::newRow("trade: id as number") << "ProductForTradeModel" << QByteArray(R"({"productId":15})") << "productId"
                                         << "integer";
    QTest::newRow("trade: price as text")
        << "ProductForTradeModel" << QByteArray(R"({"salePrice":"12000"})") << "salePrice"
        << "string";
    QTest::newRow("trade: flag as number")
        << "ProductForTradeModel" << QByteArray(R"({"saleDollar":1})") << "saleDollar"
        << "integer";
    QTest::newRow("trade: not an object") << "ProductForTradeModel" << QByteArray("[]") << ""
                                          << "array";
    QTest::newRow("model: barcode as number") << "ProductModel" << QByteArray(R"({"barcode":4780001})") << "barcode"
                                              << "integer";
    QTest::newRow("model: flag as text") << "ProductModel" << QByteArray(R"({"buyDollar":"true"})") << "buyDollar"
                                         << "string";
    QTest::newRow("model: branch not a list") << "ProductModel" << QByteArray(R"({"branch":"b1"})") << "branch"
                                              << "string";
    QTest::newRow("page: counter as text") << "ProductPageable" << QByteArray(R"({"totalItems":"41"})") << "totalItems"
                                           << "string";
    QTest::newRow("page: product barcode as number")
        << "ProductPageable" << QByteArray(R"({"product_list":[{},{"barcode":1}]})") << "product_list[1].barcode"
        << "integer";
    QTest::newRow("page: product element not an object")
        << "ProductPageable" << QByteArray(R"({"product_list":["p"]})") << "product_list[0]"
        << "string";
    QTest::newRow("about: variant profit as text")
        << "ProductAbout" << QByteArray(R"({"typeList":[{"profit":"5"}]})") << "typeList[0].profit"
        << "string";
    QTest::newRow("about: fractional date")
        << "ProductAbout" << QByteArray(R"({"revisionDates":[1700000000000.5]})") << "revisionDates[0]"
        << "decimal";
    QTest::newRow("about: date as text") << "ProductAbout" << QByteArray(R"({"revisionDates":["2024-01-01"]})")
                                         << "revisionDates[0]"
                                         << "string";
    QTest::newRow("about: totals not an object")
        << "ProductAbout" << QByteArray(R"({"productPageDto":[]})") << "productPageDto"
        << "array";
    QTest::newRow("totals: count as text") << "ProductPageDto" << QByteArray(R"({"day":"3"})") << "day"
                                           << "string";
    QTest::newRow("totals: amount as flag") << "ProductPageDto" << QByteArray(R"({"amount":true})") << "amount"
                                            << "boolean";
    QTest::newRow("totals: a counter looked at before the profit")
        << "ProductPageDto" << QByteArray(R"({"profit":true,"month":"4"})") << "month"
        << "string";
    QTest::newRow("about: totals looked at before the lines")
        << "ProductAbout" << QByteArray(R"({"typeList":{},"productPageDto":{"week":"1"}})") << "productPageDto.week"
        << "string";
    QTest::newRow("about: lines looked at before the dates")
        << "ProductAbout" << QByteArray(R"({"revisionDates":1,"typeList":[1]})") << "typeList[0]"
        << "integer";
    QTest::newRow("about: lines not a list") << "ProductAbout" << QByteArray(R"({"typeList":{}})") << "typeList"
                                             << "object";
    QTest::newRow("movement: revision as text")
        << "ProductAmountList" << QByteArray(R"({"revision":"false"})") << "revision"
        << "string";
}

void TestCatalogueProducts::uploadRecordWritesItsSixtyFiveKeys() {
    const boost::json::object body = ProductUploadModel().toJson();
    QCOMPARE(body.size(), std::size_t(65));
    QCOMPARE(
        written(ProductUploadModel()),
        QByteArray(R"({"agreementExportsId":"","agreementExportsPid":"","agreementLocalId":"","agreementLocalPid":"",)"
                   R"("attributes":"","barcode":"","branchId":[],"branchStockAmounts":{},"brandId":"",)"
                   R"("briefDescription":"","businessId":"","buyDollar":false,"buyPrice":0.0,"categoryId":"",)"
                   R"("childCategoryId":"","webCategoryId":"","subWebCategoryId":"","dueDate":"","expireDate":"",)"
                   R"("global":false,"onlineDiscountPercent":0.0,"onlineDeliveryTimeMinutes":1440,"grossDollar":false,)"
                   R"("grossPrice":0.0,"grossPriceControl":0.0,"height":0.0,"hsCode12":"","hsCode22":"","hsCode32":"",)"
                   R"("hsCode44":"","inStock":false,"keyWord":"","kpi":0.0,"kpiPercent":false,"langGroup":"",)"
                   R"("language":"","length":0.0,"longDescription":"","measurementId":"","minQuantity":0.0,"name":"",)"
                   R"("photoId":"","onlinePhotoIds":[],"aiPrompt":"","preorder":false,"productTypeComboDtoList":[],)"
                   R"("productTypePricePostDtoList":[],"profitPercent":0.0,"saleDollar":false,"salePrice":0.0,)"
                   R"("shippingClass":"","soldIndividualy":false,"stockAmount":0.0,"subChildCategoryId":"","tax":0.0,)"
                   R"("type":"","uniqueSku":"","warehouseCount":0.0,"weight":0.0,"width":0.0,"cashbackType":"AMOUNT",)"
                   R"("cashbackValue":0.0,"subscription":false,"rawMaterial":false,"finishedProduct":false})"));
    for (const char* unwritten : {"halolNasiyaPrice", "halolNasiyaOptions", "referenceImageId"})
        QVERIFY2(!body.contains(unwritten), unwritten);

    ProductUploadModel filled;
    filled.branchId = {"br1", "br2"};
    filled.branchStockAmounts = {{"br1", 5.0}, {"br2", 2.5}};
    filled.onlinePhotoIds = {"a1"};
    filled.productTypeComboDtoList = {ProductTypeComboDtoList{2.0, 100.0, "c1", "p2", "", 150.0, "Non"}};
    const boost::json::object filledBody = filled.toJson();
    QCOMPARE(toolkit::json::toBytes(filledBody.at("branchStockAmounts")), QByteArray(R"({"br1":5.0,"br2":2.5})"));
    QCOMPARE(toolkit::json::toBytes(filledBody.at("branchId")), QByteArray(R"(["br1","br2"])"));
    QCOMPARE(toolkit::json::toBytes(filledBody.at("productTypeComboDtoList")),
             QByteArray(R"([{"amount":2.0,"buyPrice":100.0,"comboId":"c1","contentProductId":"p2",)"
                        R"("mainProductId":"","salePrice":150.0}])"));
}

void TestCatalogueProducts::uploadRecordEqualityCoversUnwrittenFields() {
    ProductUploadModel a;
    ProductUploadModel b;
    b.halolNasiyaOptions = {HalolNasiyaOption{30.0, 6, 120000.0}};
    QVERIFY(a != b);
    QCOMPARE(written(a), written(b));
    ProductUploadModel c;
    c.referenceImageId = "a9";
    QVERIFY(a != c);
    QCOMPARE(written(a), written(c));
}

void TestCatalogueProducts::uploadRecordCopyWith() {
    ProductUploadModel base;
    base.name = "Non";
    base.subscription = true;

    const ProductUploadModel priced = base.copyWith({.salePrice = 5000.0});
    QCOMPARE(priced.salePrice, 5000.0);
    ProductUploadModel expected = base;
    expected.salePrice = 5000.0;
    QCOMPARE(priced, expected);

    QCOMPARE(base.copyWith({}), base);
    QCOMPARE(base.copyWith({.name = std::nullopt}), base);

    const ProductUploadModel kinds = base.copyWith({.branchStockAmounts = QMap<QString, double>{{"br1", 3.0}},
                                                    .halolNasiyaOptions = QList<HalolNasiyaOption>{HalolNasiyaOption{}},
                                                    .rawMaterial = true});
    QCOMPARE(kinds.branchStockAmounts.value("br1"), 3.0);
    QCOMPARE(kinds.halolNasiyaOptions.size(), 1);
    QVERIFY(kinds.rawMaterial);
    QVERIFY(kinds.subscription);  // the editor, not the record, keeps the kinds consistent
    QCOMPARE(kinds.name, QString("Non"));
}

void TestCatalogueProducts::variantWritesThirteenKeys() {
    ProductTypePricePostDtoList variant;
    variant.productTypeId = "t1";
    variant.productTypeValueId = "tv1";
    variant.productTypeName = "Rang";
    variant.productTypeValueName = "Qizil";
    variant.saleDollar = true;
    QCOMPARE(written(variant),
             QByteArray(R"({"barcode":"","buyPrice":0.0,"grossPrice":0.0,"photoId":"","productTypePriceId":"",)"
                        R"("productTypeValueId":"tv1","subProductTypeValueId":null,"profitPercent":0.0,)"
                        R"("salePrice":0.0,"warehouseCount":0.0,"taxPrice":0.0,"productTypeValueName":"Qizil",)"
                        R"("update":false})"));
    variant.subProductTypeId = "t2";
    variant.subProductTypeValueId = "tv2";
    const boost::json::object body = variant.toJson();
    QCOMPARE(body.size(), std::size_t(13));
    QCOMPARE(toolkit::json::toBytes(body.at("subProductTypeValueId")), QByteArray(R"("tv2")"));
    QVERIFY(!body.contains("subProductTypeId"));
}

void TestCatalogueProducts::variantCopyKeepsItsIdentifier() {
    ProductTypePricePostDtoList stored;
    stored.productTypePriceId = "v1";
    stored.profitPercent = 20.0;
    stored.warehouseCount = 4.0;
    stored.subProductTypeValueId = "tv2";
    const ProductTypePricePostDtoList edited = stored.copyWith({.salePrice = 1500.0, .saleDollar = true});
    QCOMPARE(edited.productTypePriceId, QString("v1"));
    QCOMPARE(edited.profitPercent, 20.0);
    QCOMPARE(edited.warehouseCount, 4.0);
    QCOMPARE(edited.salePrice, 1500.0);
    QVERIFY(edited.saleDollar);
    // No argument clears the second type value.
    QCOMPARE(stored.copyWith({.subProductTypeValueId = std::nullopt}).subProductTypeValueId,
             std::optional<QString>("tv2"));
}

void TestCatalogueProducts::comboComponentWritesSixKeys() {
    const ProductTypeComboDtoList a{1.0, 2.0, "c1", "p1", "", 3.0, "Non"};
    ProductTypeComboDtoList b = a;
    b.productName = "Sut";
    QVERIFY(a != b);
    QCOMPARE(written(a), written(b));
    QCOMPARE(a.copyWith({.amount = 4.0}).amount, 4.0);
}

void TestCatalogueProducts::productInfoMeasurementKeyDoesNotRoundTrip() {
    const ProductInfo first = ProductInfo::fromJson(json(R"({"measurementName":"kg"})"));
    QCOMPARE(first.measurementName, std::optional<QString>("kg"));
    const ProductInfo again = ProductInfo::fromJson(json(written(first)));
    QCOMPARE(again.measurementName, std::nullopt);
    QCOMPARE(ProductInfo::fromJson(json("{}")).measurementName, std::nullopt);
}

void TestCatalogueProducts::emptyProductInfoHasNoneWhereReadingGivesText() {
    const ProductInfo empty;
    QCOMPARE(empty.webCategoryId, std::nullopt);
    QCOMPARE(empty.webSubCategoryId, std::nullopt);
    const ProductInfo read = ProductInfo::fromJson(json("{}"));
    QCOMPARE(read.webCategoryId, std::optional<QString>(""));
    QVERIFY(read != empty);
    QCOMPARE(written(empty), QByteArray(kEmptyProductInfo)
                                 .replace(R"("webCategoryId":"","webSubCategoryId":"")",
                                          R"("webCategoryId":null,"webSubCategoryId":null)"));
}

void TestCatalogueProducts::tradeLineEquality() {
    const QByteArray line = R"({"productId":"p1","name":"Non","salePrice":3000,"minQuantity":2})";
    QCOMPARE(ProductForTradeModel::fromJson(json(line)), ProductForTradeModel::fromJson(json(line)));
    QVERIFY(
        ProductForTradeModel::fromJson(json(line)) !=
        ProductForTradeModel::fromJson(json(R"({"productId":"p1","name":"Non","salePrice":3000,"minQuantity":3})")));
}

void TestCatalogueProducts::totalsProfitThroughTheConverter() {
    QCOMPARE(ProductPageDto::fromJson(json(R"({"profit":"NaN"})")).profit, 0.0);
    QCOMPARE(ProductPageDto::fromJson(json(R"({"profit":1500})")).profit, 1500.0);
    QCOMPARE(ProductPageDto::fromJson(json(R"({"profit":null})")).profit, 0.0);
    try {
        ProductPageDto::fromJson(json(R"({"profit":true})"));
        QFAIL("a boolean profit was read");
    } catch (const JsonFormatError& error) {
        QCOMPARE(QString::fromUtf8(error.what()), QString("Invalid input for true"));
    }
}

// Totals with an unknown profit equal themselves and can be written and read back the same.
void TestCatalogueProducts::totalsWithUnknownProfitEqualThemselves() {
    const ProductPageDto totals = ProductPageDto::fromJson(json(R"({"profit":"NaN"})"));
    QCOMPARE(totals, ProductPageDto::fromJson(json(R"({"profit":"NaN"})")));
    const std::string text = toolkit::json::toText(totals.toJson());
    QVERIFY(text.ends_with(R"("profit":0.0})"));
    QCOMPARE(ProductPageDto::fromJson(json(QByteArray::fromStdString(text))), totals);
}

void TestCatalogueProducts::revisionDatesAreLocalDates() {
    const ProductAbout about = ProductAbout::fromJson(json(R"({"revisionDates":[1700000000000,86400000]})"));
    QCOMPARE(about.revisionDates.size(), 2);
    QCOMPARE(about.revisionDates[0], QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::LocalTime));
    QCOMPARE(about.revisionDates[0].timeSpec(), Qt::LocalTime);
    QCOMPARE(about.revisionDates[1].toMSecsSinceEpoch(), qint64(86400000));
}

void TestCatalogueProducts::revisionDatesOutOfRangeFail() {
    QVERIFY(typeError(readWrite<ProductAbout>, R"({"revisionDates":[8640000000000000]})") == std::nullopt);
    const auto error = typeError(readWrite<ProductAbout>, R"({"revisionDates":[0,8640000000000001]})");
    QVERIFY(error);
    QCOMPARE(QString::fromStdString(error->key()), QString("revisionDates[1]"));
}

KAVSAR_TEST_GUILESS_MAIN(TestCatalogueProducts)
#include "test_catalogue_products.moc"

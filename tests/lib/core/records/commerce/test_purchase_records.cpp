// Purchases to send and as stored with their conversion back, suppliers, expenses and cars.

#include "core/records/car/car_model.h"
#include "core/records/expenses/outlay_model.h"
#include "core/records/expenses/outlay_upload_model.h"
#include "core/records/payment/payment_status_model.h"
#include "core/records/purchase/purchase_model.h"
#include "core/records/purchase/purchase_upload_model.h"
#include "core/records/purchase/purchase_view_model.h"
#include "core/records/purchase/single_purchase_model.h"
#include "core/records/purchase/supplier_model.h"
#include "record_test_support.h"
#include "support/main/test_main.h"

#include <QTest>

using namespace kavsar;
using namespace records_test;
using toolkit::json::JsonTypeError;

namespace {

const QHash<QString, RoundTrip>& purchaseRoundTrips() {
    static const QHash<QString, RoundTrip> table{
        {"PurchaseUploadModel", roundTripOf<PurchaseUploadModel>()},
        {"PurchaseProductsDto", roundTripOf<PurchaseProductsDto>()},
        {"PurchaseOutlayDto", roundTripOf<PurchaseOutlayDto>()},
        {"PurchaseModel", roundTripOf<PurchaseModel>()},
        {"PurchaseModelPageable", roundTripOf<PurchaseModelPageable>()},
        {"PurchaseViewModel", roundTripOf<PurchaseViewModel>()},
        {"SinglePurchaseModel", roundTripOf<SinglePurchaseModel>()},
        {"SupplierModel", roundTripOf<SupplierModel>()},
        {"OutlayModel", roundTripOf<OutlayModel>()},
        {"OutlayCategoryModel", roundTripOf<OutlayCategoryModel>()},
        {"Spender", roundTripOf<Spender>()},
        {"SellerModel", roundTripOf<SellerModel>()},
        {"Product", roundTripOf<Product>()},
        {"PaymentStatusModel", roundTripOf<PaymentStatusModel>()},
        {"PayMethodModel", roundTripOf<PayMethodModel>()},
        {"CarModel", roundTripOf<CarModel>()},
    };
    return table;
}

constexpr std::string_view kPurchase = R"({"branchId":"b1","date":1709629665000,"debtSum":500000.0,
    "paidSumDollar":0.0,"deliveryPrice":50000.0,"description":"bozordan","paidSum":1000000.0,"paymentMethodId":"pm2",
    "paymentStatusId":"ps2",
    "purchaseProductsDto":[{"buyPrice":12000.0,"buyPriceDollar":0.0,"salePriceDollar":0.0,"salePrice":15000.0,
      "basePrice":11500.0,"delete":false,"productId":"p1","productTypePriceId":null,"purchaseProductId":null,
      "purchasedQuantity":100.0,"totalSum":1200000.0,"outlayAmount":50000.0,"expirationDate":1735689600000,
      "isBuyPriceDollar":false,"isSalePriceDollar":false,"productName":"Un","barcode":"4780001",
      "measurementName":"kg","amount":20.0}],
    "purchaseOutlayDtoList":[{"businessId":"biz","categoryId":"oc1","categoryName":"Yetkazish","id":"o1",
      "purchaseId":"","totalPrice":50000.0,"isDollar":false,"payMethodId":null}],
    "paymentPurchaseDtoList":[{"isDollar":false,"paidSum":1000000.0,"paidSumDollar":0.0,"paymentMethodId":"pm2",
      "purchaseId":""}],
    "purchaseStatusId":"st1","seller":"u1","supplerId":"s1","totalSum":1500000.0,"id":null})";

constexpr std::string_view kStoredPurchase = R"({"id":"pu1","createdAt":1709629665000,
    "supplier":{"id":"s1","createdAt":1,"name":"Ulgurji","phoneNumber":"+998","telegram":"","juridical":true,
      "inn":"301234567","debt":-200000.0},
    "seller":{"id":"u1","username":"aziz"},"purchaseStatus":{"id":"st1","status":"KELDI"},
    "paymentStatus":{"id":"ps2","status":"QISMAN_TOLANGAN"},"paymentMethod":{"id":"pm2","type":"NAQD"},
    "branch":{"id":"b1","name":"Chilonzor","latitude":0.0,"longitude":0.0,"checkInQrCode":"","checkOutQrCode":"",
      "phoneNumber":null,"secondPhoneNumber":null,"websiteUrl":null,"tradeSetting":null},
    "date":1709629665000,"description":"","invoice":"INV-7","deliveryPrice":0.0,"totalSum":1500000.0,
    "paidSum":1000000.0,"debtSum":500000.0,"editable":true})";

constexpr std::string_view kExpense = R"({"id":"e1","createdAt":1709629665000,"updateAt":1709629665000,
    "totalSum":250000.0,
    "branch":{"id":"b1","name":"Chilonzor","latitude":0.0,"longitude":0.0,"checkInQrCode":"","checkOutQrCode":"",
      "phoneNumber":null,"secondPhoneNumber":null,"websiteUrl":null,"tradeSetting":null},
    "spender":{"id":"u1","username":"aziz"},"paymentMethod":{"id":"pm1","type":"NAQD"},
    "outlayCategory":{"id":"oc1","title":"Ijara","branch":null},"description":"mart","date":1709251200000,
    "dollarOutlay":false,"status":"KITCHEN"})";

}  // namespace

class TestPurchaseRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void defaults_data();
    void defaults();
    void mismatchFails_data();
    void mismatchFails();

    void payMethodComesFromFirstPayment();
    void variantLineIsSentByVariantAlone();
    void expirationDate_data();
    void expirationDate();
    void lenientLineDecimals_data();
    void lenientLineDecimals();
    void purchaseCopy();

    void storedPurchaseFromEmptyObject();
    void storedLineConverts_data();
    void storedLineConverts();
    void storedLineLosesDollarFieldsWhenWritten();

    void expenseCategoryNoneIsNotDefaults();
    void planningCategoryIsLenient();
    void expenseUploads();
    void carUploads();
};

void TestPurchaseRecords::roundTrip_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    const auto same = [](const char* tag, const char* kind, std::string_view fixture) {
        QTest::newRow(tag) << kind << QByteArray(fixture.data(), qsizetype(fixture.size())) << normalized(fixture);
    };
    same("purchase to send", "PurchaseUploadModel", kPurchase);
    same("stored purchase", "PurchaseModel", kStoredPurchase);
    same("supplier", "SupplierModel",
         R"({"id":"s1","createdAt":1,"name":"Ulgurji","phoneNumber":"","telegram":"@u","juridical":false,
             "inn":"","debt":0.0})");
    same("expense", "OutlayModel", kExpense);
    same("car", "CarModel",
         R"({"id":"car1","driver":"Bobur","model":"Damas","color":"#FFFFFF","number":"01A123BC","price":9000.0,
             "file":"a1","amount":0.0})");
    const std::string page =
        R"({"totalItem":1,"totalPage":1,"list":[)" + std::string(kStoredPurchase) + R"(],"currentPage":0})";
    same("purchase page", "PurchaseModelPageable", page);
    const std::string view = R"({"purchase":)" + std::string(kStoredPurchase) +
                             R"(,"purchaseProductGetDtoList":[{"productId":"p1","productTypePriceId":null,
        "name":"Un","measurement":"kg","quantity":100.0,"buyPrice":12000.0,"salePrice":15000.0,"totalSum":1200000.0,
        "soldQuantity":40.0,"profit":120000.0,"buyPriceDollar":0.0,"salePriceDollar":0.0,
        "buyPriceDollarCheck":false,"salePriceDollarCheck":false}]})";
    same("purchase view", "PurchaseViewModel", view);

    QTest::newRow("expense integers and fractions")
        << "OutlayModel" << QByteArray(R"({"totalSum":5,"createdAt":12.9,"date":-3.5,"outlayCategory":null})")
        << normalized(
               R"({"id":"","createdAt":12,"updateAt":0,"totalSum":5.0,"branch":{"id":"","name":"","latitude":0.0,
                   "longitude":0.0,"checkInQrCode":"","checkOutQrCode":"","phoneNumber":null,"secondPhoneNumber":null,
                   "websiteUrl":null,"tradeSetting":null},"spender":{"id":"","username":""},
                   "paymentMethod":{"id":"","type":""},"outlayCategory":null,"description":"","date":-3,
                   "dollarOutlay":false,"status":""})");
    // The small records read by their keys: null is the default, other keys are passed over.
    QTest::newRow("spender: nulls") << "Spender" << QByteArray(R"({"id":null,"username":null,"role":"x"})")
                                    << QByteArray(R"({"id":"","username":""})");
    QTest::newRow("seller: missing id") << "SellerModel" << QByteArray(R"({"username":"aziz"})")
                                        << QByteArray(R"({"id":"","username":"aziz"})");
    QTest::newRow("expense category: null branch, no title")
        << "OutlayCategoryModel" << QByteArray(R"({"id":"oc1","branch":null})")
        << QByteArray(R"({"id":"oc1","title":"","branch":null})");
    QTest::newRow("expense item: whole price")
        << "Product" << QByteArray(R"({"name":"Un","price":12})") << QByteArray(R"({"name":"Un","price":12.0})");
    QTest::newRow("expense item: nulls") << "Product" << QByteArray(R"({"name":null,"price":null})")
                                         << QByteArray(R"({"name":"","price":0.0})");
    QTest::newRow("payment status: nulls")
        << "PaymentStatusModel" << QByteArray(R"({"id":null,"status":null})") << QByteArray(R"({"id":"","status":""})");
    QTest::newRow("pay method: its dollar mark is not read")
        << "PayMethodModel" << QByteArray(R"({"id":"pm1","type":"NAQD","isDollar":true})")
        << QByteArray(R"({"id":"pm1","type":"NAQD"})");
    QTest::newRow("purchase cost without pay method")
        << "PurchaseOutlayDto"
        << QByteArray(R"({"businessId":"b","categoryId":"c","categoryName":"n","id":"i","purchaseId":"p",
                          "totalPrice":5,"isDollar":true})")
        << normalized(R"({"businessId":"b","categoryId":"c","categoryName":"n","id":"i","purchaseId":"p",
                          "totalPrice":5.0,"isDollar":true,"payMethodId":null})");
}

void TestPurchaseRecords::roundTrip() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    QCOMPARE(purchaseRoundTrips().value(kind)(input.toStdString()), expected);
}

void TestPurchaseRecords::defaults_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("new purchase ends with a null id")
        << "PurchaseUploadModel"
        << normalized(R"({"branchId":"","date":0,"debtSum":0.0,"paidSumDollar":0.0,"deliveryPrice":0.0,
                          "description":"","paidSum":0.0,"paymentMethodId":"","paymentStatusId":"",
                          "purchaseProductsDto":[],"purchaseOutlayDtoList":[],"paymentPurchaseDtoList":[],
                          "purchaseStatusId":"","seller":"","supplerId":"","totalSum":0.0,"id":null})");
    QTest::newRow("expense category") << "OutlayCategoryModel" << normalized(R"({"id":"","title":"","branch":null})");
    QTest::newRow("supplier") << "SupplierModel"
                              << normalized(R"({"id":"","createdAt":0,"name":"","phoneNumber":"","telegram":"",
                                  "juridical":false,"inn":"","debt":0.0})");
}

void TestPurchaseRecords::defaults() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, expected);
    QCOMPARE(purchaseRoundTrips().value(kind)("{}"), expected);
}

void TestPurchaseRecords::mismatchFails_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("key");
    const QByteArray cost = R"({"businessId":"b","categoryId":"c","id":"i","purchaseId":"p","totalPrice":1,)";
    QTest::newRow("cost without category name") << "PurchaseOutlayDto" << cost + R"("isDollar":false})"
                                                << "categoryName";
    QTest::newRow("cost with null dollar flag")
        << "PurchaseOutlayDto" << cost + R"("categoryName":"n","isDollar":null})"
        << "isDollar";
    QTest::newRow("cost price as text")
        << "PurchaseOutlayDto"
        << QByteArray(R"({"businessId":"b","categoryId":"c","categoryName":"n","id":"i","purchaseId":"p",
                          "totalPrice":"1","isDollar":false})")
        << "totalPrice";
    QTest::newRow("line product id as number")
        << "PurchaseProductsDto" << QByteArray(R"({"productId":5})") << "productId";
    QTest::newRow("line flag as text") << "PurchaseProductsDto" << QByteArray(R"({"isBuyPriceDollar":"true"})")
                                       << "isBuyPriceDollar";
    QTest::newRow("purchase date as text") << "PurchaseUploadModel" << QByteArray(R"({"date":"2024"})") << "date";
    QTest::newRow("view without purchase") << "PurchaseViewModel" << QByteArray("{}") << "purchase";
    QTest::newRow("view with null lines")
        << "PurchaseViewModel" << QByteArray(R"({"purchase":{},"purchaseProductGetDtoList":null})")
        << "purchaseProductGetDtoList";
    QTest::newRow("stored purchase nested kind")
        << "SinglePurchaseModel" << QByteArray(R"({"purchase":{"supplier":{"debt":"5"}}})") << "purchase.supplier.debt";
    QTest::newRow("stored line product that is no object")
        << "SinglePurchaseModel" << QByteArray(R"({"purchaseProductList":[{"product":"p1"}]})")
        << "purchaseProductList[0].product";
    QTest::newRow("expense branch that is no object") << "OutlayModel" << QByteArray(R"({"branch":[]})") << "branch";
    QTest::newRow("spender id as number") << "Spender" << QByteArray(R"({"id":5})") << "id";
    QTest::newRow("spender id looked at before the name")
        << "Spender" << QByteArray(R"({"id":1,"username":true})") << "id";
    QTest::newRow("seller name as number") << "SellerModel" << QByteArray(R"({"id":"u1","username":7})") << "username";
    QTest::newRow("expense category branch as text")
        << "OutlayCategoryModel" << QByteArray(R"({"branch":"b1"})") << "branch";
    QTest::newRow("expense category title looked at before the branch")
        << "OutlayCategoryModel" << QByteArray(R"({"title":1,"branch":"b1"})") << "title";
    QTest::newRow("expense category branch field")
        << "OutlayCategoryModel" << QByteArray(R"({"branch":{"name":3}})") << "branch.name";
    QTest::newRow("expense item price as text") << "Product" << QByteArray(R"({"price":"12"})") << "price";
    QTest::newRow("expense item name looked at before the price")
        << "Product" << QByteArray(R"({"name":1,"price":"12"})") << "name";
    QTest::newRow("payment status as number") << "PaymentStatusModel" << QByteArray(R"({"status":1})") << "status";
    QTest::newRow("pay method type as flag") << "PayMethodModel" << QByteArray(R"({"type":false})") << "type";
    QTest::newRow("pay method that is no object") << "PayMethodModel" << QByteArray("[]") << "";
}

void TestPurchaseRecords::mismatchFails() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, input);
    QFETCH(QString, key);
    try {
        purchaseRoundTrips().value(kind)(input.toStdString());
        QFAIL("the read should fail");
    } catch (const JsonTypeError& error) {
        QCOMPARE(QString::fromStdString(error.key()), key);
    }
}

void TestPurchaseRecords::payMethodComesFromFirstPayment() {
    PurchaseUploadModel purchase;
    purchase.paymentMethodId = "own";
    QCOMPARE(text(purchase.toJson().at("paymentMethodId")), QByteArray(R"("")"));
    purchase.paymentPurchaseDtoList = {PaymentPurchaseDto{false, 1, 0, "first", ""},
                                       PaymentPurchaseDto{true, 2, 1, "second", ""}};
    QCOMPARE(text(purchase.toJson().at("paymentMethodId")), QByteArray(R"("first")"));
}

void TestPurchaseRecords::variantLineIsSentByVariantAlone() {
    PurchaseProductsDto line;
    line.productId = "p1";
    line.productTypePriceId = "v1";
    const boost::json::object written = line.toJson();
    QCOMPARE(text(written.at("productId")), QByteArray("null"));
    QCOMPARE(std::next(written.begin(), 6)->key(), boost::json::string_view("productId"));
    // As a draft it comes back without the product id.
    const PurchaseProductsDto draft = PurchaseProductsDto::fromJson(written);
    QCOMPARE(draft.productId, QString());
    QCOMPARE(draft.productTypePriceId, std::optional<QString>("v1"));
    for (const std::optional<QString>& variant : {std::optional<QString>(), std::optional<QString>("")}) {
        line.productTypePriceId = variant;
        QCOMPARE(text(line.toJson().at("productId")), QByteArray(R"("p1")"));
    }
}

void TestPurchaseRecords::expirationDate_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("milliseconds") << QByteArray(R"({"expirationDate":1735689600000})") << QByteArray("1735689600000");
    QTest::newRow("date text is written back as milliseconds")
        << QByteArray(R"({"expirationDate":"2025-01-01"})")
        << QByteArray::number(QDateTime(QDate(2025, 1, 1), QTime(0, 0)).toMSecsSinceEpoch());
    QTest::newRow("text that is no date") << QByteArray(R"({"expirationDate":"yaroqli"})") << QByteArray("null");
    QTest::newRow("missing") << QByteArray("{}") << QByteArray("null");
}

void TestPurchaseRecords::expirationDate() {
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, written);
    const PurchaseProductsDto line = PurchaseProductsDto::fromJson(json(input.toStdString()));
    QCOMPARE(text(line.toJson().at("expirationDate")), written);
}

void TestPurchaseRecords::lenientLineDecimals_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<double>("expected");
    QTest::newRow("number") << QByteArray("12.5") << 12.5;
    QTest::newRow("integer") << QByteArray("12") << 12.0;
    QTest::newRow("numeric text") << QByteArray(R"("12.5")") << 12.5;
    QTest::newRow("letters") << QByteArray(R"("o'n ikki")") << 0.0;
    QTest::newRow("NaN text") << QByteArray(R"("NaN")") << 0.0;
    QTest::newRow("boolean") << QByteArray("true") << 0.0;
    QTest::newRow("object") << QByteArray("{}") << 0.0;
}

void TestPurchaseRecords::lenientLineDecimals() {
    QFETCH(QByteArray, value);
    QFETCH(double, expected);
    const QByteArray input = R"({"buyPrice":)" + value + R"(,"amount":)" + value + R"(,"basePrice":)" + value + "}";
    const PurchaseProductsDto line = PurchaseProductsDto::fromJson(json(input.toStdString()));
    QCOMPARE(line.buyPrice, expected);
    QCOMPARE(line.amount, expected);
    QCOMPARE(line.basePrice, std::optional<double>(expected));
    QVERIFY(!PurchaseProductsDto::fromJson(json(R"({"basePrice":null})")).basePrice);
}

void TestPurchaseRecords::purchaseCopy() {
    const PurchaseUploadModel purchase = PurchaseUploadModel::fromJson(json(kPurchase));
    const PurchaseUploadModel copy = purchase.copyWith({.paidSum = 5.0});
    QCOMPARE(copy.paidSum, 5.0);
    QCOMPARE(copy.paidSumDollar, purchase.paidSumDollar);
    QVERIFY(purchase.copyWith({}) == purchase);
    PurchaseUploadModel edited = purchase.copyWith({.id = QString("pu1")});
    QCOMPARE(edited.copyWith({.id = std::nullopt}).id, std::optional<QString>("pu1"));
    PurchaseProductsDto line = purchase.purchaseProductsDto.front();
    QVERIFY(!(line == line.copyWith({.amount = 21.0})));
    QCOMPARE(line.copyWith({.basePrice = std::nullopt}).basePrice, std::optional<double>(11500.0));
    const PaymentPurchaseDto payment = PaymentPurchaseDto{}.copyWith({.paidSumDollar = 3.0});
    QCOMPARE(payment.paidSumDollar, 3.0);
    const PurchaseOutlayDto cost = purchase.purchaseOutlayDtoList.front().copyWith({.payMethodId = QString("pm")});
    QCOMPARE(cost.payMethodId, std::optional<QString>("pm"));
    QCOMPARE(cost.categoryName, QString("Yetkazish"));
}

void TestPurchaseRecords::storedPurchaseFromEmptyObject() {
    const SinglePurchaseModel stored = SinglePurchaseModel::fromJson(json("{}"));
    QVERIFY(stored.purchase == PurchaseModel{});
    QVERIFY(stored.purchaseProductList.isEmpty());
    QVERIFY(stored.covertToUpload() == PurchaseUploadModel{});
    QVERIFY(PurchaseModel::fromJson(json(R"({"id":"x"})")).branch == BranchModel{});
}

void TestPurchaseRecords::storedLineConverts_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("expected");  // the upload line as written

    QTest::newRow("buy price set in dollars")
        << QByteArray(R"({"id":"l1","product":{"id":"p1","name":"Telefon","barcode":"111","measurementName":"dona",
                          "quantity":4},"purchasedQuantity":2,"buyPrice":130000,"buyPriceDollar":10,
                          "salePrice":150000,"salePriceDollar":12,"totalSum":260000,"buyPriceDollarCheck":true})")
        << normalized(R"({"buyPrice":10.0,"buyPriceDollar":10.0,"salePriceDollar":12.0,"salePrice":150000.0,
                          "basePrice":null,"delete":false,"productId":"p1","productTypePriceId":"",
                          "purchaseProductId":"l1","purchasedQuantity":2.0,"totalSum":260000.0,"outlayAmount":0.0,
                          "expirationDate":null,"isBuyPriceDollar":true,"isSalePriceDollar":false,
                          "productName":"Telefon","barcode":"111","measurementName":"dona","amount":4.0})");
    QTest::newRow("no source")
        << QByteArray(R"({"id":"l2","salePriceDollarCheck":true,"salePrice":5,"salePriceDollar":7})")
        << normalized(R"({"buyPrice":0.0,"buyPriceDollar":0.0,"salePriceDollar":7.0,"salePrice":7.0,
                          "basePrice":null,"delete":false,"productId":"","productTypePriceId":"",
                          "purchaseProductId":"l2","purchasedQuantity":0.0,"totalSum":0.0,"outlayAmount":0.0,
                          "expirationDate":null,"isBuyPriceDollar":false,"isSalePriceDollar":true,
                          "productName":"Noma’lum mahsulot","barcode":"","measurementName":"","amount":0.0})");
    QTest::newRow("variant only")
        << QByteArray(R"({"id":"l3","productTypePrice":{"id":"v1","name":"Ko'ylak qizil","barcode":"222",
                          "quantity":9.5}})")
        << normalized(R"({"buyPrice":0.0,"buyPriceDollar":0.0,"salePriceDollar":0.0,"salePrice":0.0,
                          "basePrice":null,"delete":false,"productId":null,"productTypePriceId":"v1",
                          "purchaseProductId":"l3","purchasedQuantity":0.0,"totalSum":0.0,"outlayAmount":0.0,
                          "expirationDate":null,"isBuyPriceDollar":false,"isSalePriceDollar":false,
                          "productName":"Ko'ylak qizil","barcode":"222","measurementName":"","amount":9.5})");
    QTest::newRow("product without a name keeps the empty name")
        << QByteArray(R"({"id":"l4","product":{"id":"p4"}})")
        << normalized(R"({"buyPrice":0.0,"buyPriceDollar":0.0,"salePriceDollar":0.0,"salePrice":0.0,
                          "basePrice":null,"delete":false,"productId":"p4","productTypePriceId":"",
                          "purchaseProductId":"l4","purchasedQuantity":0.0,"totalSum":0.0,"outlayAmount":0.0,
                          "expirationDate":null,"isBuyPriceDollar":false,"isSalePriceDollar":false,
                          "productName":"","barcode":"","measurementName":"","amount":0.0})");
}

void TestPurchaseRecords::storedLineConverts() {
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, expected);
    const SinglePurchaseModel stored = SinglePurchaseModel::fromJson(
        json(R"({"purchase":{"id":"pu1","supplier":{"id":"s1"}},"purchaseProductList":[)" + line.toStdString() + "]}"));
    const PurchaseUploadModel upload = stored.covertToUpload();
    QCOMPARE(upload.purchaseProductsDto.size(), 1);
    QCOMPARE(text(upload.purchaseProductsDto.front().toJson()), expected);
    PurchaseUploadModel rest = upload;
    rest.purchaseProductsDto.clear();
    QVERIFY(rest == PurchaseUploadModel{});  // nothing of the stored purchase is carried over
}

void TestPurchaseRecords::storedLineLosesDollarFieldsWhenWritten() {
    const PurchaseProductList line = PurchaseProductList::fromJson(
        json(R"({"id":"l1","buyPrice":1,"buyPriceDollar":10,"salePriceDollar":12,"buyPriceDollarCheck":true})"));
    const boost::json::object written = line.toJson();
    QCOMPARE(written.size(), std::size_t(9));
    QVERIFY(!written.contains("buyPriceDollar"));
    const PurchaseProductList back = PurchaseProductList::fromJson(written);
    QCOMPARE(back.buyPriceDollar, 0.0);
    QVERIFY(!back.buyPriceDollarCheck);
    QVERIFY(!(back == line));
}

void TestPurchaseRecords::expenseCategoryNoneIsNotDefaults() {
    const OutlayModel withCategory = OutlayModel::fromJson(json(kExpense));
    OutlayModel without = withCategory;
    without.outlayCategory.reset();
    QVERIFY(!(without == withCategory));
    without.outlayCategory = OutlayCategoryModel{};
    QVERIFY(!(without == withCategory));
    const OutlayModel missing = OutlayModel::fromJson(json("{}"));
    QVERIFY(!missing.outlayCategory);
    QVERIFY(missing.spender == Spender{} && missing.paymentMethod == PayMethodModel{});
}

void TestPurchaseRecords::planningCategoryIsLenient() {
    const auto numbered = OutlayCategoryForPlanningDto::fromJson(json(R"({"id":7,"title":null})"));
    QCOMPARE(numbered.id, QString("7"));
    QCOMPARE(numbered.title, QString());
    QCOMPARE(OutlayCategoryForPlanningDto::fromJson(json(R"({"title":true})")).id, QString("null"));
    QCOMPARE(OutlayCategoryForPlanningDto::fromJson(json(R"({"title":true})")).title, QString("true"));
}

void TestPurchaseRecords::expenseUploads() {
    OutlayUploadModel expense;
    expense.outlayCategoryId = "oc1";
    expense.totalSum = 100;
    expense.date = "2024-03-05T00:00:00.000";
    expense.dollarOutlay = true;
    expense.repaymentDollar = 100;
    QCOMPARE(text(expense.toJson()),
             normalized(R"({"outlayCategoryId":"oc1","totalSum":100.0,"branchId":"","spenderId":"",
                 "paymentMethodId":"","description":"","date":"2024-03-05T00:00:00.000","dollarOutlay":true,
                 "repaymentDollar":100.0})"));
    QVERIFY(expense.copyWith({}) == expense);
    QCOMPARE(expense.copyWith({.spenderId = QString("u1")}).spenderId, QString("u1"));

    KitchenUploadModel kitchen;
    kitchen.status = "KITCHEN";
    QCOMPARE(text(kitchen.toJson()), QByteArray(R"({"name":"","paymentId":"","branchId":"","dollar":false,)"
                                                R"("status":"KITCHEN","products":[]})"));
    const KitchenUploadModel withLines = kitchen.copyWith({.products = QList<Product>{Product{"Go'sht", 90000}}});
    QCOMPARE(withLines.status, QString("KITCHEN"));
    QCOMPARE(text(withLines.toJson().at("products")), QByteArray(R"([{"name":"Go'sht","price":90000.0}])"));
    QVERIFY(Product::fromJson(json(R"({"name":"Go'sht","price":90000})")) == (Product{"Go'sht", 90000}));

    const OutlayCategoryUploadModel category =
        OutlayCategoryUploadModel{"b1", "Ijara"}.copyWith({.title = QString("Soliq")});
    QCOMPARE(text(category.toJson()), QByteArray(R"({"branchId":"b1","title":"Soliq"})"));
}

void TestPurchaseRecords::carUploads() {
    const CarUploadModel car = CarUploadModel{}.copyWith({.carNumber = QString("01A123BC"), .price = 9000.0});
    QCOMPARE(text(car.toJson()), QByteArray(R"({"driver":"","model":"","color":"","carNumber":"01A123BC",)"
                                            R"("price":9000.0,"file":"","businessId":""})"));
    CarInvoiceModel entry;
    entry.id = "car1";
    entry.type = "EXPENSIVE";
    const CarInvoiceModel copy = entry.copyWith({.amount = 50000.0, .mileage = 120.5});
    QCOMPARE(text(copy.toJson()), QByteArray(R"({"id":"car1","amount":50000.0,"type":"EXPENSIVE",)"
                                             R"("description":"","branch":"","pay":"","mileage":120.5})"));
    QVERIFY(entry.copyWith({}) == entry);
}

KAVSAR_TEST_GUILESS_MAIN(TestPurchaseRecords)
#include "test_purchase_records.moc"

// Sales to send and as stored, their conversion back into a sale to send, and orders.

#include "core/records/customer/customer_trade_model.h"
#include "core/records/json/nanstring_todouble.h"
#include "core/records/payment/payment_status_model.h"
#include "core/records/payment/payment_upload_model.h"
#include "core/records/trade/trade_info_model.h"
#include "core/records/trade/trade_model.h"
#include "core/records/trade/trade_short_model.h"
#include "core/records/trade/trade_upload_model.h"
#include "core/records/waiting/waiting_model.h"
#include "core/records/waiting/waiting_upload_model.h"
#include "record_test_support.h"
#include "support/main/test_main.h"

#include <QRegularExpression>
#include <QTest>

using namespace kavsar;
using namespace records_test;
using toolkit::json::JsonTypeError;

namespace {

const QHash<QString, RoundTrip>& tradeRoundTrips() {
    static const QHash<QString, RoundTrip> table{
        {"PaymentUploadModel", roundTripOf<PaymentUploadModel>()},
        {"CustomerTradeModel", roundTripOf<CustomerTradeModel>()},
        {"PaymentStatusModel", roundTripOf<PaymentStatusModel>()},
        {"PayMethodModel", roundTripOf<PayMethodModel>()},
        {"TradeModel", roundTripOf<TradeModel>()},
        {"TradeProductList", roundTripOf<TradeProductList>()},
        {"ProductTypeValue", roundTripOf<ProductTypeValue>()},
        {"WaitingModel", roundTripOf<WaitingModel>()},
        {"WaitingProductDtoList", roundTripOf<WaitingProductDtoList>()},
    };
    return table;
}

constexpr std::string_view kCustomer = R"({"id":"c1","name":"Dilnoza","phoneNumber":"+998901112233",
    "telegram":"@dilnoza","description":"doimiy","toliqism":"Dilnoza Akmal qizi","familya":"Rahimova","sex":false,
    "traderId":"u1","customerGroupId":"g1","customerGroupName":"VIP","customerGroupPercent":5.0,
    "branches":["b1","b2"],"debt":150000.0,"dollarDebt":0.0,"payDate":"2024-03-05T09:07:45.123","birthday":0,
    "latitude":41.3,"longitude":69.25,"address":"Toshkent","lidCustomer":false})";

constexpr std::string_view kTradePage = R"({"content":[{"id":"t1","updateAt":1700000000000,
    "trader":{"id":"u1","username":"aziz","firstName":"Aziz","lastName":"Karimov","phoneNumber":""},
    "customer":null,
    "branch":{"id":"b1","name":"Chilonzor","latitude":0.0,"longitude":0.0,"checkInQrCode":"","checkOutQrCode":"",
      "phoneNumber":null,"secondPhoneNumber":null,"websiteUrl":null,"tradeSetting":null},
    "paymentStatus":{"id":"ps1","status":"TOLANGAN"},"payMethod":{"id":"pm1","type":"NAQD"},
    "payDate":1700000000000,"totalSum":45000.0,"paidSum":45000.0,"paidSumDollar":0.0,"debtSum":0.0,
    "debtSumDollar":0.0,"totalProfit":9000.5,"dollar":"SOM","gross":"DONA","invoice":"1024","backing":false,
    "tradeDescription":"","differentPayment":false,"canEdit":true}],"number":0,"totalPages":3,"totalElements":25})";

// A sale of 3 units whose product costs 2000 and whose stored line total is stale.
constexpr std::string_view kStoredSale = R"({"trade":{"id":"t9","trader":{"id":"u7"},
    "customer":{"id":"c4","name":"Olim"},"branch":{"id":"b2"},"paymentStatus":{"id":"ps2","status":"QISMAN_TOLANGAN"},
    "payMethod":{"id":"pm1","type":"NAQD"},"totalSum":6000.0,"paidSum":4000.0,"paidSumDollar":0.0,"debtSum":2000.0,
    "dollar":"SOM","gross":"OPTOM","invoice":77,"backing":true,"tradeDescription":"qarzga","differentPayment":true},
    "tradeProductList":[{"id":"l1","product":{"id":"p1","name":"Non","salePrice":2000},"tradedQuantity":3,
      "totalSalePrice":1.0,"remainQuantity":17,"profit":"NaN"}],
    "paymentDtoList":[]})";

}  // namespace

class TestTradeRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void defaults_data();
    void defaults();
    void mismatchFails_data();
    void mismatchFails();

    void saleWrittenWithTwentyThreeKeys();
    void saleWithLinesAndPayments();
    void debtSumIsKeptButNotSent();
    void saleCopyKeepsOtherFields();
    void lineFixedKeysSurviveCopy();
    void paymentTypeFallback();
    void payMethodNeverReadsOrWritesDollarFlag();
    void customerPayDate_data();
    void customerPayDate();
    void customerBranchesKeepANumberReadExactly();

    void storedSaleFromEmptyObject();
    void storedSaleConverts();
    void dollarTradeIgnoresCase_data();
    void dollarTradeIgnoresCase();
    void derivedPayment_data();
    void derivedPayment();
    void storedPaymentsWinEvenWithoutPayMethod();
    void lineWithProductAndVariant();
    void lineWithoutProductOrVariantCannotConvert();
    void nestedProductDefaults();
    void profit_data();
    void profit();
    void tradeShort();
    void tradeShortFailures_data();
    void tradeShortFailures();

    void orderTotalsTruncate_data();
    void orderTotalsTruncate();
    void orderLineKeepsSubMeasurementName();
    void orderLineToSend();
    void orderLineReadLeniently();
    void orderToSend();
    void orderEquality();
    void deliveryDateFormat_data();
    void deliveryDateFormat();
};

void TestTradeRecords::roundTrip_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    const auto same = [](const char* tag, const char* kind, std::string_view fixture) {
        QTest::newRow(tag) << kind << QByteArray(fixture.data(), qsizetype(fixture.size())) << normalized(fixture);
    };
    same("customer", "CustomerTradeModel", kCustomer);
    same("payment status", "PaymentStatusModel", R"({"id":"ps1","status":"TOLANMAGAN"})");
    same("pay method", "PayMethodModel", R"({"id":"pm1","type":"PLASTIK"})");
    same("page of sale headers", "TradeModel", kTradePage);
    same("line without product", "TradeProductList",
         R"({"id":"l1","product":null,"productTypePrice":null,"type":"single","tradedQuantity":2.5,
             "totalSalePrice":5000.0,"totalSalePriceDollar":0.0,"remainQuantity":7.0,"profit":1200.0,
             "photoId":"ph1"})");
    same("nested variant value", "ProductTypeValue",
         R"({"id":"v1","type":"Qizil","productType":{"id":"t1","type":"Rang","productType":null}})");
    same("listed order", "WaitingModel",
         R"({"id":"w1","userId":"u1","customerId":"c1","dollar":"SOM","gross":"","totalSum":12000,
             "advancePayment":2000.0,"quantity":3.0,"description":"ertaga",
             "waitingProductGetDtoList":[{"productId":"p1","productTypePriceId":"","type":"single",
               "productName":"Non","measurement":"dona","subMeasurementName":5,"subMeasurementValue":0.0,
               "subMeasurement":false,"salePrice":4000.0,"quantity":3.0,"totalPrice":12000.0,"amount":40.0}]})");

    QTest::newRow("payment written under both type keys")
        << "PaymentUploadModel"
        << QByteArray(R"({"paidSum":1000,"paidSumDollar":0,"isDollar":false,"paymentMethodId":"pm1","type":"NAQD"})")
        << normalized(R"({"paidSum":1000.0,"paidSumDollar":0.0,"isDollar":false,"paymentMethodId":"pm1",
                          "paymentType":"NAQD","type":"NAQD"})");
    QTest::newRow("customer branches in their text form")
        << "CustomerTradeModel" << QByteArray(R"({"branches":[1,"b2"]})")
        << normalized(R"({"id":"","name":"","phoneNumber":"","telegram":"","description":"","toliqism":"",
                          "familya":"","sex":null,"traderId":"","customerGroupId":"","customerGroupName":"",
                          "customerGroupPercent":0.0,"branches":["1","b2"],"debt":0.0,"dollarDebt":0.0,
                          "payDate":null,"birthday":0,"latitude":0.0,"longitude":0.0,"address":"",
                          "lidCustomer":false})");
    QTest::newRow("order line to send")
        << "WaitingProductDtoList"
        << QByteArray(R"({"productName":"Non","productId":42,"productTypePriceId":null,"quantity":2,
                          "totalPrice":8000,"subMeasurement":"true","measurementName":"dona","selectMeasurement":7,
                          "subMeasurementName":"","subMeasurementValue":2.9,"salePrice":4000,"amount":40})")
        << normalized(R"({"productName":"Non","productTypePriceId":null,"quantity":2.0,"totalPrice":8000.0,
                          "subMeasurement":false,"measurementName":"dona","selectMeasurement":"7",
                          "subMeasurementName":"","subMeasurementValue":2,"salePrice":4000.0,"productId":"42"})");
}

void TestTradeRecords::roundTrip() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    QCOMPARE(tradeRoundTrips().value(kind)(input.toStdString()), expected);
}

void TestTradeRecords::defaults_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("payment") << "PaymentUploadModel"
                             << normalized(R"({"paidSum":0.0,"paidSumDollar":0.0,"isDollar":false,
                                "paymentMethodId":"","paymentType":"","type":""})");
    QTest::newRow("pay method") << "PayMethodModel" << normalized(R"({"id":"","type":""})");
    QTest::newRow("sale page") << "TradeModel"
                               << normalized(R"({"content":[],"number":0,"totalPages":0,"totalElements":0})");
    QTest::newRow("order without lines")
        << "WaitingModel" << normalized(R"({"id":"","userId":"","customerId":"","dollar":"","gross":"","totalSum":0,
                          "advancePayment":0.0,"quantity":0.0,"description":"","waitingProductGetDtoList":[]})");
    QTest::newRow("variant value") << "ProductTypeValue" << normalized(R"({"id":"","type":"","productType":null})");
}

void TestTradeRecords::defaults() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, expected);
    QCOMPARE(tradeRoundTrips().value(kind)("{}"), expected);
    if (kind == "WaitingModel")
        QCOMPARE(writeBack<WaitingModel>(R"({"waitingProductGetDtoList":null})"), expected);
}

void TestTradeRecords::mismatchFails_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("key");
    QTest::newRow("sum sent as text") << "PaymentUploadModel" << QByteArray(R"({"paidSum":"1000"})") << "paidSum";
    QTest::newRow("customer sex as text") << "CustomerTradeModel" << QByteArray(R"({"sex":"true"})") << "sex";
    QTest::newRow("null branch element") << "CustomerTradeModel" << QByteArray(R"({"branches":["b1",null]})")
                                         << "branches[1]";
    QTest::newRow("pay date beyond the date range")
        << "CustomerTradeModel" << QByteArray(R"({"payDate":8640000000000001})") << "payDate";
    QTest::newRow("pay date in year 29349, which four digits cannot hold")
        << "CustomerTradeModel" << QByteArray(R"({"payDate":864000000000000})") << "payDate";
    QTest::newRow("pay date before year 1")
        << "CustomerTradeModel" << QByteArray(R"({"payDate":-62135596800001})") << "payDate";
    QTest::newRow("branch beyond a double")
        << "CustomerTradeModel" << QByteArray(R"({"branches":["b1",-1e400]})") << "branches[1]";
    QTest::newRow("invoice beyond a double")
        << "TradeModel" << QByteArray(R"({"content":[{"invoice":4e400}]})") << "content[0].invoice";
    QTest::newRow("profit beyond a double") << "TradeProductList" << QByteArray(R"({"profit":1e400})") << "profit";
    QTest::newRow("header customer that is no object")
        << "TradeModel" << QByteArray(R"({"content":[{"customer":[]}]})") << "content[0].customer";
    QTest::newRow("order line that is no object")
        << "WaitingModel" << QByteArray(R"({"waitingProductGetDtoList":["x"]})") << "waitingProductGetDtoList[0]";
    QTest::newRow("order line to send with quantity as text")
        << "WaitingProductDtoList" << QByteArray(R"({"quantity":"2"})") << "quantity";
}

void TestTradeRecords::mismatchFails() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, input);
    QFETCH(QString, key);
    try {
        tradeRoundTrips().value(kind)(input.toStdString());
        QFAIL("the read should fail");
    } catch (const JsonTypeError& error) {
        QCOMPARE(QString::fromStdString(error.key()), key);
    }
}

void TestTradeRecords::saleWrittenWithTwentyThreeKeys() {
    const QByteArray written = text(TradeUploadModel{}.toJson());
    QCOMPARE(written,
             normalized(R"({"firstPaymentIsDollar":false,"backing":false,"customerId":"","userId":"","dollar":"SOM",
                 "gross":"DONA","productTraderDto":[],"payDate":"","branchId":"","paymentDtoList":[],
                 "paidSumDollar":0.0,"differentPayment":false,"paidSum":0.0,"totalSum":0.0,"paymentStatusId":"",
                 "dollarTrade":false,"dollarPrice":"","debdSum":0.0,"isSuccess":false,"tradeDescription":"",
                 "invoice":"","discountPercent":0.0,
                 "debtCanculs":{"tradeId":"","dollarPrice":0.0,"debtPrice":0.0}})"));
    QCOMPARE(TradeUploadModel{}.toJson().size(), std::size_t(23));
}

void TestTradeRecords::saleWithLinesAndPayments() {
    ProductTraderDto line;
    line.name = "Non";
    line.productId = "p1";
    line.salePrice = 4000;
    line.tradedQuantity = 2;
    line.totalSalePrice = 8000;
    line.type = "single";
    line.subMeasurementValue = 3;
    TradeUploadModel sale;
    sale.customerId = "c1";
    sale.productTraderDto = {line};
    sale.paymentDtoList = {PaymentUploadModel{8000, 0, false, "pm1", "NAQD"}};
    sale.paidSum = 8000;
    sale.totalSum = 8000;
    sale.debdSum = -8000;
    sale.discountPercent = 2.5;
    const boost::json::object written = sale.toJson();
    QCOMPARE(text(written.at("productTraderDto")),
             normalized(R"([{"tradeProductId":"","delete":false,"name":"Non","productId":"p1",
                 "productTypePriceId":"","barcode":"","subMeasurement":false,"selectMeasurement":"",
                 "subMeasurementValue":3,"salePrice":4000.0,"salePriceDollar":0.0,"totalSalePrice":8000.0,
                 "tradedQuantity":2.0,"type":"single","amount":0.0,"backing":0.0,"buyPrice":0.0,"buyPriceDollar":0.0,
                 "selectedQuantity":1.0,"grossPrice":0.0,"grossPriceDollar":0.0}])"));
    QCOMPARE(text(written.at("paymentDtoList")),
             normalized(R"([{"paidSum":8000.0,"paidSumDollar":0.0,"isDollar":false,"paymentMethodId":"pm1",
                 "paymentType":"NAQD","type":"NAQD"}])"));
    QCOMPARE(text(written.at("debdSum")), QByteArray("-8000.0"));
    QCOMPARE(text(written.at("discountPercent")), QByteArray("2.5"));
    QCOMPARE(std::string_view(std::prev(written.end())->key()), std::string_view("debtCanculs"));
}

void TestTradeRecords::debtSumIsKeptButNotSent() {
    TradeUploadModel owing;
    owing.debtSum = 2000;
    QVERIFY(!owing.toJson().contains("debtSum"));
    QCOMPARE(text(owing.toJson()), text(TradeUploadModel{}.toJson()));
    QVERIFY(!(owing == TradeUploadModel{}));
}

void TestTradeRecords::saleCopyKeepsOtherFields() {
    TradeUploadModel sale;
    sale.customerId = "c1";
    sale.paidSum = 100;
    sale.debtSum = 50;
    const TradeUploadModel copy = sale.copyWith({.totalSum = 150.0});
    QCOMPARE(copy.totalSum, 150.0);
    TradeUploadModel expected = sale;
    expected.totalSum = 150.0;
    QVERIFY(copy == expected);
    QVERIFY(sale.copyWith({}) == sale);
    QCOMPARE(text(copy.toJson().at("differentPayment")), QByteArray("false"));
    QCOMPARE(text(copy.toJson().at("firstPaymentIsDollar")), QByteArray("false"));
}

void TestTradeRecords::lineFixedKeysSurviveCopy() {
    const ProductTraderDto line = ProductTraderDto{}.copyWith({.totalSalePrice = 10.0, .tradedQuantity = 4.0});
    const boost::json::object written = line.toJson();
    QCOMPARE(written.size(), std::size_t(21));
    QCOMPARE(text(written.at("delete")), QByteArray("false"));
    QCOMPARE(text(written.at("backing")), QByteArray("0.0"));
    QCOMPARE(text(written.at("selectedQuantity")), QByteArray("1.0"));
    QCOMPARE(line.totalSalePrice, 10.0);
}

void TestTradeRecords::paymentTypeFallback() {
    QCOMPARE(PaymentUploadModel::fromJson(json(R"({"type":"NAQD"})")).paymentType, QString("NAQD"));
    QCOMPARE(PaymentUploadModel::fromJson(json(R"({"type":"NAQD","paymentType":"PLASTIK"})")).paymentType,
             QString("PLASTIK"));
    QCOMPARE(PaymentUploadModel::fromJson(json(R"({"type":"NAQD","paymentType":null})")).paymentType, QString("NAQD"));
    const PaymentUploadModel copy = PaymentUploadModel{1, 2, false, "pm", "A"}.copyWith({.isDollar = true});
    QVERIFY(copy == (PaymentUploadModel{1, 2, true, "pm", "A"}));
}

void TestTradeRecords::payMethodNeverReadsOrWritesDollarFlag() {
    const PayMethodModel read = PayMethodModel::fromJson(json(R"({"id":"pm1","type":"USD","isDollar":true})"));
    QVERIFY(!read.isDollar);
    const PayMethodModel marked = read.copyWith({.isDollar = true});
    QVERIFY(marked.isDollar);
    QCOMPARE(text(marked.toJson()), QByteArray(R"({"id":"pm1","type":"USD"})"));
    QVERIFY(!(marked == read));
}

void TestTradeRecords::customerPayDate_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QDateTime>("expected");  // invalid: none
    QTest::newRow("zero is the epoch in local time")
        << QByteArray(R"({"payDate":0})") << QDateTime::fromMSecsSinceEpoch(0, Qt::LocalTime);
    QTest::newRow("a date is local midnight")
        << QByteArray(R"({"payDate":"2024-03-05"})") << QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    QTest::newRow("day.month.year") << QByteArray(R"({"payDate":"05.03.2024"})") << QDateTime();
    QTest::newRow("decimal number") << QByteArray(R"({"payDate":1.5})") << QDateTime();
    QTest::newRow("boolean") << QByteArray(R"({"payDate":true})") << QDateTime();
    QTest::newRow("missing") << QByteArray("{}") << QDateTime();
    QTest::newRow("last millisecond of year 9999") << QByteArray(R"({"payDate":253402300799999})")
                                                   << QDateTime::fromMSecsSinceEpoch(253402300799999, Qt::LocalTime);
}

void TestTradeRecords::customerPayDate() {
    QFETCH(QByteArray, input);
    QFETCH(QDateTime, expected);
    const CustomerTradeModel customer = CustomerTradeModel::fromJson(json(input.toStdString()));
    QCOMPARE(customer.payDate.has_value(), expected.isValid());
    if (customer.payDate) {
        QCOMPARE(*customer.payDate, expected);
        QCOMPARE(customer.payDate->timeSpec(), Qt::LocalTime);
    }
    // What was read is written so that it reads back the same, in the same text.
    const QByteArray written = text(customer.toJson());
    const CustomerTradeModel again = CustomerTradeModel::fromJson(json(written.toStdString()));
    QVERIFY(again == customer);
    QCOMPARE(text(again.toJson()), written);
}

void TestTradeRecords::customerBranchesKeepANumberReadExactly() {
    const CustomerTradeModel customer =
        CustomerTradeModel::fromJson(json(R"({"branches":[0e400,1000.9999999999999]})"));
    QCOMPARE(customer.branches, (QStringList{"0.0", "1000.9999999999999"}));
}

void TestTradeRecords::storedSaleFromEmptyObject() {
    const TradeInfoModel sale = TradeInfoModel::fromJson(json("{}"));
    QVERIFY(sale.trade == TradeContent{});
    QVERIFY(!sale.trade.customer && !sale.trade.invoice);
    QVERIFY(sale.tradeProductList.isEmpty() && sale.paymentDtoList.isEmpty());
    const TradeUploadModel upload = sale.getTradeUploadModel();
    QVERIFY(upload.customerId.isEmpty() && upload.userId.isEmpty() && upload.branchId.isEmpty());
    QVERIFY(upload.productTraderDto.isEmpty() && upload.paymentDtoList.isEmpty());
    QVERIFY(!upload.dollarTrade);
    QVERIFY(upload.invoice.isEmpty());
}

void TestTradeRecords::storedSaleConverts() {
    const TradeInfoModel sale = TradeInfoModel::fromJson(json(kStoredSale));
    QCOMPARE(sale.trade.invoice, std::optional<QString>("77"));
    QCOMPARE(sale.tradeProductList.front().profit, 0.0);

    const TradeUploadModel upload = sale.getTradeUploadModel();
    TradeUploadModel expected;
    expected.backing = true;
    expected.customerId = "c4";
    expected.userId = "u7";
    expected.dollar = "SOM";
    expected.gross = "OPTOM";
    ProductTraderDto line;
    line.tradeProductId = "l1";
    line.name = "Non";
    line.productId = "p1";
    line.salePrice = 2000;
    line.totalSalePrice = 6000;  // the price times the quantity, not the stale stored total
    line.tradedQuantity = 3;
    line.amount = 17;
    line.type = "single";
    expected.productTraderDto = {line};
    expected.branchId = "b2";
    expected.paymentDtoList = {PaymentUploadModel{4000, 0, false, "pm1", "NAQD"}};
    expected.paidSum = 4000;
    expected.totalSum = 6000;
    expected.paymentStatusId = "ps2";
    expected.debdSum = 2000;
    expected.tradeDescription = "qarzga";
    expected.invoice = "77";
    expected.debtSum = 2000;
    QVERIFY(upload == expected);
    QVERIFY(sale.getProductTraderDto() == QList<ProductTraderDto>({line}));
    // The getters compute anew and leave the stored sale as it was.
    QVERIFY(sale.getTradeUploadModel() == upload);
}

void TestTradeRecords::dollarTradeIgnoresCase_data() {
    QTest::addColumn<QString>("dollar");
    QTest::addColumn<bool>("expected");
    QTest::newRow("lower") << "dollar" << true;
    QTest::newRow("capitalised") << "Dollar" << true;
    QTest::newRow("upper") << "DOLLAR" << true;
    QTest::newRow("som") << "SOM" << false;
}

void TestTradeRecords::dollarTradeIgnoresCase() {
    QFETCH(QString, dollar);
    QFETCH(bool, expected);
    TradeInfoModel sale;
    sale.trade.dollar = dollar;
    QCOMPARE(sale.getTradeUploadModel().dollarTrade, expected);
}

void TestTradeRecords::derivedPayment_data() {
    QTest::addColumn<double>("paidSum");
    QTest::addColumn<double>("paidSumDollar");
    QTest::addColumn<bool>("isDollar");
    QTest::newRow("dollars only") << 0.0 << 5.0 << true;
    QTest::newRow("both currencies") << 1.0 << 5.0 << false;
    QTest::newRow("nothing paid") << 0.0 << 0.0 << false;
}

void TestTradeRecords::derivedPayment() {
    QFETCH(double, paidSum);
    QFETCH(double, paidSumDollar);
    QFETCH(bool, isDollar);
    TradeInfoModel sale;
    sale.trade.paidSum = paidSum;
    sale.trade.paidSumDollar = paidSumDollar;
    sale.trade.payMethod = {"pm9", "USD", false};
    const QList<PaymentUploadModel> expected{PaymentUploadModel{paidSum, paidSumDollar, isDollar, "pm9", "USD"}};
    QVERIFY(sale.getPaymentUploadModels() == expected);
}

void TestTradeRecords::storedPaymentsWinEvenWithoutPayMethod() {
    TradeInfoModel sale;
    sale.paymentDtoList = {PaymentUploadModel{10, 0, false, "a", "NAQD"}, PaymentUploadModel{0, 2, true, "b", "USD"}};
    QVERIFY(sale.getPaymentUploadModels() == sale.paymentDtoList);
    sale.paymentDtoList.clear();
    QVERIFY(sale.getPaymentUploadModels().isEmpty());
}

void TestTradeRecords::lineWithProductAndVariant() {
    const TradeInfoModel sale = TradeInfoModel::fromJson(json(R"({"tradeProductList":[
        {"id":"l1","product":{"id":"p1","name":"Ko'ylak","salePrice":90000},
         "productTypePrice":{"id":"v1","name":"Ko'ylak qizil","salePrice":95000},"tradedQuantity":1},
        {"id":"l2","productTypePrice":{"id":"v2","name":"Ko'ylak ko'k","salePrice":0.1},"tradedQuantity":3}]})"));
    const QList<ProductTraderDto> lines = sale.getProductTraderDto();
    const QList<ProductTraderDto> upload = sale.getTradeUploadModel().productTraderDto;
    QCOMPARE(lines[0].type, QString("many"));
    QCOMPARE(upload[0].type, QString("single"));
    QCOMPARE(lines[0].name, QString("Ko'ylak"));
    QCOMPARE(lines[0].productId, QString("p1"));
    QCOMPARE(lines[0].productTypePriceId, QString("v1"));
    QCOMPARE(lines[0].salePrice, 90000.0);
    QCOMPARE(lines[1].type, QString("many"));
    QCOMPARE(upload[1].type, QString("many"));
    QCOMPARE(lines[1].productId, QString());
    // Money is rounded to the minor unit: 0.1 × 3 is 0.3, not 0.30000000000000004.
    QCOMPARE(text(toolkit::json::toValue(lines[1].totalSalePrice)), QByteArray("0.3"));
}

void TestTradeRecords::lineWithoutProductOrVariantCannotConvert() {
    const TradeInfoModel sale = TradeInfoModel::fromJson(json(R"({"tradeProductList":[{"id":"l1"}]})"));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, sale.getProductTraderDto());
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, sale.getTradeUploadModel());
}

void TestTradeRecords::nestedProductDefaults() {
    const ProductTypePrice variant = ProductTypePrice::fromJson(json(R"({"id":"v1"})"));
    QVERIFY(variant.product == ProductInfo{});
    QVERIFY(variant.productTypeValue == ProductTypeValue{});
    QVERIFY(!TradeProductList::fromJson(json("{}")).product);
    const ProductTypeValue a = ProductTypeValue::fromJson(json(R"({"id":"v","productType":{"id":"t"}})"));
    const ProductTypeValue b = ProductTypeValue::fromJson(json(R"({"id":"v","productType":{"id":"u"}})"));
    QVERIFY(!(a == b));
    QVERIFY(a == ProductTypeValue::fromJson(a.toJson()));
}

void TestTradeRecords::profit_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<double>("expected");
    QTest::newRow("NaN text") << QByteArray(R"({"profit":"NaN"})") << 0.0;
    QTest::newRow("empty text") << QByteArray(R"({"profit":""})") << 0.0;
    QTest::newRow("words") << QByteArray(R"({"profit":"abc"})") << 0.0;
    QTest::newRow("numeric text") << QByteArray(R"({"profit":"12.5"})") << 12.5;
    QTest::newRow("number") << QByteArray(R"({"profit":12})") << 12.0;
    QTest::newRow("missing") << QByteArray("{}") << 0.0;
    QTest::newRow("null") << QByteArray(R"({"profit":null})") << 0.0;
}

void TestTradeRecords::profit() {
    QFETCH(QByteArray, input);
    QFETCH(double, expected);
    const TradeProductList line = TradeProductList::fromJson(json(input.toStdString()));
    QCOMPARE(line.profit, expected);
    // A line read twice from the same answer is the same line, so no change is seen where
    // there is none.
    QCOMPARE(line, TradeProductList::fromJson(json(input.toStdString())));
    // A line that was read can be written, and reads back with the same profit.
    const QByteArray written = writeBack<TradeProductList>(input.toStdString());
    QCOMPARE(TradeProductList::fromJson(json(written.toStdString())).profit, expected);
    try {
        TradeProductList::fromJson(json(R"({"profit":true})"));
        QFAIL("a boolean profit should fail");
    } catch (const JsonFormatError& error) {
        QCOMPARE(QString::fromUtf8(error.what()), QString("Invalid input for true"));
    }
}

void TestTradeRecords::tradeShort() {
    const TradeShort epoch = TradeShort::fromJson(json(R"({"tradeId":5,"createdAt":0})"));
    QCOMPARE(epoch.tradeId, QString("5"));
    QCOMPARE(epoch.createdAt, QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC));
    QCOMPARE(epoch.createdAt.timeSpec(), Qt::UTC);
    QCOMPARE(epoch.totalSum, 0.0);
    const TradeShort fraction = TradeShort::fromJson(json(R"({"createdAt":1709629665123.9,"totalSum":5})"));
    QCOMPARE(fraction.createdAt.toMSecsSinceEpoch(), qint64(1709629665123));
    QCOMPARE(fraction.totalSum, 5.0);
}

void TestTradeRecords::tradeShortFailures_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("no createdAt") << QByteArray(R"({"tradeId":"t1"})");
    QTest::newRow("createdAt as text") << QByteArray(R"({"createdAt":"2024-03-05"})");
    QTest::newRow("beyond the date range") << QByteArray(R"({"createdAt":9e15})");
    QTest::newRow("total as text") << QByteArray(R"({"createdAt":0,"totalSum":"5"})");
    QTest::newRow("not an object") << QByteArray("[]");
}

void TestTradeRecords::tradeShortFailures() {
    QFETCH(QByteArray, input);
    // One log line with the error and the object it came from.
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression("^Error parsing TradeShort: .+ \\| JSON: " +
                           QRegularExpression::escape(QString::fromUtf8(normalized(input.toStdString()))) + "$"));
    try {
        TradeShort::fromJson(json(input.toStdString()));
        QFAIL("the read should fail");
    } catch (const std::runtime_error& error) {
        QVERIFY(QString::fromUtf8(error.what()).startsWith("Error parsing TradeShort: "));
    }
}

void TestTradeRecords::orderTotalsTruncate_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("positive") << QByteArray(R"({"totalSum":12.9})") << qint64(12);
    QTest::newRow("negative") << QByteArray(R"({"totalSum":-3.7})") << qint64(-3);
}

void TestTradeRecords::orderTotalsTruncate() {
    QFETCH(QByteArray, input);
    QFETCH(qint64, expected);
    QCOMPARE(WaitingModel::fromJson(json(input.toStdString())).totalSum, expected);
}

void TestTradeRecords::orderLineKeepsSubMeasurementName() {
    const auto line = WaitingProductGetDtoList::fromJson(json(R"({"subMeasurementName":5})"));
    QCOMPARE(text(line.subMeasurementName), QByteArray("5"));
    QCOMPARE(text(line.toJson().at("subMeasurementName")), QByteArray("5"));
    QCOMPARE(text(WaitingProductGetDtoList{}.toJson().at("subMeasurementName")), QByteArray(R"("")"));
}

void TestTradeRecords::orderLineToSend() {
    WaitingProductDtoList line;
    line.productName = "Non";
    line.amount = 40;
    for (const std::optional<QString>& id : {std::optional<QString>(), std::optional<QString>("")}) {
        line.productId = id;
        const boost::json::object written = line.toJson();
        QVERIFY(!written.contains("productId"));
        QVERIFY(!written.contains("amount"));
        QCOMPARE(text(written.at("productTypePriceId")), QByteArray("null"));
        QCOMPARE(written.size(), std::size_t(10));
    }
    line.productId = "p1";
    QCOMPARE(line.toJson().size(), std::size_t(11));
}

void TestTradeRecords::orderLineReadLeniently() {
    const auto line = WaitingProductDtoList::fromJson(json(R"({"subMeasurement":"true","productId":42})"));
    QVERIFY(!line.subMeasurement);
    QCOMPARE(line.productId, std::optional<QString>("42"));
    QVERIFY(WaitingProductDtoList::fromJson(json(R"({"subMeasurement":true})")).subMeasurement);
}

void TestTradeRecords::orderToSend() {
    WaitingUploadModel order;
    order.dollar = "SOM";
    order.branchId = "b1";
    order.userId = "u1";
    WaitingProductDtoList line;
    line.productName = "Non";
    line.productId = "p1";
    line.quantity = 2;
    order.waitingProductDtoList = {line};
    order.description = "ertaga";
    order.totalSum = 8000;
    order.quantity = 2;
    order.deliveryDate = QDateTime(QDate(2024, 3, 5), QTime(9, 7, 45, 123));
    order.status = "YANGI";
    order.stepStatusId = "s1";
    QCOMPARE(text(order.toJson()),
             normalized(R"({"dollar":"SOM","gross":"","branchId":"b1","customerId":null,"userId":"u1",
                 "waitingProductDtoList":[{"productName":"Non","productTypePriceId":null,"quantity":2.0,
                   "totalPrice":0.0,"subMeasurement":false,"measurementName":"","selectMeasurement":"",
                   "subMeasurementName":"","subMeasurementValue":0,"salePrice":0.0,"productId":"p1"}],
                 "description":"ertaga","totalSum":8000.0,"advancePayment":0.0,"quantity":2.0,"deliveryId":null,
                 "stepStatusId":"s1","deliveryDate":"2024-03-05 09:07:00","status":"YANGI"})"));
}

void TestTradeRecords::orderEquality() {
    WaitingUploadModel a;
    a.stepStatusId = "s1";
    WaitingUploadModel b = a;
    b.deliveryDate = QDateTime(QDate(2024, 1, 1), QTime(8, 0));
    b.deliveryId = "car1";
    b.status = "YANGI";
    QVERIFY(a == b);
    b.stepStatusId = "s2";
    QVERIFY(!(a == b));
}

void TestTradeRecords::deliveryDateFormat_data() {
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QString>("expected");
    QTest::newRow("seconds are dropped") << QDateTime(QDate(2024, 3, 5), QTime(9, 7, 45, 123)) << "2024-03-05 09:07:00";
    QTest::newRow("year filled to four digits")
        << QDateTime(QDate(987, 12, 31), QTime(23, 59)) << "0987-12-31 23:59:00";
}

void TestTradeRecords::deliveryDateFormat() {
    QFETCH(QDateTime, date);
    QFETCH(QString, expected);
    QCOMPARE(formatDeliveryDate(date), expected);
}

KAVSAR_TEST_GUILESS_MAIN(TestTradeRecords)
#include "test_trade_records.moc"

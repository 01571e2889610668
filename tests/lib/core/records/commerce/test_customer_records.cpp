// Customers, groups, repayments, statistics and histories, search hits and delivery planning.

#include "core/records/customer/add_customer_model.h"
#include "core/records/customer/customer_info_model.h"
#include "core/records/customer/customer_pagination_model.h"
#include "core/records/customer/customer_prevented_info_model.h"
#include "core/records/customer/customer_repayment_model.h"
#include "core/records/customer/customer_search_dto.h"
#include "core/records/customer/customer_trade_info_model.h"
#include "core/records/delivery/customer_delivery_dto.h"
#include "record_test_support.h"
#include "support/main/test_main.h"

#include <QTest>

using namespace kavsar;
using namespace records_test;
using toolkit::json::JsonTypeError;

namespace {

const QHash<QString, RoundTrip>& customerRoundTrips() {
    static const QHash<QString, RoundTrip> table{
        {"AddCustomerModel", roundTripOf<AddCustomerModel>()},
        {"AddCustomerGroupModel", roundTripOf<AddCustomerGroupModel>()},
        {"CustomerInfoModel", roundTripOf<CustomerInfoModel>()},
        {"CustomerPreventedInfoModel", roundTripOf<CustomerPreventedInfoModel>()},
        {"PreventedDto", roundTripOf<PreventedDto>()},
        {"CustomerTradeInfoModel", roundTripOf<CustomerTradeInfoModel>()},
        {"CustomerPaginationModel", roundTripOf<CustomerPaginationModel>()},
    };
    return table;
}

constexpr std::string_view kCustomerWritten = R"({"name":"Dilnoza","phoneNumber":"+998901112233",
    "telegram":"@dilnoza","customerGroupId":"g1","description":"","branches":["b1","b2"],"debt":150000.0,
    "latitude":41.3,"longitude":69.25,"address":"Toshkent","birthday":946670400000,"contactDate":0,
    "toliqism":"Akmal qizi","familya":"Rahimova","sex":false,"traderId":"u1",
    "branchNames":{"b1":"Chilonzor","b2":"Yunusobod"}})";

constexpr std::string_view kHistoryEntry = R"({"createAt":1709629665000,"productCutomerDtoList":[
    {"productName":"Non","attachmentId":"a1","productCount":2,"measurementName":"dona","totalSalePrice":8000.0},
    {"productName":"Guruch","attachmentId":"","productCount":2.5,"measurementName":"kg","totalSalePrice":37500}],
    "totalSumma":45500.0,"trade":true,"paid":false,"tradeBacking":false,"paymentStatus":"QISMAN_TOLANGAN",
    "currentDebt":10000.0,"currentDebt2":0.0,"oldDebt":null,"poidSum":35500.0,"customerQarz":10000.0,
    "tradeDescription":null,"paidDescription":"naqd","discountSum":0.0})";

const std::string kAllDefaultsCustomer =
    R"({"id":"","name":"","phoneNumber":"","telegram":"","description":"","toliqism":"","familya":"","sex":null,
        "traderId":"","customerGroupId":"","customerGroupName":"","customerGroupPercent":0.0,"branches":[],
        "debt":0.0,"dollarDebt":0.0,"payDate":null,"birthday":0,"latitude":0.0,"longitude":0.0,"address":"",
        "lidCustomer":false})";

QString shown(const std::optional<QString>& text) {
    return text.value_or(QStringLiteral("-"));
}

// The hit's fields joined by "|", "-" for none; "fails" when the read throws.
QString searchHitFields(const QByteArray& input) {
    try {
        const CustomerSearchDto hit = CustomerSearchDto::fromJson(json(input.toStdString()));
        return QStringList{shown(hit.id),
                           hit.name,
                           shown(hit.toliqism),
                           shown(hit.familya),
                           QString::number(hit.debt),
                           QString::number(hit.cashback)}
            .join(u'|');
    } catch (const JsonTypeError&) {
        return QStringLiteral("fails");
    }
}

// The suggestion's fields joined by "|"; "fails" when the read throws.
QString suggestionFields(const QByteArray& input) {
    try {
        const ProductSuggestionDto d = ProductSuggestionDto::fromJson(json(input.toStdString()));
        return QStringList{d.productId,
                           d.productName,
                           d.barcode,
                           QString::number(d.price),
                           d.photoUrl,
                           QString::number(d.availableQuantity),
                           QString::number(d.recommendedQuantity),
                           d.tradeToday ? QStringLiteral("yes") : QStringLiteral("no"),
                           QString::number(d.factTrade)}
            .join(u'|');
    } catch (const JsonTypeError&) {
        return QStringLiteral("fails");
    }
}

}  // namespace

class TestCustomerRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void defaults_data();
    void defaults();
    void mismatchFails_data();
    void mismatchFails();

    void customerIdIsNeitherWrittenNorCompared();
    void customerCopyCarriesId();
    void customerMapsToSaleCustomer();
    void groupCopyIsANewGroup();
    void repaymentWritesEightKeys();
    void statisticsDates_data();
    void statisticsDates();
    void statisticsScoreAndSegment();
    void historyEqualityIgnoresSomeFields();
    void historyNumbersKeepTheirKind();

    void searchHit();
    void searchHitOddValues_data();
    void searchHitOddValues();
    void deliveryCustomer_data();
    void deliveryCustomer();
    void deliveryCustomerNeedsQuantity_data();
    void deliveryCustomerNeedsQuantity();
    void productSuggestion_data();
    void productSuggestion();
    void productSuggestionOddValues_data();
    void productSuggestionOddValues();
};

void TestCustomerRecords::roundTrip_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    const auto same = [](const char* tag, const char* kind, std::string_view fixture) {
        QTest::newRow(tag) << kind << QByteArray(fixture.data(), qsizetype(fixture.size())) << normalized(fixture);
    };
    same("customer", "AddCustomerModel", kCustomerWritten);
    same("group", "AddCustomerGroupModel", R"({"id":"g1","name":"VIP","percent":5.0,"businessId":"biz"})");
    same("debt history entry", "CustomerPreventedInfoModel",
         R"({"totalPaidSumDto":{"createAt":1,"paidSum":1000.0,"payMethodName":"Naqd","description":"to'lov"},
             "backingProductDto":null,"customerDebtRepaymentDto":null,"debtSum":-500.0,"balance":500.0,
             "description":""})");
    same("sales history entry", "CustomerTradeInfoModel", kHistoryEntry);
    QTest::newRow("customer page") << "CustomerPaginationModel"
                                   << QByteArray(R"({"totalItems":1,"data":[{}],"totalPages":1,"currentPage":0})")
                                   << normalized(R"({"totalItems":1,"data":[)" + kAllDefaultsCustomer +
                                                 R"(],"totalPages":1,"currentPage":0})");

    QTest::newRow("customer read with id is written without it")
        << "AddCustomerModel" << QByteArray(R"({"id":"c1","name":"Olim","sex":null})")
        << normalized(R"({"name":"Olim","phoneNumber":"","telegram":"","customerGroupId":"","description":"",
                          "branches":[],"debt":0.0,"latitude":0.0,"longitude":0.0,"address":"","birthday":0,
                          "contactDate":0,"toliqism":"","familya":"","sex":null,"traderId":"","branchNames":null})");
    QTest::newRow("description from the older key")
        << "PreventedDto" << QByteArray(R"({"createAt":5,"paidDescription":"eski"})")
        << normalized(R"({"createAt":5,"paidSum":0.0,"payMethodName":"","description":"eski"})");
    QTest::newRow("description wins over the older key")
        << "PreventedDto" << QByteArray(R"({"description":"yangi","paidDescription":"eski"})")
        << normalized(R"({"createAt":0,"paidSum":0.0,"payMethodName":"","description":"yangi"})");
    QTest::newRow("history invoice is not sent")
        << "CustomerTradeInfoModel" << QByteArray(R"({"invoice":"42","tradeBacking":true})")
        << normalized(R"({"createAt":0,"productCutomerDtoList":[],"totalSumma":0.0,"trade":false,"paid":false,
                          "tradeBacking":true,"paymentStatus":null,"currentDebt":0.0,"currentDebt2":0.0,
                          "oldDebt":null,"poidSum":0.0,"customerQarz":0.0,"tradeDescription":null,
                          "paidDescription":null,"discountSum":0.0})");
}

void TestCustomerRecords::roundTrip() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    QCOMPARE(customerRoundTrips().value(kind)(input.toStdString()), expected);
}

void TestCustomerRecords::defaults_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("statistics write three keys")
        << "CustomerInfoModel"
        << normalized(R"({"customerDto":)" + kAllDefaultsCustomer + R"(,"totalTradeSum":0.0,"totalProfitSum":0.0})");
    QTest::newRow("group") << "AddCustomerGroupModel"
                           << normalized(R"({"id":null,"name":"","percent":0.0,"businessId":""})");
    QTest::newRow("debt amount") << "PreventedDto"
                                 << normalized(R"({"createAt":0,"paidSum":0.0,"payMethodName":"","description":""})");
}

void TestCustomerRecords::defaults() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, expected);
    QCOMPARE(customerRoundTrips().value(kind)("{}"), expected);
}

void TestCustomerRecords::mismatchFails_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("key");
    QTest::newRow("branch id as number") << "AddCustomerModel" << QByteArray(R"({"branches":[1]})") << "branches[0]";
    QTest::newRow("branch name as number")
        << "AddCustomerModel" << QByteArray(R"({"branchNames":{"b1":1}})") << "branchNames.b1";
    QTest::newRow("branch names as list")
        << "AddCustomerModel" << QByteArray(R"({"branchNames":["b1"]})") << "branchNames";
    QTest::newRow("description as number")
        << "PreventedDto" << QByteArray(R"({"paidDescription":5})") << "paidDescription";
    QTest::newRow("history line that is no object")
        << "CustomerTradeInfoModel" << QByteArray(R"({"productCutomerDtoList":[3]})") << "productCutomerDtoList[0]";
    QTest::newRow("history count as text")
        << "CustomerTradeInfoModel" << QByteArray(R"({"productCutomerDtoList":[{"productCount":"2"}]})")
        << "productCutomerDtoList[0].productCount";
    QTest::newRow("statistics date beyond the range")
        << "CustomerInfoModel" << QByteArray(R"({"lastTradeDate":-8640000000000001})") << "lastTradeDate";
    QTest::newRow("statistics score as text") << "CustomerInfoModel" << QByteArray(R"({"rfmScore":"4"})") << "rfmScore";
    QTest::newRow("statistics segment beyond a double")
        << "CustomerInfoModel" << QByteArray(R"({"segment":1e400})") << "segment";
    QTest::newRow("statistics customer pay date in year 10000")
        << "CustomerInfoModel" << QByteArray(R"({"customerDto":{"payDate":253402300800000}})") << "customerDto.payDate";
}

void TestCustomerRecords::mismatchFails() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, input);
    QFETCH(QString, key);
    try {
        customerRoundTrips().value(kind)(input.toStdString());
        QFAIL("the read should fail");
    } catch (const JsonTypeError& error) {
        QCOMPARE(QString::fromStdString(error.key()), key);
    }
}

void TestCustomerRecords::customerIdIsNeitherWrittenNorCompared() {
    const AddCustomerModel read = AddCustomerModel::fromJson(json(R"({"id":"c1","name":"Olim"})"));
    QCOMPARE(read.id, std::optional<QString>("c1"));
    QCOMPARE(AddCustomerModel::fromJson(json("{}")).id, std::optional<QString>(""));
    AddCustomerModel other = read;
    other.id = "c2";
    QVERIFY(read == other);
    other.name = "Vali";
    QVERIFY(!(read == other));
    QCOMPARE(read.toJson().size(), std::size_t(17));
}

void TestCustomerRecords::customerCopyCarriesId() {
    const AddCustomerModel read = AddCustomerModel::fromJson(json(R"({"id":"c1","name":"Olim","sex":true})"));
    const AddCustomerModel copy = read.copyWith({.phoneNumber = QString("+998"), .sex = std::nullopt});
    QCOMPARE(copy.id, read.id);
    QCOMPARE(copy.phoneNumber, QString("+998"));
    QCOMPARE(copy.sex, std::optional<bool>(true));  // none never clears
}

void TestCustomerRecords::customerMapsToSaleCustomer() {
    AddCustomerModel customer = AddCustomerModel::fromJson(json(kCustomerWritten));
    customer.id = std::nullopt;
    const CustomerTradeModel mapped = customer.toCustomerTradeModel();
    CustomerTradeModel expected;
    expected.name = "Dilnoza";
    expected.phoneNumber = "+998901112233";
    expected.telegram = "@dilnoza";
    expected.toliqism = "Akmal qizi";
    expected.familya = "Rahimova";
    expected.sex = false;
    expected.traderId = "u1";
    expected.customerGroupId = "g1";
    expected.branches = {"b1", "b2"};
    expected.debt = 150000;
    expected.birthday = 946670400000;
    expected.latitude = 41.3;
    expected.longitude = 69.25;
    expected.address = "Toshkent";
    QVERIFY(mapped == expected);
    customer.id = "c7";
    QCOMPARE(customer.toCustomerTradeModel().id, QString("c7"));
}

void TestCustomerRecords::groupCopyIsANewGroup() {
    const AddCustomerGroupModel group{"g1", "VIP", 5, "biz"};
    const AddCustomerGroupModel copy = group.copyWith({.name = QString("Oltin")});
    QVERIFY(!copy.id);
    QCOMPARE(copy.name, QString("Oltin"));
    QCOMPARE(copy.percent, 5.0);
    QCOMPARE(copy.businessId, QString("biz"));
    AddCustomerGroupModel renamed = group;
    renamed.name = "Oltin";
    QVERIFY(!(copy == renamed));  // told apart by id as well
}

void TestCustomerRecords::repaymentWritesEightKeys() {
    CustomerRepaymentModel repayment;
    repayment.id = "c1";
    repayment.repayment = 1250000;
    repayment.repaymentDollar = 100;
    repayment.isDollar = true;
    repayment.payDate = "2024-03-05T09:07:45.123";
    repayment.repaymentRows = {RepaymentRow{10, true, "pm", true}};
    QCOMPARE(text(repayment.toJson()),
             normalized(R"({"repayment":1250000.0,"repaymentDollar":100.0,"isDollar":true,"id":"c1",
                 "description":"","paymentMethodId":"","payDate":"2024-03-05T09:07:45.123","branchId":""})"));
    QCOMPARE(text(RepaymentRow{10, true, "pm", true}.toJson()),
             QByteArray(R"({"amount":10.0,"isDollar":true,"payMethodId":"pm"})"));
    QVERIFY(repayment == repayment.copyWith({}));
    QVERIFY(!(repayment == repayment.copyWith({.repaymentRows = QList<RepaymentRow>{}})));
    const RepaymentRow row = RepaymentRow{}.copyWith({.isNegative = true});
    QVERIFY(row.isNegative && row.amount == 0.0);
}

void TestCustomerRecords::statisticsDates_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QDateTime>("expected");  // invalid: none
    QTest::newRow("local text") << QByteArray(R"({"lastTradeDate":"2024-03-05T09:07:45"})")
                                << QDateTime(QDate(2024, 3, 5), QTime(9, 7, 45));
    QTest::newRow("milliseconds") << QByteArray(R"({"lastTradeDate":1709629665000})")
                                  << QDateTime::fromMSecsSinceEpoch(1709629665000, Qt::LocalTime);
    QTest::newRow("text that is no date") << QByteArray(R"({"lastTradeDate":"kecha"})") << QDateTime();
    QTest::newRow("decimal number") << QByteArray(R"({"lastTradeDate":1709629665000.5})") << QDateTime();
    QTest::newRow("missing") << QByteArray("{}") << QDateTime();
}

void TestCustomerRecords::statisticsDates() {
    QFETCH(QByteArray, input);
    QFETCH(QDateTime, expected);
    const CustomerInfoModel info = CustomerInfoModel::fromJson(json(input.toStdString()));
    QCOMPARE(info.lastTradeDate.has_value(), expected.isValid());
    if (info.lastTradeDate)
        QCOMPARE(*info.lastTradeDate, expected);
}

void TestCustomerRecords::statisticsScoreAndSegment() {
    const CustomerInfoModel info = CustomerInfoModel::fromJson(json(R"({"segment":2,"rfmScore":4.7,"carshback":3})"));
    QCOMPARE(info.segment, std::optional<QString>("2"));
    QCOMPARE(info.rfmScore, std::optional<qint64>(4));
    QCOMPARE(info.carshback, 3.0);
    const CustomerInfoModel empty = CustomerInfoModel::fromJson(json("{}"));
    QVERIFY(!empty.rfmScore && !empty.segment && !empty.lastTradeDate);
    QVERIFY(empty == CustomerInfoModel{});
    QVERIFY(!(empty == info));
}

void TestCustomerRecords::historyEqualityIgnoresSomeFields() {
    const CustomerTradeInfoModel entry = CustomerTradeInfoModel::fromJson(json(kHistoryEntry));
    CustomerTradeInfoModel other = entry;
    other.tradeBacking = true;
    other.currentDebt2 = 7;
    other.invoice = "99";
    QVERIFY(entry == other);
    other.poidSum = 1;
    QVERIFY(!(entry == other));
    other = entry;
    other.productCutomerDtoList[1].productCount = 2.5;  // same value and kind
    QVERIFY(entry == other);
    other.productCutomerDtoList[1].productName = "Un";
    QVERIFY(!(entry == other));
}

void TestCustomerRecords::historyNumbersKeepTheirKind() {
    const CustomerTradeInfoModel entry = CustomerTradeInfoModel::fromJson(json(kHistoryEntry));
    QVERIFY(std::holds_alternative<qint64>(entry.productCutomerDtoList[0].productCount));
    QVERIFY(std::holds_alternative<double>(entry.productCutomerDtoList[1].productCount));
    QCOMPARE(toDouble(entry.productCutomerDtoList[1].productCount), 2.5);
    QCOMPARE(text(entry.productCutomerDtoList[1].toJson().at("totalSalePrice")), QByteArray("37500"));
}

void TestCustomerRecords::searchHit() {
    const CustomerSearchDto hit =
        CustomerSearchDto::fromJson(json(R"({"id":12,"name":"  Olim ","familya":"Qodirov","debt":5})"));
    QCOMPARE(hit.id, std::optional<QString>("12"));
    QCOMPARE(hit.fullName(), QString("Olim  Qodirov"));
    QCOMPARE(hit.debt, 5.0);
    const CustomerSearchDto nameOnly = CustomerSearchDto::fromJson(json(R"({"name":" Olim ","id":null})"));
    QCOMPARE(nameOnly.fullName(), QString("Olim"));
    // A hit without an id has none, never the text "null".
    QVERIFY(!nameOnly.id);
    QCOMPARE(CustomerSearchDto::fromJson(json(R"({"name":7,"toliqism":"A"})")).fullName(), QString("7 A"));
}

// Texts take any value's text form, the amounts must be JSON numbers.
void TestCustomerRecords::searchHitOddValues_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("fields");  // id|name|toliqism|familya|debt|cashback
    QTest::newRow("nothing") << QByteArray("{}") << "-||-|-|0|0";
    QTest::newRow("all null")
        << QByteArray(R"({"id":null,"name":null,"toliqism":null,"familya":null,"debt":null,"cashback":null})")
        << "-||-|-|0|0";
    QTest::newRow("texts of other kinds")
        << QByteArray(R"({"id":1.5,"name":true,"toliqism":3,"familya":{"a":[1]}})") << R"(1.5|true|3|{"a":[1]}|0|0)";
    QTest::newRow("amounts whole and fractional") << QByteArray(R"({"debt":-5,"cashback":2.5})") << "-||-|-|-5|2.5";
    QTest::newRow("a debt as text") << QByteArray(R"({"debt":"5"})") << "fails";
    QTest::newRow("a cashback as a flag") << QByteArray(R"({"cashback":true})") << "fails";
    QTest::newRow("an id beyond a double") << QByteArray(R"({"id":1e400})") << "fails";
    QTest::newRow("a surname beyond a double") << QByteArray(R"({"familya":-1e400})") << "fails";
}

void TestCustomerRecords::searchHitOddValues() {
    QFETCH(QByteArray, input);
    QFETCH(QString, fields);
    QCOMPARE(searchHitFields(input), fields);
}

void TestCustomerRecords::deliveryCustomer_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("id");  // empty: none
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("lastTrade");
    QTest::addColumn<qint64>("tradeToday");
    QTest::newRow("defaults") << QByteArray(R"({"totalRecommendedQuantity":3})") << ""
                              << "Nomaʼlum" << qint64(0) << qint64(1);
    QTest::newRow("full") << QByteArray(R"({"customerId":5,"customerName":"Olim","lastTradeDate":"1709629665000",
                                            "totalRecommendedQuantity":2.5,"tradeToday":0,"traderFullName":"x"})")
                          << "5"
                          << "Olim" << qint64(1709629665000) << qint64(0);
    QTest::newRow("unparsable values fall back")
        << QByteArray(R"({"customerId":null,"lastTradeDate":"kecha","totalRecommendedQuantity":0,"tradeToday":"1.5"})")
        << ""
        << "Nomaʼlum" << qint64(0) << qint64(1);
    QTest::newRow("numbers as text") << QByteArray(R"({"lastTradeDate":1000,"totalRecommendedQuantity":1,
                                                       "tradeToday":"2"})")
                                     << ""
                                     << "Nomaʼlum" << qint64(1000) << qint64(2);
}

void TestCustomerRecords::deliveryCustomer() {
    QFETCH(QByteArray, input);
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(qint64, lastTrade);
    QFETCH(qint64, tradeToday);
    const CustomerDeliveryDto dto = CustomerDeliveryDto::fromJson(json(input.toStdString()));
    QCOMPARE(dto.customerId, id.isEmpty() ? std::nullopt : std::optional<QString>(id));
    QCOMPARE(dto.customerName, name);
    QCOMPARE(dto.lastTradeDate.toMSecsSinceEpoch(), lastTrade);
    QCOMPARE(dto.lastTradeDate.timeSpec(), Qt::LocalTime);
    QCOMPARE(dto.tradeToday, tradeToday);
}

void TestCustomerRecords::deliveryCustomerNeedsQuantity_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("missing") << QByteArray("{}");
    QTest::newRow("null") << QByteArray(R"({"totalRecommendedQuantity":null})");
    QTest::newRow("text") << QByteArray(R"({"totalRecommendedQuantity":"3"})");
    QTest::newRow("date beyond the range")
        << QByteArray(R"({"totalRecommendedQuantity":1,"lastTradeDate":"9000000000000000"})");
}

void TestCustomerRecords::deliveryCustomerNeedsQuantity() {
    QFETCH(QByteArray, input);
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, CustomerDeliveryDto::fromJson(json(input.toStdString())));
}

void TestCustomerRecords::productSuggestion_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<double>("price");
    QTest::addColumn<bool>("tradeToday");
    QTest::newRow("price as text") << QByteArray(R"({"price":"12.5","tradeToday":true})") << 12.5 << true;
    QTest::newRow("price as number") << QByteArray(R"({"price":12.5})") << 12.5 << false;
    QTest::newRow("price that is no number") << QByteArray(R"({"price":"arzon"})") << 0.0 << false;
    QTest::newRow("price NaN text") << QByteArray(R"({"price":"NaN"})") << 0.0 << false;
    QTest::newRow("flag as text") << QByteArray(R"({"tradeToday":"true"})") << 0.0 << false;
}

void TestCustomerRecords::productSuggestion() {
    QFETCH(QByteArray, input);
    QFETCH(double, price);
    QFETCH(bool, tradeToday);
    const ProductSuggestionDto dto = ProductSuggestionDto::fromJson(json(input.toStdString()));
    QCOMPARE(dto.price, price);
    QCOMPARE(dto.tradeToday, tradeToday);
    const ProductSuggestionDto numbers = ProductSuggestionDto::fromJson(
        json(R"({"productId":9,"barcode":478,"availableQuantity":"4","recommendedQuantity":2,"factTrade":"1e2"})"));
    QCOMPARE(numbers.productId, QString("9"));
    QCOMPARE(numbers.barcode, QString("478"));
    QCOMPARE(numbers.availableQuantity, 4.0);
    QCOMPARE(numbers.recommendedQuantity, 2.0);
    QCOMPARE(numbers.factTrade, 100.0);
}

// Texts take any value's text form, the amounts a number or a number's text (0 for anything
// else), and only the JSON value true is a sale today.
void TestCustomerRecords::productSuggestionOddValues_data() {
    QTest::addColumn<QByteArray>("input");
    // productId|productName|barcode|price|photoUrl|availableQuantity|recommendedQuantity|tradeToday|factTrade
    QTest::addColumn<QString>("fields");
    QTest::newRow("nothing") << QByteArray("{}") << "|||0||0|0|no|0";
    QTest::newRow("all null") << QByteArray(R"({"productId":null,"productName":null,"barcode":null,"price":null,)"
                                            R"("photoUrl":null,"availableQuantity":null,"recommendedQuantity":null,)"
                                            R"("tradeToday":null,"factTrade":null})")
                              << "|||0||0|0|no|0";
    QTest::newRow("texts of other kinds")
        << QByteArray(R"({"productName":false,"photoUrl":[1,"a"],"barcode":-7})") << R"(|false|-7|0|[1,"a"]|0|0|no|0)";
    QTest::newRow("amounts as trimmed text and exponents")
        << QByteArray(R"({"price":" 12.5 ","availableQuantity":"-3","factTrade":2e1})") << "|||12.5||-3|0|no|20";
    QTest::newRow("amounts that are no number")
        << QByteArray(R"({"price":"1,5","availableQuantity":true,"recommendedQuantity":[2],"factTrade":"inf"})")
        << "|||0||0|0|no|0";
    QTest::newRow("a flag that is a number") << QByteArray(R"({"tradeToday":1})") << "|||0||0|0|no|0";
    QTest::newRow("an amount beyond a double") << QByteArray(R"({"recommendedQuantity":1e400})") << "fails";
    QTest::newRow("an id beyond a double") << QByteArray(R"({"productId":1e400})") << "fails";
}

void TestCustomerRecords::productSuggestionOddValues() {
    QFETCH(QByteArray, input);
    QFETCH(QString, fields);
    QCOMPARE(suggestionFields(input), fields);
}

KAVSAR_TEST_GUILESS_MAIN(TestCustomerRecords)
#include "test_customer_records.moc"

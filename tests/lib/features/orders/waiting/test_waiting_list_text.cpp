// The order list read straight from the answer's text gives what the document reader gives
// for the same text: the same orders, or the same error. The shapes the server sends are read
// without the document; the rest (kinds that fail, values read through their JSON text, keys
// given twice) are handed to it. Answers are read with their success flag and their page.

#include "support/main/test_main.h"

#include "core/orders/waiting_list_text.h"
#include "toolkit/json/json.h"

#include <QTest>

#include <variant>

using namespace kavsar;
using namespace kavsar::orders;

namespace {

// What a reader made of a text: the orders, or the error's kind and text.
using ListReading = std::variant<QList<Waiting>, QString>;

template <typename Read>
ListReading listReadingOf(Read read) {
    try {
        return read();
    } catch (const toolkit::json::JsonTypeError& error) {
        return QStringLiteral("type error: ") + QString::fromUtf8(error.what());
    } catch (const toolkit::json::JsonParseError& error) {
        return QStringLiteral("parse error: ") + QString::fromUtf8(error.what());
    }
}

QString describedReading(const ListReading& outcome) {
    if (const QString* error = std::get_if<QString>(&outcome))
        return *error;
    return QStringLiteral("%1 orders").arg(std::get<QList<Waiting>>(outcome).size());
}

// Every field of an order as the server writes it, with a line and a plan.
const char* const kFullOrder =
    R"({"id":"o-1","description":"Eshik oldida","totalSum":"687527.5","deliveryType":"PER_KM",)"
    R"("productsTotal":687527.5,"deliveryFee":15000,"deliveryDistanceKm":4.25,"deliveryAddress":"Chilonzor 9",)"
    R"("advancePayment":50000,"deliveryDate":1718000000000,"status":"Yetkazilmoqda","statusId":"s-3",)"
    R"("branchName":"Markaziy","userFirstName":"Ali","userLastName":"Valiyev","userUsername":"ali",)"
    R"("customerName":"Mijoz","customerToliqism":"Mijoz Karimov","customerFamilya":"Karimov",)"
    R"("deliveryLatitude":41.2856,"deliveryLongitude":69.2044,"customerLatitude":41.3,"customerLongitude":69.2,)"
    R"("customerDebt":-120000,"deliveryCarId":"car-1","driverFirstName":"Bobur","driverLastName":"Toshev",)"
    R"("driverUsername":"bobur","waitingProductList":[{"productName":"Non","productId":"p-1",)"
    R"("productTypePriceId":"tp-1","quantity":2,"totalPrice":25001.0,"subMeasurement":false,)"
    R"("measurementName":"dona","selectMeasurement":"dona","subMeasurementName":"","subMeasurementValue":0,)"
    R"("salePrice":12500.5,"amount":2}],"customerId":"c-1","tradeId":null,"allowedStatusIds":["s-4","s-5"],)"
    R"("createdAt":1717990000000,"nasiyaOfferAccepted":true,"nasiyaFirstPaymentDate":"2024-07-01",)"
    R"("nasiyaTotal":687527.5,"nasiyaDownPaymentPercent":10,"nasiyaDownPaymentAmount":68752.75,)"
    R"("nasiyaRemainingAmount":618774.75,"nasiyaTermMonths":3,"nasiyaPaymentScheduleJson":null,)"
    R"("nasiyaPaymentSchedule":[{"installmentNumber":1,"dueDate":"2024-07-01T00:00:00","amount":206258.25},)"
    R"({"installmentNumber":2,"dueDate":"2024-08-01T00:00:00","amount":206258.25}],)"
    R"("hideIfActionsExists":["CREATE_TRADE"]})";

}  // namespace

class TestWaitingListText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void agreesWithTheDocumentReader_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("direct");  // read without the document
        const QByteArray full(kFullOrder);
        QTest::newRow("every field") << "[" + full + "," + full + "]" << true;
        QTest::newRow("no orders") << QByteArray("[]") << true;
        QTest::newRow("an empty order") << QByteArray("[{}]") << true;
        QTest::newRow("every field null")
            << QByteArray(R"([{"id":null,"description":null,"totalSum":null,"deliveryType":null,"deliveryDate":null,)"
                          R"("status":null,"statusId":null,"deliveryLatitude":null,"waitingProductList":null,)"
                          R"("allowedStatusIds":null,"createdAt":null,"nasiyaOfferAccepted":null,)"
                          R"("nasiyaTermMonths":null,"nasiyaPaymentScheduleJson":null,"nasiyaPaymentSchedule":null,)"
                          R"("hideIfActionsExists":null}])")
            << true;
        QTest::newRow("texts in other kinds")
            << QByteArray(R"([{"id":17,"customerId":42.50,"statusId":true,"deliveryAddress":-3,"tradeId":1e3,)"
                          R"("deliveryCarId":18446744073709551615,"deliveryType":" per_km "}])")
            << true;
        QTest::newRow("amounts as text")
            << QByteArray(R"([{"totalSum":" 100000 ","productsTotal":"1,5","deliveryFee":"abc","advancePayment":true,)"
                          R"("customerDebt":"-5000","nasiyaTotal":{"x":1},"deliveryDistanceKm":1e400}])")
            << true;
        QTest::newRow("points and their fallbacks")
            << QByteArray(R"([{"deliveryLatitude":null,"customerLatitude":"41.3","deliveryLongitude":"north",)"
                          R"("customerLongitude":60},{"customerLongitude":69.25,"deliveryLatitude":"1.5"}])")
            << true;
        QTest::newRow("timestamps")
            << QByteArray(R"([{"createdAt":"1714557600000"},{"createdAt":"2024-05-01T10:00:00Z"},)"
                          R"({"createdAt":1714557600000.9},{"createdAt":true},{"createdAt":"yesterday"},)"
                          R"({"createdAt":1e30},{"createdAt":[1]}])")
            << true;
        QTest::newRow("status ids and actions of every kind")
            << QByteArray(
                   R"([{"allowedStatusIds":[5,"7",null,true,1.5],"hideIfActionsExists":["CREATE_TRADE","FLY",7]},)"
                   R"({"allowedStatusIds":[]}])")
            << true;
        QTest::newRow("flags and terms")
            << QByteArray(R"([{"nasiyaOfferAccepted":"true","nasiyaTermMonths":"6"},{"nasiyaOfferAccepted":{},)"
                          R"("nasiyaTermMonths":6.7},{"nasiyaTermMonths":true},{"nasiyaTermMonths":1e400}])")
            << true;
        // Written with plain literals: raw ones in this row lose moc the test class.
        QTest::newRow("plans in every shape")
            << QByteArray(
                   "[{\"nasiyaPaymentSchedule\":[5,[1],{\"installmentNumber\":null,\"number\":2.9,\"dueDate\":2024,"
                   "\"amount\":\"abc\"},{"
                   "\"number\":\"3\",\"installmentNumber\":\"4\",\"amount\":true,\"dueDate\":\" 2025-01-31 \"},{"
                   "\"amount\":1e400,\"extra\":{\"a\":[1]}}]},{"
                   "\"nasiyaPaymentSchedule\":[{\"number\":1}],\"nasiyaPaymentScheduleJson\":\"[{\\\"number\\\":7}]\"},"
                   "{"
                   "\"nasiyaPaymentScheduleJson\":\"[{oops\"},{"
                   "\"nasiyaPaymentScheduleJson\":\"{}\"},{"
                   "\"nasiyaPaymentScheduleJson\":\"  \",\"nasiyaPaymentSchedule\":[{\"number\":1}]},{"
                   "\"nasiyaPaymentScheduleJson\":{},\"nasiyaPaymentSchedule\":[{\"number\":1}]},{"
                   "\"nasiyaPaymentScheduleJson\":5},{"
                   "\"nasiyaPaymentSchedule\":\"[{\\\"amount\\\":\\\"1.5\\\"}]\"}]")
            << true;
        QTest::newRow("lines of every kind")
            << QByteArray(R"([{"waitingProductList":[{},{"productName":12,"productId":null,"productTypePriceId":7,)"
                          R"("quantity":18446744073709551615,"subMeasurement":"true","subMeasurementValue":2.7,)"
                          R"("measurementName":false},{"subMeasurement":true,"subMeasurementValue":-4,"amount":null,)"
                          R"("extra":{"x":[]},"subMeasurementName":"kg"}]}])")
            << true;
        QTest::newRow("a line's text that is an object")
            << QByteArray(R"([{"waitingProductList":[{"subMeasurementName":{"x":[]}}]}])") << false;
        QTest::newRow("escapes and keys spelled with them")
            << QByteArray(
                   "[{\"\\u0069d\":\"o-\\u00e9\",\"customerName\":\"A \\\"B\\\"\\n\\u0410\","
                   "\"description\":\"\\ud83d\\ude00\"}]")
            << true;
        QTest::newRow("fields the record does not know")
            << QByteArray(R"([{"id":"o-1","extra":{"nested":[{"id":"x"},[null,1e400]]},"more":[{"status":5}],)"
                          R"("status":"Yangi","tail":1e400}])")
            << true;
        QTest::newRow("a key given twice")
            << QByteArray(
                   R"([{"status":"Yangi","status":"Tayyor"},{"id":"a","waitingProductList":[{"quantity":1,"quantity":2}]}])")
            << false;
        QTest::newRow("an id that is an object") << QByteArray(R"([{"id":{"a":1}}])") << false;
        QTest::newRow("a text that is a number") << QByteArray(R"([{"id":"o-1"},{"customerName":12}])") << false;
        QTest::newRow("a status that is a list") << QByteArray(R"([{"status":["Yangi"]}])") << false;
        QTest::newRow("a delivery date with a fraction") << QByteArray(R"([{"deliveryDate":1.5}])") << false;
        QTest::newRow("a delivery date as text") << QByteArray(R"([{"deliveryDate":"1714557600000"}])") << false;
        QTest::newRow("lines that are no list") << QByteArray(R"([{"waitingProductList":{}}])") << false;
        QTest::newRow("a line that is null") << QByteArray(R"([{"waitingProductList":[null]}])") << false;
        QTest::newRow("a quantity as text") << QByteArray(R"([{"waitingProductList":[{"quantity":"2"}]}])") << false;
        QTest::newRow("a measurement value past range")
            << QByteArray(R"([{"waitingProductList":[{"subMeasurementValue":1e300}]}])") << false;
        QTest::newRow("a price past range") << QByteArray(R"([{"waitingProductList":[{"salePrice":1e400}]}])") << false;
        QTest::newRow("an id past range") << QByteArray(R"([{"id":1e400}])") << false;
        QTest::newRow("allowed statuses that are no list") << QByteArray(R"([{"allowedStatusIds":"s-1"}])") << false;
        QTest::newRow("a status id that is a list") << QByteArray(R"([{"allowedStatusIds":[["s-1"]]}])") << false;
        QTest::newRow("an order that is null") << QByteArray(R"([{"id":"a"},null])") << false;
        QTest::newRow("an order that is a number") << QByteArray("[5]") << false;
        QTest::newRow("an object, not a list") << QByteArray(R"({"content":[]})") << false;
        QTest::newRow("malformed text") << QByteArray(R"([{"id":"a",}])") << false;
        QTest::newRow("malformed after a wrong kind") << QByteArray(R"([{"customerName":1},{])") << false;
        QTest::newRow("text after the list") << QByteArray("[] []") << false;
    }
    void agreesWithTheDocumentReader() {
        QFETCH(QByteArray, text);
        QFETCH(bool, direct);
        const std::string_view view(text.constData(), std::size_t(text.size()));
        const ListReading fromText = listReadingOf([&] { return Waiting::listFromJsonText(view, "content"); });
        const ListReading fromDocument =
            listReadingOf([&] { return toolkit::json::readList<Waiting>(toolkit::json::parse(view), "content"); });
        QCOMPARE(describedReading(fromText), describedReading(fromDocument));
        QVERIFY(fromText == fromDocument);
        bool readDirectly = false;
        try {
            readDirectly = readWaitingListText(view, false).has_value();
        } catch (const toolkit::json::JsonParseError&) {
        }
        QCOMPARE(readDirectly, direct);
    }

    void readsAnAnswer_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("direct");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("a page") << QByteArray(R"({"success":true,"message":{"x":[1]},"object":{"totalElements":2,)"
                                              R"("content":[{"id":"a"},{"id":"b"}],"pageable":{"page":0}}})")
                                << true << true << QStringList{"a", "b"};
        QTest::newRow("the flag after the page")
            << QByteArray(R"({"object":{"content":[{"id":"a"}]},"success":true})") << true << true << QStringList{"a"};
        QTest::newRow("not successful") << QByteArray(R"({"success":false,"object":{"content":[{"id":"a"}]}})") << true
                                        << false << QStringList{"a"};
        QTest::newRow("a flag in text") << QByteArray(R"({"success":"true","object":{"content":[]}})") << true << false
                                        << QStringList{};
        QTest::newRow("a flag that is an object")
            << QByteArray(R"({"success":{"value":true}})") << true << false << QStringList{};
        QTest::newRow("no page") << QByteArray(R"({"success":true})") << true << true << QStringList{};
        QTest::newRow("a null page") << QByteArray(R"({"success":true,"object":null})") << true << true
                                     << QStringList{};
        QTest::newRow("a page that is a number")
            << QByteArray(R"({"success":true,"object":5})") << true << true << QStringList{};
        QTest::newRow("a page that is a list")
            << QByteArray(R"({"success":true,"object":[{"id":"a"}]})") << true << true << QStringList{};
        QTest::newRow("a null list") << QByteArray(R"({"success":true,"object":{"content":null}})") << true << true
                                     << QStringList{};
        QTest::newRow("an order list of the wrong kind")
            << QByteArray(R"({"success":true,"object":{"content":{}}})") << false << false << QStringList{};
        QTest::newRow("a flag given twice")
            << QByteArray(R"({"success":true,"success":false})") << false << false << QStringList{};
        QTest::newRow("an answer that is a list") << QByteArray("[]") << false << false << QStringList{};
    }
    void readsAnAnswer() {
        QFETCH(QByteArray, text);
        QFETCH(bool, direct);
        QFETCH(bool, success);
        QFETCH(QStringList, ids);
        const std::optional<WaitingListText> read =
            readWaitingListText(std::string_view(text.constData(), std::size_t(text.size())), true);
        QCOMPARE(read.has_value(), direct);
        if (!read)
            return;
        QCOMPARE(read->success, success);
        QStringList readIds;
        for (const Waiting& order : read->orders)
            readIds << order.id;
        QCOMPARE(readIds, ids);
    }
};

KAVSAR_TEST_MAIN(TestWaitingListText)
#include "test_waiting_list_text.moc"

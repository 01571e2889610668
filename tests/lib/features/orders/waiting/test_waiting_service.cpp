// The order as the order screens read it (its instalment plan in either of the server's two
// shapes, numbers as numbers or text, fallbacks and kinds that fail the reading), its delivery
// line, and the service's list, read and status change with their requests and refusals.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/api_client/http/http_types.h"
#include "core/translation/tr.h"
#include "features/orders/waiting/order_title_with_status.h"
#include "core/orders/waiting_service.h"
#include "core/api_client/server_call.h"
#include "toolkit/json/json.h"

#include <QSettings>
#include <QTest>

#include <boost/json.hpp>

#include <algorithm>

using namespace kavsar;
using namespace kavsar::testing;
using namespace kavsar::orders;

Q_DECLARE_METATYPE(kavsar::WaitingListFilter)
Q_DECLARE_METATYPE(kavsar::WaitingStatusChange)

namespace {

Waiting readOrder(const QByteArray& text) {
    return Waiting::fromJson(toolkit::json::parse(text));
}

const QByteArray kAcceptedChange(R"({"success":true,"object":{"tradeId":"t-1"}})");

QString shown(const std::optional<QString>& text) {
    return text ? *text : QStringLiteral("none");
}

QString shown(const std::optional<double>& number) {
    return number ? QString::number(*number) : QStringLiteral("none");
}

// One field of the order in a comparable text form; "none" for a field that holds none.
QString fieldText(const Waiting& order, const QString& field) {
    if (field == QLatin1String("deliveryType"))
        return order.deliveryType;
    if (field == QLatin1String("latitude"))
        return shown(order.latitude);
    if (field == QLatin1String("longitude"))
        return shown(order.longitude);
    if (field == QLatin1String("customerDebt"))
        return shown(order.customerDebt);
    if (field == QLatin1String("deliveryAddress"))
        return shown(order.deliveryAddress);
    if (field == QLatin1String("statusId"))
        return shown(order.statusId);
    if (field == QLatin1String("allowedStatusIds"))
        return order.allowedStatusIds
                   ? QLatin1Char('[') + order.allowedStatusIds->join(QLatin1Char(',')) + QLatin1Char(']')
                   : QStringLiteral("none");
    if (field == QLatin1String("createdAt"))
        return QString::number(order.createdAt);
    if (field == QLatin1String("deliveryDate"))
        return QString::number(order.deliveryDate);
    if (field == QLatin1String("totalSum"))
        return QString::number(order.totalSum);
    if (field == QLatin1String("hideIfActionsExists")) {
        QStringList names;
        for (WorkflowActionType action : order.hideIfActionsExists)
            names << workflowActionName(action);
        return names.join(QLatin1Char(','));
    }
    if (field == QLatin1String("isNasiya"))
        return order.isNasiya() ? QStringLiteral("yes") : QStringLiteral("no");
    qFatal("no such field in the table");
}

// The server's refusal as the service raises it; a default one when nothing was raised.
WaitingStatusUpdateException refusalOf(QCoro::Task<boost::json::object> task) {
    try {
        runTask(std::move(task));
    } catch (const WaitingStatusUpdateException& refusal) {
        return refusal;
    }
    return WaitingStatusUpdateException(QStringLiteral("nothing was raised"), QStringLiteral("NONE"));
}

// How the server treats one status change: it stores it and the answer is lost on the way
// back (dropped or cut), or the connection drops before it stored anything.
enum class LostChange { DropAfterStoring, CutAfterStoring, DropBeforeStoring };

// One order's status as the server holds it; the changes it stored, and whether its reads are
// lost too.
struct OrderBook {
    QString statusId = QStringLiteral("s-1");
    int stored = 0;
    QList<LostChange> lost;  // per change sent, while any are left; then answered
    bool readsDropped = false;

    void route(FakeHttpServer& server) {
        server.route("PUT", Match::Prefix, QStringLiteral("/api/v1/waiting-query/update-status/"),
                     [this](const RecordedRequest& request) {
                         const std::optional<LostChange> how =
                             lost.isEmpty() ? std::nullopt : std::optional(lost.takeFirst());
                         if (how == LostChange::DropBeforeStoring)
                             return FakeResponse::drop();
                         statusId = toolkit::json::toQString(request.json().at("statusId").as_string());
                         ++stored;
                         const FakeResponse answer = FakeResponse::json(200, kAcceptedChange);
                         if (how == LostChange::DropAfterStoring)
                             return FakeResponse::drop();
                         if (how == LostChange::CutAfterStoring)
                             return FakeResponse::cutHalfWay(answer);
                         return answer;
                     });
        server.route("GET", Match::Prefix, QStringLiteral("/api/waiting/by-id/"), [this](const RecordedRequest&) {
            if (readsDropped)
                return FakeResponse::drop();
            return FakeResponse::json(
                200, boost::json::value{{"success", true},
                                        {"object",
                                         {{"id", "o-1"},
                                          {"statusId", toolkit::json::toJsonString(statusId)},
                                          {"tradeId", stored ? boost::json::value("t-1") : nullptr}}}});
        });
    }
};

}  // namespace

Q_DECLARE_METATYPE(QList<LostChange>)

class TestWaitingService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsTheOrder() {
        // The plan as JSON text, the shape older orders carry; it wins over the list.
        boost::json::array schedule{
            boost::json::object{{"installmentNumber", "1"}, {"dueDate", "2026-04-10"}, {"amount", "300000"}}, 5,
            boost::json::object{{"number", 2.9}, {"dueDate", "soon"}, {"amount", 250000.5}}};
        boost::json::value json = toolkit::json::parse(QByteArray(
            R"({"id":17,"tradeId":"t-9","customerId":42,"customerName":"Aziza","customerToliqism":"Aziza",)"
            R"("customerFamilya":"Karimova","totalSum":"1200000.5","productsTotal":1150000,"advancePayment":" 100000 ",)"
            R"("nasiyaTotal":"abc","nasiyaDownPaymentAmount":"1,5","nasiyaTermMonths":"3","nasiyaOfferAccepted":"true",)"
            R"("nasiyaPaymentSchedule":[{"number":9}]})"));
        json.as_object()["nasiyaPaymentScheduleJson"] = toolkit::json::toText(boost::json::value(schedule));
        const Waiting order = Waiting::fromJson(json);
        QCOMPARE(order.id, QStringLiteral("17"));
        QCOMPARE(order.tradeId, std::optional<QString>(QStringLiteral("t-9")));
        QCOMPARE(order.customerId, std::optional<QString>(QStringLiteral("42")));
        QCOMPARE(order.totalSum, 1200000.5);
        QCOMPARE(order.productsTotal, 1150000.0);
        QCOMPARE(order.advancePayment, 100000.0);
        QCOMPARE(order.nasiyaTotal, 0.0);              // not a number
        QCOMPARE(order.nasiyaDownPaymentAmount, 0.0);  // a decimal comma is not read
        QCOMPARE(order.nasiyaTermMonths, qint64(3));
        QVERIFY(!order.nasiyaOfferAccepted);  // only the JSON true counts
        // The text form wins over the list; the entry that is no object is skipped.
        QCOMPARE(order.nasiyaPaymentSchedule.size(), qsizetype(2));
        QCOMPARE(order.nasiyaPaymentSchedule[0].installmentNumber, qint64(1));
        QCOMPARE(order.nasiyaPaymentSchedule[0].dueDate->date(), QDate(2026, 4, 10));
        QCOMPARE(order.nasiyaPaymentSchedule[0].amount, 300000.0);
        QCOMPARE(order.nasiyaPaymentSchedule[1].installmentNumber, qint64(2));
        QVERIFY(!order.nasiyaPaymentSchedule[1].dueDate);
        QCOMPARE(order.nasiyaPaymentSchedule[1].amount, 250000.5);
        QVERIFY(order.isNasiya());
    }

    void scheduleShapes_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("nasiya");
        QTest::newRow("list when the text is null")
            << QByteArray(R"({"nasiyaPaymentScheduleJson":null,)"
                          R"("nasiyaPaymentSchedule":[{"installmentNumber":1},{"number":2}]})")
            << 2 << true;
        QTest::newRow("text that is not JSON")
            << QByteArray("{\"nasiyaPaymentScheduleJson\":\"[{oops\"}") << 0 << false;
        QTest::newRow("text that is no list") << QByteArray(R"({"nasiyaPaymentScheduleJson":"{}"})") << 0 << false;
        QTest::newRow("blank text") << QByteArray(R"({"nasiyaPaymentScheduleJson":"  "})") << 0 << false;
        QTest::newRow("no plan at all") << QByteArray(R"({"tradeId":"t-1"})") << 0 << false;
        QTest::newRow("accepted offer only") << QByteArray(R"({"nasiyaOfferAccepted":true})") << 0 << true;
        QTest::newRow("term only") << QByteArray(R"({"nasiyaTermMonths":6.7})") << 0 << true;
    }
    void scheduleShapes() {
        QFETCH(QByteArray, json);
        QFETCH(int, items);
        QFETCH(bool, nasiya);
        const Waiting order = readOrder(json);
        QCOMPARE(order.nasiyaPaymentSchedule.size(), qsizetype(items));
        QCOMPARE(order.isNasiya(), nasiya);
    }

    void readsEveryField() {
        const Waiting order = readOrder(QByteArray(
            R"({"id":"o-1","description":"Eshik oldida","totalSum":150000.5,"deliveryType":"TAXI_CUSTOMER_PAYS",)"
            R"("productsTotal":"140000","deliveryFee":10000,"deliveryDistanceKm":"4.5","deliveryAddress":"Chilonzor 5",)"
            R"("advancePayment":20000,"deliveryDate":1714557600000,"status":"Yangi","statusId":3,"branchName":"Markaziy",)"
            R"("userFirstName":"Ali","userLastName":"Valiyev","userUsername":"ali","customerName":"Aziza",)"
            R"("customerToliqism":"Aziza Karimova","customerFamilya":"Karimova","deliveryLatitude":41.3,)"
            R"("deliveryLongitude":"69.2","customerLatitude":40,"customerLongitude":60,"customerDebt":"-5000",)"
            R"("deliveryCarId":"car-1","driverFirstName":"Bobur","driverLastName":"Toshev","driverUsername":"bobur",)"
            R"("waitingProductList":[{"productName":"Non","productId":"p-1","quantity":2,"salePrice":5000,"totalPrice":10000}],)"
            R"("customerId":"c-1","tradeId":null,"allowedStatusIds":["s-2"],"createdAt":"2024-05-01T10:00:00Z",)"
            R"("nasiyaOfferAccepted":true,"nasiyaFirstPaymentDate":"2024-06-01","nasiyaTotal":300000,)"
            R"("nasiyaDownPaymentPercent":"10","nasiyaDownPaymentAmount":30000,"nasiyaRemainingAmount":270000,)"
            R"("nasiyaTermMonths":3,"nasiyaPaymentSchedule":[{"installmentNumber":1,"amount":90000}],)"
            R"("hideIfActionsExists":["CREATE_TRADE"]})"));
        QCOMPARE(order.id, QStringLiteral("o-1"));
        QCOMPARE(order.description, QStringLiteral("Eshik oldida"));
        QCOMPARE(order.totalSum, 150000.5);
        QCOMPARE(order.deliveryType, QStringLiteral("TAXI_CUSTOMER_PAYS"));
        QCOMPARE(order.productsTotal, 140000.0);
        QCOMPARE(order.deliveryFee, 10000.0);
        QCOMPARE(order.deliveryDistanceKm, 4.5);
        QCOMPARE(order.deliveryAddress, std::optional<QString>(QStringLiteral("Chilonzor 5")));
        QCOMPARE(order.advancePayment, 20000.0);
        QCOMPARE(order.deliveryDate, qint64(1714557600000));
        QCOMPARE(order.status, QStringLiteral("Yangi"));
        QCOMPARE(order.statusId, std::optional<QString>(QStringLiteral("3")));
        QCOMPARE(order.branchName, QStringLiteral("Markaziy"));
        QCOMPARE(order.userFirstName + order.userLastName + order.userUsername, QStringLiteral("AliValiyevali"));
        QCOMPARE(order.customerToliqism, QStringLiteral("Aziza Karimova"));
        QCOMPARE(order.customerFamilya, QStringLiteral("Karimova"));
        // The delivery point wins over the customer's.
        QCOMPARE(order.latitude, std::optional<double>(41.3));
        QCOMPARE(order.longitude, std::optional<double>(69.2));
        QCOMPARE(order.customerDebt, std::optional<double>(-5000.0));
        QCOMPARE(order.deliveryCarId, std::optional<QString>(QStringLiteral("car-1")));
        QCOMPARE(order.driverFirstName + order.driverLastName + order.driverUsername,
                 QStringLiteral("BoburToshevbobur"));
        QCOMPARE(order.waitingProductList.size(), qsizetype(1));
        QCOMPARE(order.waitingProductList[0].productId, std::optional<QString>(QStringLiteral("p-1")));
        QCOMPARE(order.waitingProductList[0].totalPrice, 10000.0);
        QCOMPARE(order.customerId, std::optional<QString>(QStringLiteral("c-1")));
        QCOMPARE(order.tradeId, std::nullopt);
        QCOMPARE(order.allowedStatusIds, std::optional<QStringList>(QStringList{QStringLiteral("s-2")}));
        QCOMPARE(order.createdAt, qint64(1714557600000));
        QVERIFY(order.nasiyaOfferAccepted);
        QCOMPARE(order.nasiyaFirstPaymentDate, std::optional<QString>(QStringLiteral("2024-06-01")));
        QCOMPARE(order.nasiyaTotal, 300000.0);
        QCOMPARE(order.nasiyaDownPaymentPercent, 10.0);
        QCOMPARE(order.nasiyaDownPaymentAmount, 30000.0);
        QCOMPARE(order.nasiyaRemainingAmount, 270000.0);
        QCOMPARE(order.nasiyaTermMonths, qint64(3));
        QCOMPARE(order.nasiyaPaymentSchedule.size(), qsizetype(1));
        QCOMPARE(order.hideIfActionsExists, QList<WorkflowActionType>{WorkflowActionType::CREATE_TRADE});
    }

    void fieldReadings_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("delivery type in lower case") << QByteArray(R"({"deliveryType":"per_km"})") << "deliveryType"
                                                     << "PER_KM";
        QTest::newRow("unknown delivery type") << QByteArray(R"({"deliveryType":"DRONE"})") << "deliveryType"
                                               << "FREE";
        QTest::newRow("no delivery type") << QByteArray("{}") << "deliveryType"
                                          << "FREE";
        QTest::newRow("delivery type of another kind") << QByteArray(R"({"deliveryType":5})") << "deliveryType"
                                                       << "FREE";
        QTest::newRow("latitude from the customer")
            << QByteArray(R"({"deliveryLatitude":null,"customerLatitude":"41.3"})") << "latitude"
            << "41.3";
        QTest::newRow("unreadable delivery latitude falls back")
            << QByteArray(R"({"deliveryLatitude":"north","customerLatitude":40})") << "latitude"
            << "40";
        QTest::newRow("no latitude at all") << QByteArray("{}") << "latitude"
                                            << "none";
        QTest::newRow("longitude from the customer") << QByteArray(R"({"customerLongitude":69.25})") << "longitude"
                                                     << "69.25";
        QTest::newRow("debt with a decimal comma") << QByteArray(R"({"customerDebt":"1,5"})") << "customerDebt"
                                                   << "none";
        QTest::newRow("debt as trimmed text") << QByteArray(R"({"customerDebt":" 1.5 "})") << "customerDebt"
                                              << "1.5";
        QTest::newRow("debt of another kind") << QByteArray(R"({"customerDebt":true})") << "customerDebt"
                                              << "none";
        QTest::newRow("no debt") << QByteArray(R"({"customerDebt":null})") << "customerDebt"
                                 << "none";
        QTest::newRow("not a number is no amount") << QByteArray(R"({"totalSum":"nan"})") << "totalSum"
                                                   << "0";
        QTest::newRow("address as a number") << QByteArray(R"({"deliveryAddress":12})") << "deliveryAddress"
                                             << "12";
        QTest::newRow("null status id") << QByteArray(R"({"statusId":null})") << "statusId"
                                        << "none";
        QTest::newRow("no allowed statuses known") << QByteArray("{}") << "allowedStatusIds"
                                                   << "none";
        QTest::newRow("nothing allowed") << QByteArray(R"({"allowedStatusIds":[]})") << "allowedStatusIds"
                                         << "[]";
        QTest::newRow("allowed ids as numbers and text")
            << QByteArray(R"({"allowedStatusIds":[5,"7"]})") << "allowedStatusIds"
            << "[5,7]";
        QTest::newRow("created as an integer") << QByteArray(R"({"createdAt":1714557600000})") << "createdAt"
                                               << "1714557600000";
        QTest::newRow("created as digits") << QByteArray(R"({"createdAt":"1714557600000"})") << "createdAt"
                                           << "1714557600000";
        QTest::newRow("created as ISO-8601") << QByteArray(R"({"createdAt":"2024-05-01T10:00:00Z"})") << "createdAt"
                                             << "1714557600000";
        QTest::newRow("created with a fraction") << QByteArray(R"({"createdAt":1714557600000.9})") << "createdAt"
                                                 << "1714557600000";
        QTest::newRow("created as true") << QByteArray(R"({"createdAt":true})") << "createdAt"
                                         << "0";
        QTest::newRow("created as other text") << QByteArray(R"({"createdAt":"yesterday"})") << "createdAt"
                                               << "0";
        QTest::newRow("null delivery date") << QByteArray(R"({"deliveryDate":null})") << "deliveryDate"
                                            << "0";
        QTest::newRow("actions to hide by name")
            << QByteArray(R"({"hideIfActionsExists":["CREATE_TRADE","FLY",7]})") << "hideIfActionsExists"
            << "CREATE_TRADE,UNKNOWN,UNKNOWN";
        QTest::newRow("term as text makes an instalment order")
            << QByteArray(R"({"nasiyaTermMonths":"6"})") << "isNasiya"
            << "yes";
        QTest::newRow("no term, no offer, no plan")
            << QByteArray(R"({"nasiyaTermMonths":0,"nasiyaOfferAccepted":false,"nasiyaPaymentSchedule":[]})")
            << "isNasiya"
            << "no";
    }
    void fieldReadings() {
        QFETCH(QByteArray, json);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        QCOMPARE(fieldText(readOrder(json), field), expected);
    }

    void wrongKindsFailTheReading_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("a name as a number") << QByteArray(R"({"customerName":12})");
        QTest::newRow("a status as a list") << QByteArray(R"({"status":["Yangi"]})");
        QTest::newRow("a delivery date with a fraction") << QByteArray(R"({"deliveryDate":1714557600000.5})");
        QTest::newRow("a delivery date as text") << QByteArray(R"({"deliveryDate":"1714557600000"})");
        QTest::newRow("lines that are no list") << QByteArray(R"({"waitingProductList":{}})");
        QTest::newRow("allowed statuses that are no list") << QByteArray(R"({"allowedStatusIds":"s-1"})");
        QTest::newRow("not an object") << QByteArray("[1]");
    }
    void wrongKindsFailTheReading() {
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError, readOrder(json));
    }

    void theSpelledOutSchedule() {
        const Waiting order = readOrder(
            "{\"nasiyaPaymentScheduleJson\":\"[{\\\"number\\\":1,\\\"dueDate\\\":\\\"2025-01-31\\\","
            "\\\"amount\\\":\\\"150000\\\"}]\"}");
        QCOMPARE(order.nasiyaPaymentSchedule.size(), qsizetype(1));
        QCOMPARE(order.nasiyaPaymentSchedule[0].installmentNumber, qint64(1));
        QCOMPARE(order.nasiyaPaymentSchedule[0].dueDate->date(), QDate(2025, 1, 31));
        QCOMPARE(order.nasiyaPaymentSchedule[0].amount, 150000.0);
    }

    void deliveryLabel_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("uz");
        QTest::addColumn<QString>("en");
        QTest::newRow("by distance, nothing known")
            << QByteArray(R"({"deliveryType":"PER_KM"})") << QStringLiteral("Masofa bo‘yicha: masofa bo‘yicha")
            << QStringLiteral("By distance: by distance");
        QTest::newRow("by distance with a fee")
            << QByteArray(R"({"deliveryType":"PER_KM","deliveryDistanceKm":3.456,"deliveryFee":12000.4})")
            << QStringLiteral("Masofa bo‘yicha: 3.46 km • 12000 so‘m")
            << QStringLiteral("By distance: 3.46 km • 12000 UZS");
        QTest::newRow("a fee that rounds to nothing is no fee")
            << QByteArray(R"({"deliveryType":"PER_KM","deliveryDistanceKm":2,"deliveryFee":0.004})")
            << QStringLiteral("Masofa bo‘yicha: 2.00 km") << QStringLiteral("By distance: 2.00 km");
        QTest::newRow("taxi") << QByteArray(R"({"deliveryType":"taxi_customer_pays","deliveryFee":5000})")
                              << QStringLiteral("Taxi — summani mijoz alohida to‘laydi")
                              << QStringLiteral("Taxi — the customer pays the fare separately");
        QTest::newRow("free") << QByteArray(R"({"deliveryFee":5000})") << QStringLiteral("Bepul yetkazib berish")
                              << QStringLiteral("Free delivery");
    }
    void deliveryLabel() {
        QFETCH(QByteArray, json);
        QFETCH(QString, uz);
        QFETCH(QString, en);
        ClientFixture fixture;
        QSettings store(fixture.filePath(QStringLiteral("label.ini")), QSettings::IniFormat);
        Tr tr(store, QStringLiteral("uz_UZ"));
        QVERIFY(tr.setLanguage(QStringLiteral("uz")));
        const Waiting order = readOrder(json);
        QCOMPARE(order.deliveryLabel(tr), uz);
        QVERIFY(tr.setLanguage(QStringLiteral("en")));
        QCOMPARE(order.deliveryLabel(tr), en);
    }

    void listQuery_data() {
        QTest::addColumn<WaitingListFilter>("filter");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("no filter") << WaitingListFilter{} << QByteArray("/api/v1/waiting-query/b%201?page=0&size=1000");
        WaitingListFilter all{QStringLiteral("Yangi"), QStringLiteral("c-1"), QStringLiteral("u-1"),
                              QStringLiteral("car-1")};
        QTest::newRow("every filter")
            << all
            << QByteArray(
                   "/api/v1/waiting-query/"
                   "b%201?page=0&size=1000&status=Yangi&customerId=c-1&userId=u-1&deliveryCarId=car-1");
        WaitingListFilter empty{QString(), QString(), std::nullopt, QString()};
        QTest::newRow("empty filters are left out")
            << empty << QByteArray("/api/v1/waiting-query/b%201?page=0&size=1000");
    }
    void listQuery() {
        QFETCH(WaitingListFilter, filter);
        QFETCH(QByteArray, target);
        ClientFixture fixture;
        fixture.signIn();
        fixture.server.route("GET", Match::Prefix, QStringLiteral("/api/v1/waiting-query/"),
                             FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"content":[)"
                                                                R"({"id":"o-1","tradeId":"t-1"},{"id":"o-2"}]}})")));
        WaitingService service(*fixture.client);
        const QList<Waiting> orders = runTask(service.fetchWaitingList(QStringLiteral("b 1"), 0, 1000, filter));
        QCOMPARE(fixture.server.lastRequest().target, target);
        QCOMPARE(fixture.server.lastRequest().header("Authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(orders.size(), qsizetype(2));
        QCOMPARE(orders[0].tradeId, std::optional<QString>(QStringLiteral("t-1")));
        QCOMPARE(orders[1].id, QStringLiteral("o-2"));
    }

    void answersWithoutContentAreEmpty() {
        ClientFixture fixture;
        fixture.server.route("GET", Match::Prefix, QStringLiteral("/api/v1/waiting-query/"),
                             FakeResponse::json(200, QByteArray(R"({"success":true,"object":{}})")));
        WaitingService service(*fixture.client);
        QVERIFY(runTask(service.fetchWaitingList(QStringLiteral("b1"), 0, 10)).isEmpty());
    }

    void everyFailureIsTheSameError_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not successful") << 200 << QByteArray(R"({"success":false,"object":{"content":[]}})");
        QTest::newRow("refused") << 403 << QByteArray(R"({"success":true,"object":{"content":[]}})");
        QTest::newRow("server error") << 500 << QByteArray(R"({"message":"x"})");
        QTest::newRow("content of the wrong kind") << 200 << QByteArray(R"({"success":true,"object":{"content":{}}})");
        QTest::newRow("an order that cannot be read")
            << 200 << QByteArray(R"({"success":true,"object":{"content":[{"customerName":1}]}})");
    }
    void everyFailureIsTheSameError() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        ClientFixture fixture;
        fixture.server.route("GET", Match::Prefix, QStringLiteral("/api/v1/waiting-query/"),
                             FakeResponse::json(status, body));
        WaitingService service(*fixture.client);
        try {
            runTask(service.fetchWaitingList(QStringLiteral("b1"), 0, 10));
            QFAIL("the list was read");
        } catch (const WaitingListFailure& failure) {
            QCOMPARE(QString::fromUtf8(failure.what()), QStringLiteral("API dan ma'lumot olishda xatolik"));
        }
    }

    void statusColours_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<uint>("colour");
        QTest::newRow("new") << "Yangi buyurtma" << 0xFFFF9800u;
        QTest::newRow("being gathered") << "YIG'MOQDA" << 0xFF795548u;
        QTest::newRow("ready") << "Tayyor" << 0xFF4CAF50u;
        QTest::newRow("on the way") << "Yetkazilmoqda" << 0xFF009688u;
        QTest::newRow("delivered") << "Yetkazildi" << 0xFF4CAF50u;
        QTest::newRow("refused") << "Rad etildi" << 0xFFF44336u;
        QTest::newRow("partly") << "Qisman" << 0xFF9C27B0u;
        QTest::newRow("partly ready is ready") << "Qisman tayyor" << 0xFF4CAF50u;
        QTest::newRow("partly delivered is delivered") << "Qisman yetkazildi" << 0xFF4CAF50u;
        QTest::newRow("any other name") << "Omborda" << 0xFF448AFFu;
        QTest::newRow("no name") << "" << 0xFF448AFFu;
    }
    void statusColours() {
        QFETCH(QString, name);
        QFETCH(uint, colour);
        QCOMPARE(getStatusColor(name).rgba(), QRgb(colour));
    }

    void readsOneOrder_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("id");
        QTest::newRow("the order") << 200 << QByteArray(R"({"success":true,"object":{"id":"o/1","status":"Yangi"}})")
                                   << "o/1";
        QTest::newRow("not successful") << 200 << QByteArray(R"({"success":false,"object":{"id":"o/1"}})") << "none";
        QTest::newRow("successful without an order")
            << 200 << QByteArray(R"({"success":true,"object":null})") << "none";
        QTest::newRow("not found") << 404 << QByteArray(R"({"success":true,"object":{"id":"o/1"}})") << "none";
        QTest::newRow("no JSON object") << 200 << QByteArray("[]") << "none";
    }
    void readsOneOrder() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, id);
        ClientFixture fixture;
        fixture.signIn();
        fixture.server.route("GET", Match::Prefix, QStringLiteral("/api/waiting/by-id/"),
                             FakeResponse::json(status, body));
        WaitingService service(*fixture.client);
        const std::optional<Waiting> order = runTask(service.getWaitingById(QStringLiteral("o/1")));
        QCOMPARE(fixture.server.lastRequest().method, QByteArray("GET"));
        QCOMPARE(fixture.server.lastRequest().target, QByteArray("/api/waiting/by-id/o%2F1"));
        QCOMPARE(order ? order->id : QStringLiteral("none"), id);
    }

    void readingOneOrderLetsServerErrorsThrough() {
        ClientFixture fixture;
        fixture.server.route("GET", Match::Prefix, QStringLiteral("/api/waiting/by-id/"),
                             FakeResponse::json(503, QByteArray(R"({"success":false})")));
        WaitingService service(*fixture.client);
        QVERIFY_THROWS_EXCEPTION(ServerFault, runTask(service.getWaitingById(QStringLiteral("o-1"))));
    }

    void statusChangeBody_data() {
        QTest::addColumn<WaitingStatusChange>("change");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("nothing but the status")
            << WaitingStatusChange{}
            << QByteArray(R"({"statusId":"s-2","description":"","deliveryCarId":null,"latitude":null,"longitude":null,)"
                          R"("updatedProducts":[],"paymentAmount":null,"paymentMethodId":null})");
        WaitingStatusChange full;
        full.deliveryCarId = QStringLiteral("car-1");
        full.description = QStringLiteral("Eshik oldida");
        full.latitude = 41.311081;
        full.longitude = 69.240562;
        full.paymentAmount = 150000.004;
        full.paymentMethodId = QStringLiteral("pm-1");
        full.updatedProducts = {{QStringLiteral("p-1"), QStringLiteral("tp-1"), QStringLiteral("Non"), 2.5, 4000.0,
                                 10000.001, 7.0, std::nullopt},
                                {QStringLiteral("p-2"), QStringLiteral("tp-2"), QStringLiteral("Sut"), 1.0, 12000.0,
                                 12000.0, 0.0, std::nullopt}};
        QTest::newRow("everything, lines reduced to what travels")
            << full
            << QByteArray(
                   R"({"statusId":"s-2","description":"Eshik oldida","deliveryCarId":"car-1","latitude":41.311081,)"
                   R"("longitude":69.240562,"updatedProducts":[)"
                   R"({"productId":"p-1","productTypePriceId":"tp-1","quantity":2.5,"salePrice":4000.0,"totalPrice":10000.0},)"
                   R"({"productId":"p-2","productTypePriceId":"tp-2","quantity":1.0,"salePrice":12000.0,"totalPrice":12000.0}],)"
                   R"("paymentAmount":150000.0,"paymentMethodId":"pm-1"})");
    }
    void statusChangeBody() {
        QFETCH(WaitingStatusChange, change);
        QFETCH(QByteArray, body);
        ClientFixture fixture;
        fixture.signIn();
        fixture.server.route("PUT", Match::Prefix, QStringLiteral("/api/v1/waiting-query/update-status/"),
                             FakeResponse::json(200, kAcceptedChange));
        WaitingService service(*fixture.client);
        const boost::json::object answer =
            runTask(service.updateWaitingStatus(QStringLiteral("o 1"), QStringLiteral("s-2"), change));
        QCOMPARE(fixture.server.lastRequest().method, QByteArray("PUT"));
        QCOMPARE(fixture.server.lastRequest().target, QByteArray("/api/v1/waiting-query/update-status/o%201"));
        QCOMPARE(fixture.server.lastRequest().header("Authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(fixture.server.lastRequest().body, body);
        QCOMPARE(toolkit::json::toBytes(answer), kAcceptedChange);
    }

    void refusalsRaiseTheServersReason_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("notEnoughProduct");
        QTest::newRow("shortage by the words")
            << 400 << QByteArray(R"({"success":false,"message":"Not enough product: Non","code":null})")
            << "Not enough product: Non"
            << "none" << true;
        QTest::newRow("shortage by the code")
            << 409 << QByteArray(R"({"success":false,"message":"Omborda yetarli emas","code":"not_enough_product"})")
            << "Omborda yetarli emas"
            << "not_enough_product" << true;
        QTest::newRow("a numeric code") << 400 << QByteArray(R"({"success":false,"message":"Ruxsat yo‘q","code":403})")
                                        << "Ruxsat yo‘q"
                                        << "403" << false;
        QTest::newRow("success false with a 200") << 200 << QByteArray(R"({"success":false})") << "Xatolik yuz berdi"
                                                  << "none" << false;
        QTest::newRow("success as text is no success")
            << 200 << QByteArray(R"({"success":"true"})") << "Xatolik yuz berdi"
            << "none" << false;
        QTest::newRow("a body that is no object")
            << 400 << QByteArray(R"(["NOT_ENOUGH_PRODUCT"])") << "Xatolik yuz berdi"
            << "none" << false;
        QTest::newRow("a 201 that succeeded is still judged by its body")
            << 201 << QByteArray(R"({"message":"ok"})") << "ok"
            << "none" << false;
    }
    void refusalsRaiseTheServersReason() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(QString, code);
        QFETCH(bool, notEnoughProduct);
        ClientFixture fixture;
        fixture.server.route("PUT", Match::Prefix, QStringLiteral("/api/v1/waiting-query/update-status/"),
                             FakeResponse::json(status, body));
        WaitingService service(*fixture.client);
        const WaitingStatusUpdateException refusal =
            refusalOf(service.updateWaitingStatus(QStringLiteral("o-1"), QStringLiteral("s-2")));
        QCOMPARE(refusal.message(), message);
        QCOMPARE(QString::fromUtf8(refusal.what()), message);
        QCOMPARE(refusal.code().value_or(QStringLiteral("none")), code);
        QCOMPARE(refusal.isNotEnoughProduct(), notEnoughProduct);
        QCOMPARE(WaitingService::isNotEnoughProductError(refusal), notEnoughProduct);
    }

    void serverErrorsOfAStatusChangeReachTheCaller() {
        ClientFixture fixture;
        fixture.server.route(
            "PUT", Match::Prefix, QStringLiteral("/api/v1/waiting-query/update-status/"),
            FakeResponse::json(500, QByteArray(R"({"success":false,"message":"not enough product"})")));
        WaitingService service(*fixture.client);
        QVERIFY_THROWS_EXCEPTION(ServerFault,
                                 runTask(service.updateWaitingStatus(QStringLiteral("o-1"), QStringLiteral("s-2"))));
    }

    // A change with an advance whose answer is lost moves the order (and books the advance)
    // once, however often it is pressed: the order as the server holds it tells whether it
    // moved; while it cannot be read nothing is sent again.
    void aLostChangeIsStoredOnce_data() {
        QTest::addColumn<QList<LostChange>>("lost");
        QTest::addColumn<int>("unreadablePresses");  // the first presses find the order unreadable
        QTest::addColumn<int>("presses");            // until the change is done
        QTest::addColumn<int>("sent");
        QTest::newRow("stored, then dropped") << QList<LostChange>{LostChange::DropAfterStoring} << 0 << 1 << 1;
        QTest::newRow("stored, then cut") << QList<LostChange>{LostChange::CutAfterStoring} << 0 << 1 << 1;
        QTest::newRow("dropped before storing") << QList<LostChange>{LostChange::DropBeforeStoring} << 0 << 2 << 2;
        QTest::newRow("stored, dropped, the order unreadable")
            << QList<LostChange>{LostChange::DropAfterStoring} << 2 << 3 << 1;
        QTest::newRow("dropped before storing, the order unreadable, then stored and cut")
            << QList<LostChange>{LostChange::DropBeforeStoring, LostChange::CutAfterStoring} << 1 << 2 << 2;
    }
    void aLostChangeIsStoredOnce() {
        QFETCH(QList<LostChange>, lost);
        QFETCH(int, unreadablePresses);
        QFETCH(int, presses);
        QFETCH(int, sent);
        ClientFixture fixture;
        fixture.signIn();
        OrderBook book;
        book.lost = lost;
        book.route(fixture.server);
        WaitingService service(*fixture.client);
        WaitingStatusChange change;
        change.paymentAmount = 150000.0;
        change.paymentMethodId = QStringLiteral("pm-1");
        std::optional<QString> tradeId;
        for (int press = 1; press <= presses; ++press) {
            book.readsDropped = press <= unreadablePresses;
            const bool last = press == presses;
            try {
                tradeId = runTask(service.changeWaitingStatus(QStringLiteral("o-1"), QStringLiteral("s-2"), change));
                QVERIFY2(last, "done before the last press");
            } catch (const WaitingStatusUnknown&) {
                QVERIFY2(!last && book.readsDropped, "not known while the order could be read");
            } catch (const std::exception& failure) {
                QVERIFY2(!last && !book.readsDropped, failure.what());
            }
        }
        QCOMPARE(book.stored, 1);
        QCOMPARE(book.statusId, QStringLiteral("s-2"));
        const QList<RecordedRequest> requests = fixture.server.requests();
        QCOMPARE(std::count_if(requests.begin(), requests.end(),
                               [](const RecordedRequest& request) { return request.method == "PUT"; }),
                 sent);
        QCOMPARE(tradeId, std::optional<QString>(QStringLiteral("t-1")));
    }

    void otherErrorsTellAShortageByTheirText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("notEnoughProduct");
        QTest::newRow("lower case words") << "server said: not enough product in stock" << true;
        QTest::newRow("the code is no words") << "NOT_ENOUGH_PRODUCT" << false;
        QTest::newRow("something else") << "connection refused" << false;
    }
    void otherErrorsTellAShortageByTheirText() {
        QFETCH(QString, text);
        QFETCH(bool, notEnoughProduct);
        QCOMPARE(WaitingService::isNotEnoughProductError(std::runtime_error(text.toStdString())), notEnoughProduct);
    }
};

KAVSAR_TEST_GUILESS_MAIN(TestWaitingService)
#include "test_waiting_service.moc"

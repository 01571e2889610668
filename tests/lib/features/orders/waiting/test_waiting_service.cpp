// The order as the order screens read it (its instalment plan in either of the server's two
// shapes, numbers as numbers or text) and the branch's order list with its query and failures.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/orders/waiting/waiting_service.h"
#include "toolkit/json/json.h"

#include <QTest>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::testing;
using namespace kavsar::orders;

Q_DECLARE_METATYPE(kavsar::orders::WaitingListFilter)

namespace {

Waiting readOrder(const QByteArray& text) {
    return Waiting::fromJson(toolkit::json::parse(text));
}

}  // namespace

class TestWaitingService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsTheOrder() {
        // The plan as JSON text, the shape older orders carry; it wins over the list.
        boost::json::array schedule{boost::json::object{{"installmentNumber", "1"}, {"dueDate", "2026-04-10"},
                                                        {"amount", "300000"}},
                                    5, boost::json::object{{"number", 2.9}, {"dueDate", "soon"}, {"amount", 250000.5}}};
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
        QTest::newRow("list when the text is null") << QByteArray(R"({"nasiyaPaymentScheduleJson":null,)"
                                                                  R"("nasiyaPaymentSchedule":[{"installmentNumber":1},{"number":2}]})")
                                                    << 2 << true;
        QTest::newRow("text that is not JSON") << QByteArray("{\"nasiyaPaymentScheduleJson\":\"[{oops\"}") << 0 << false;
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

    void aNameOfTheWrongKindFailsTheReading() {
        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError, readOrder(R"({"customerName":12})"));
    }

    void listQuery_data() {
        QTest::addColumn<WaitingListFilter>("filter");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("no filter") << WaitingListFilter{} << QByteArray("/api/v1/waiting-query/b%201?page=0&size=1000");
        WaitingListFilter all{QStringLiteral("Yangi"), QStringLiteral("c-1"), QStringLiteral("u-1"), QStringLiteral("car-1")};
        QTest::newRow("every filter")
            << all << QByteArray("/api/v1/waiting-query/b%201?page=0&size=1000&status=Yangi&customerId=c-1&userId=u-1&deliveryCarId=car-1");
        WaitingListFilter empty{QString(), QString(), std::nullopt, QString()};
        QTest::newRow("empty filters are left out") << empty << QByteArray("/api/v1/waiting-query/b%201?page=0&size=1000");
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
        QTest::newRow("an order that cannot be read") << 200 << QByteArray(R"({"success":true,"object":{"content":[{"customerName":1}]}})");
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
};

KAVSAR_TEST_GUILESS_MAIN(TestWaitingService)
#include "test_waiting_service.moc"

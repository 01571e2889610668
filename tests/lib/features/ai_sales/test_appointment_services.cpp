#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/ai_sales/appointments/models/appointment_slots.h"
#include "features/ai_sales/appointments/service/appointment_services.h"
#include "features/ai_sales/common/ai_sales_envelope.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <QTest>

using namespace kavsar;
using namespace kavsar::ai_sales;
using kavsar::testing::FakeResponse;
using kavsar::testing::runTask;

namespace {

const QDate kToday(2025, 3, 12);
const QDateTime kNow(kToday, QTime(11, 0));

boost::json::value appointmentJson(const QByteArray& json) {
    return toolkit::json::parse(json);
}

AppointmentSchedule schedule(const QByteArray& json) {
    return AppointmentSchedule::fromJson(appointmentJson(json), kToday);
}

AppointmentBooking booking(const QByteArray& json) {
    return AppointmentBooking::fromJson(appointmentJson(json), kNow);
}

QStringList slotTexts(const QList<AppointmentSlot>& slots) {
    QStringList texts;
    for (const AppointmentSlot& slot : slots)
        texts.append(appointmentTimeLabel(slot.start) + QStringLiteral(" - ") + appointmentTimeLabel(slot.end));
    return texts;
}

}  // namespace

// The appointment records, formats and slot rules, and the two services against the fake
// server: what each request carries and how answers and refusals are read.
class TestAppointmentServices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<testing::ClientFixture>(); }

    void init() {
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->signIn(QStringLiteral("tok-appointments"));
    }

    void readsSchedules() {
        const AppointmentSchedule nested = schedule(
            "{\"employee\":{\"id\":12},\"employeeName\":\"Flat\",\"businessId\":\"b1\",\"branch\":5,"
            "\"branchId\":\"br-1\",\"workDate\":[2025,3,7],\"startTime\":[10,15],\"active\":false}");
        QCOMPARE(nested.employeeId, QStringLiteral("12"));
        QCOMPARE(nested.employeeName, QString());
        QCOMPARE(nested.businessId, QStringLiteral("b1"));
        QCOMPARE(nested.branchId, QStringLiteral("br-1"));
        QCOMPARE(nested.branchName, std::nullopt);
        QCOMPARE(nested.workDate, QDate(2025, 3, 7));
        QCOMPARE(nested.startTime, QTime(10, 15));
        QCOMPARE(nested.endTime, QTime(9, 0));
        QVERIFY(!nested.active);

        const AppointmentSchedule texts = schedule(
            "{\"workDate\":\"2025-03-07\",\"startTime\":\"10:15:00\",\"endTime\":\"soat\",\"employee\":"
            "{\"firstName\":\" Ali \",\"lastName\":\"\"}}");
        QCOMPARE(texts.workDate, QDate(2025, 3, 7));
        QCOMPARE(texts.startTime, QTime(10, 15));
        QCOMPARE(texts.endTime, QTime(9, 0));
        QCOMPARE(texts.employeeName, QStringLiteral("Ali"));
        QVERIFY(texts.active);
        QCOMPARE(schedule("{\"workDate\":\"07.03.2025\"}").workDate, kToday);

        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError, schedule("{\"active\":\"yes\"}"));
        QVERIFY_THROWS_EXCEPTION(toolkit::json::JsonTypeError, schedule("{\"startTime\":[\"10\",0]}"));
    }

    void writesThePayload() {
        AppointmentSchedule slot;
        slot.id = QStringLiteral("s1");
        slot.businessId = QStringLiteral("b1");
        slot.employeeId = QStringLiteral("e1");
        slot.branchId = QString();
        slot.workDate = QDate(2025, 3, 7);
        slot.startTime = QTime(9, 5);
        slot.endTime = QTime(10, 0);
        slot.description = QStringLiteral("   ");
        QCOMPARE(
            toolkit::json::toBytes(boost::json::value(slot.toPayload())),
            QByteArray("{\"businessId\":\"b1\",\"employeeId\":\"e1\",\"branchId\":null,\"workDate\":\"2025-03-07\","
                       "\"startTime\":\"09:05:00\",\"endTime\":\"10:00:00\",\"active\":true,\"description\":null}"));
    }

    void readsBookings() {
        const AppointmentBooking bare = booking(
            "{\"customerName\":null,\"customer\":{\"firstName\":\"Laylo\","
            "\"phoneNumber\":\"+998901112233\"},\"employee\":{\"name\":\"Usta\"}}");
        QCOMPARE(bare.status, QStringLiteral("BOOKED"));
        QVERIFY(bare.canAccept() && bare.isActive());
        QCOMPARE(bare.customerName, QStringLiteral("Laylo"));
        QCOMPARE(bare.customerPhone, QStringLiteral("+998901112233"));
        QCOMPARE(bare.employeeName, QStringLiteral("Usta"));
        QCOMPARE(bare.startAt, kNow);
        const AppointmentBooking accepted = booking(
            "{\"status\":\"ACCEPTED\",\"startAt\":[2025,3,7,10,30],"
            "\"endAt\":\"2025-03-07T10:30:00\",\"actualEndAt\":null}");
        QVERIFY(accepted.isActive() && !accepted.canAccept());
        QCOMPARE(accepted.startAt, QDateTime(QDate(2025, 3, 7), QTime(10, 30)));
        QCOMPARE(accepted.endAt, accepted.startAt);
        QCOMPARE(accepted.actualEndAt, std::nullopt);
        QVERIFY(!booking("{\"status\":\"COMPLETED\"}").isActive());
        const AppointmentBooking zoned = booking("{\"startAt\":\"2025-03-07T10:30:00+05:00\"}");
        QCOMPARE(appointmentBookingTimeLabel(zoned.startAt), QStringLiteral("05:30"));
    }

    void readsBookingPages_data() {
        QTest::addColumn<QByteArray>("object");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("pages");
        QTest::newRow("plain list") << QByteArray("[{},{},{}]") << 3 << 3 << 1;
        QTest::newRow("empty content, no size") << QByteArray("{\"content\":[],\"totalPages\":0}") << 0 << 0 << 0;
        QTest::newRow("missing") << QByteArray("null") << 0 << 10 << 0;
        QTest::newRow("paged") << QByteArray("{\"content\":[{}],\"number\":\"2\",\"size\":20,\"totalPages\":5}") << 1
                               << 20 << 5;
    }
    void readsBookingPages() {
        QFETCH(QByteArray, object);
        QFETCH(int, count);
        QFETCH(int, size);
        QFETCH(int, pages);
        const boost::json::value value = appointmentJson(object);
        const AppointmentBookingPageResult page =
            AppointmentBookingPageResult::fromJson(value.is_null() ? nullptr : &value, kNow);
        QCOMPARE(page.content.size(), count);
        QCOMPARE(page.size, size);
        QCOMPARE(page.totalPages, pages);
    }

    void generatesSlots_data() {
        QTest::addColumn<QTime>("start");
        QTest::addColumn<QTime>("end");
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("last");
        QTest::newRow("defaults") << QTime(9, 0) << QTime(18, 0) << 60 << 9 << "17:00 - 18:00";
        QTest::newRow("two hours, shorter last") << QTime(9, 0) << QTime(18, 0) << 120 << 5 << "17:00 - 18:00";
        QTest::newRow("ninety") << QTime(9, 0) << QTime(18, 0) << 90 << 6 << "16:30 - 18:00";
        QTest::newRow("forty-five") << QTime(10, 0) << QTime(19, 0) << 45 << 12 << "18:15 - 19:00";
        QTest::newRow("shorter than one") << QTime(9, 0) << QTime(9, 30) << 60 << 1 << "09:00 - 09:30";
        QTest::newRow("no time") << QTime(9, 0) << QTime(9, 0) << 60 << 0 << QString();
        QTest::newRow("no interval") << QTime(9, 0) << QTime(18, 0) << 0 << 0 << QString();
    }
    void generatesSlots() {
        QFETCH(QTime, start);
        QFETCH(QTime, end);
        QFETCH(int, interval);
        QFETCH(int, count);
        QFETCH(QString, last);
        const QStringList slots = slotTexts(generateSlots(start, end, interval));
        QCOMPARE(slots.size(), count);
        if (count)
            QCOMPARE(slots.last(), last);
    }

    void picksWorkingDates() {
        const QSet<int> weekend{6, 7};
        QCOMPARE(workingDates(7, weekend, QDate(2025, 3, 10)).size(), 5);
        QVERIFY(workingDates(1, weekend, QDate(2025, 3, 15)).isEmpty());
        QVERIFY(workingDates(7, {1, 2, 3, 4, 5, 6, 7}, QDate(2025, 3, 10)).isEmpty());
        QCOMPARE(minutesBetween(QTime(9, 0), QTime(9, 40)), 40);
        QCOMPARE(minutesBetween(QTime(10, 0), QTime(9, 0)), 60);
        QCOMPARE(intervalLabel(45), QStringLiteral("45 daqiqa"));
        QCOMPARE(intervalLabel(120), QStringLiteral("2 soat"));
        QCOMPARE(intervalLabel(90), QStringLiteral("1 soat 30 daqiqa"));
    }

    // In Berlin the clocks go back on 25 October 2026: that day has 25 hours, and the next
    // midnight plus 24 hours is still the 25th. Each day must come once.
    void datesStepByCalendarDaysAcrossAClockChange() {
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "Europe/Berlin");
        tzset();
        const QList<QDate> dates = workingDates(3, {}, QDate(2026, 10, 24));
        QCOMPARE(dates, (QList<QDate>{QDate(2026, 10, 24), QDate(2026, 10, 25), QDate(2026, 10, 26)}));
        const QList<QDate> spring = workingDates(3, {}, QDate(2026, 3, 28));
        QCOMPARE(spring, (QList<QDate>{QDate(2026, 3, 28), QDate(2026, 3, 29), QDate(2026, 3, 30)}));
        qputenv("TZ", zone);
        tzset();
    }

    void formats() {
        QCOMPARE(appointmentDateTimeToApi(QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9))),
                 QStringLiteral("2025-03-07T14:05:09"));
        QCOMPARE(appointmentDateLabel(QDate(2025, 3, 7)), QStringLiteral("07.03.2025"));
        QCOMPARE(appointmentBookingStatusLabel(QStringLiteral("CANCELLED")), QStringLiteral("Bekor qilingan"));
        QCOMPARE(appointmentBookingStatusLabel(QStringLiteral("NO_SHOW")), QStringLiteral("NO_SHOW"));
    }

    void asksForSchedulesEmployeesAndBranches() {
        m_fixture->server.on("GET", QStringLiteral("/api/appointments/schedules"),
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[{\"id\":\"s1\"},1]}")));
        m_fixture->server.on(
            "GET", QStringLiteral("/api/user/get-by-business/b1"),
            FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":[{\"id\":1,\"firstName\":\"Ali\"},"
                                               "{\"id\":1,\"username\":\"ali2\"},{\"id\":\"\",\"username\":\"x\"}]}")));
        AppointmentScheduleService service(*m_fixture->client, [] { return kNow; });
        QCOMPARE(
            runTask(service.fetchSchedules(QStringLiteral("b1"), QString(), QDate(2025, 3, 11), QDate(2025, 4, 11)))
                .size(),
            1);
        runTask(
            service.fetchSchedules(QStringLiteral("b1"), QStringLiteral("e1"), QDate(2025, 3, 11), QDate(2025, 4, 11)));
        const QList<AppointmentEmployee> employees = runTask(service.fetchEmployees(QStringLiteral("b1")));
        QCOMPARE(employees, (QList<AppointmentEmployee>{{QStringLiteral("1"), QStringLiteral("Ali")}}));
        const QList<testing::RecordedRequest> requests = m_fixture->server.requests();
        QCOMPARE(requests[0].rawQuery, QByteArray("businessId=b1&fromDate=2025-03-11&toDate=2025-04-11"));
        QCOMPARE(requests[1].rawQuery, QByteArray("businessId=b1&employeeId=e1&fromDate=2025-03-11&toDate=2025-04-11"));
    }

    void writesSlotsAndDeactivates() {
        m_fixture->server.route("*", testing::Match::Prefix, QStringLiteral("/api/appointments/schedules"),
                                FakeResponse::json(200, QByteArray("{\"success\":true}")));
        AppointmentScheduleService service(*m_fixture->client, [] { return kNow; });
        AppointmentSchedule slot = schedule("{\"id\":\"s1\",\"businessId\":\"b1\",\"employeeId\":\"e1\"}");
        const AppointmentSchedule created = runTask(service.createSchedule(slot));
        QCOMPARE(created, slot);
        const AppointmentSchedule off = runTask(service.deactivateSchedule(slot));
        QVERIFY(!off.active);
        const QList<testing::RecordedRequest> requests = m_fixture->server.requests();
        QCOMPARE(requests[0].method, QByteArray("POST"));
        QCOMPARE(requests[1].method, QByteArray("PUT"));
        QCOMPARE(requests[1].path, QStringLiteral("/api/appointments/schedules/s1"));
        QVERIFY(!requests[1].json().at("active").as_bool());
    }

    void asksForBookingsAndActs() {
        m_fixture->server.on("GET", QStringLiteral("/api/appointments/bookings/page"),
                             FakeResponse::json(200, QByteArray("{\"success\":true,\"object\":{\"content\":[]}}")));
        m_fixture->server.route("PUT", testing::Match::Prefix, QStringLiteral("/api/appointments/bookings/"),
                                FakeResponse::json(200, QByteArray("{\"success\":true}")));
        AppointmentBookingService service(*m_fixture->client, [] { return kNow; });
        AppointmentBookingQuery query;
        query.businessId = QStringLiteral("b1");
        query.date = kToday;
        query.employeeId = QString();
        runTask(service.fetchBookings(query));
        query.branchId = QStringLiteral("br-1");
        query.status = QStringLiteral("BOOKED");
        query.date.reset();
        query.page = 2;
        query.size = 20;
        runTask(service.fetchBookings(query));
        runTask(service.accept(QStringLiteral("k1")));
        runTask(service.finish(QStringLiteral("k1"), QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9))));
        const QList<testing::RecordedRequest> requests = m_fixture->server.requests();
        QCOMPARE(requests[0].rawQuery, QByteArray("businessId=b1&date=2025-03-12&page=0&size=10"));
        QCOMPARE(requests[1].rawQuery, QByteArray("businessId=b1&branchId=br-1&status=BOOKED&page=2&size=20"));
        QCOMPARE(requests[2].path, QStringLiteral("/api/appointments/bookings/k1/accept"));
        QVERIFY(requests[2].body.isEmpty());
        QCOMPARE(requests[3].body, QByteArray("{\"actualEndAt\":\"2025-03-07T14:05:09\"}"));
    }

    void refusalsFail_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure");
        QTest::newRow("no message") << 200 << QByteArray("{\"success\":false}") << QStringLiteral("So‘rov bajarilmadi");
        QTest::newRow("message") << 200 << QByteArray("{\"success\":false,\"message\":\"Band\"}")
                                 << QStringLiteral("Band");
        QTest::newRow("success as text") << 200 << QByteArray("{\"success\":\"true\"}")
                                         << QStringLiteral("So‘rov bajarilmadi");
        QTest::newRow("refused write claiming success")
            << 400 << QByteArray("{\"success\":true}") << QStringLiteral("So‘rov bajarilmadi: 400");
    }
    void refusalsFail() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        m_fixture->server.on("PUT", QStringLiteral("/api/appointments/bookings/k1/cancel"),
                             FakeResponse::json(status, body));
        AppointmentBookingService service(*m_fixture->client, [] { return kNow; });
        try {
            runTask(service.cancel(QStringLiteral("k1")));
            QFAIL("a refusal is a failure");
        } catch (const std::exception& error) {
            QCOMPARE(failureText(error), failure);
        }
    }

private:
    std::unique_ptr<testing::ClientFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestAppointmentServices)
#include "test_appointment_services.moc"

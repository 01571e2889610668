#include "features/seller_dashboard/service/attendance_rules.h"
#include "support/main/test_main.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace kavsar::seller_dashboard;

// The rules of a check-in: the QR text, the position, the distance and the time of day.
class TestAttendanceRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void qrText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("branchId");
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::newRow("plain") << "b-1|x|41.3,69.2"
                               << ""
                               << "b-1" << 41.3 << 69.2;
        QTest::newRow("blanks around id and numbers") << "  b-1 |x| 41.3 , 69.2 "
                                                      << ""
                                                      << "b-1" << 41.3 << 69.2;
        QTest::newRow("empty second field, fourth ignored") << "b-2||-33.5,151.25|more|and more"
                                                            << ""
                                                            << "b-2" << -33.5 << 151.25;
        QTest::newRow("edges of the earth") << "b|x|-90,180"
                                            << ""
                                            << "b" << -90.0 << 180.0;
        QTest::newRow("empty scan") << ""
                                    << "❌ QR kod topilmadi"
                                    << "" << 0.0 << 0.0;
        QTest::newRow("two fields") << "b-1|41.3,69.2"
                                    << "❌ QR kod formati noto‘g‘ri"
                                    << "" << 0.0 << 0.0;
        QTest::newRow("semicolon") << "b-1|x|41.3;69.2"
                                   << "❌ GPS koordinatalari noto‘g‘ri"
                                   << "" << 0.0 << 0.0;
        QTest::newRow("three pieces") << "b-1|x|41.3,69.2,5"
                                      << "❌ GPS koordinatalari noto‘g‘ri"
                                      << "" << 0.0 << 0.0;
        QTest::newRow("not a number") << "b-1|x|abc,69.2"
                                      << "❌ QR kodda branch koordinatalari noto‘g‘ri"
                                      << "" << 0.0 << 0.0;
        QTest::newRow("nan") << "b-1|x|nan,69.2"
                             << "❌ QR kodda branch koordinatalari noto‘g‘ri"
                             << "" << 0.0 << 0.0;
        QTest::newRow("infinity") << "b-1|x|41.3,inf"
                                  << "❌ QR kodda branch koordinatalari noto‘g‘ri"
                                  << "" << 0.0 << 0.0;
        QTest::newRow("overflow") << "b-1|x|1e400,69.2"
                                  << "❌ QR kodda branch koordinatalari noto‘g‘ri"
                                  << "" << 0.0 << 0.0;
        QTest::newRow("latitude beyond 90") << "b-1|x|90.5,69.2"
                                            << "❌ QR kodda branch koordinatalari noto‘g‘ri"
                                            << "" << 0.0 << 0.0;
        QTest::newRow("longitude beyond 180") << "b-1|x|41.3,-180.01"
                                              << "❌ QR kodda branch koordinatalari noto‘g‘ri"
                                              << "" << 0.0 << 0.0;
    }
    void qrText() {
        QFETCH(QString, text);
        QFETCH(QString, error);
        const AttendanceQrReading reading = readAttendanceQr(text);
        QCOMPARE(reading.error, error);
        QCOMPARE(reading.qr.has_value(), error.isEmpty());
        if (!reading.qr)
            return;
        QFETCH(QString, branchId);
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QCOMPARE(reading.qr->branchId, branchId);
        QCOMPARE(reading.qr->latitude, latitude);
        QCOMPARE(reading.qr->longitude, longitude);
    }

    void positions_data() {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<bool>("valid");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("Tashkent") << 41.31 << 69.28 << true;
        QTest::newRow("poles and date line") << -90.0 << -180.0 << true;
        QTest::newRow("nan latitude") << nan << 69.28 << false;
        QTest::newRow("nan longitude") << 41.31 << nan << false;
        QTest::newRow("infinite") << inf << 69.28 << false;
        QTest::newRow("latitude out of range") << 91.0 << 69.28 << false;
        QTest::newRow("longitude out of range") << 41.31 << 181.0 << false;
    }
    void positions() {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(bool, valid);
        QCOMPARE(isValidPosition(latitude, longitude), valid);
    }

    void distance_data() {
        QTest::addColumn<double>("metresNorth");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("same place") << 0.0 << true;
        QTest::newRow("exactly 300 m") << 300.0 << true;
        QTest::newRow("300.01 m") << 300.01 << false;
        QTest::newRow("a kilometre") << 1000.0 << false;
    }
    void distance() {
        QFETCH(double, metresNorth);
        QFETCH(bool, accepted);
        // Due north along a meridian the haversine distance is the arc: radius × Δlatitude.
        const double degrees = metresNorth / 6371000.0 / 0.017453292519943295;
        const double measured = calculateDistance(41.3, 69.2, 41.3 + degrees, 69.2);
        QVERIFY(std::abs(measured - metresNorth) < 1e-6);
        QCOMPARE(measured <= kAttendanceMaxDistance, accepted);
    }

    void knownDistance() {
        // Tashkent to Samarkand, about 270 km.
        const double measured = calculateDistance(41.2995, 69.2401, 39.6542, 66.9597);
        QVERIFY2(std::abs(measured - 265'000) < 10'000, qPrintable(QString::number(measured)));
    }

    void expectedTimes_data() {
        QTest::addColumn<QString>("text");  // "<none>": missing
        QTest::addColumn<QTime>("fallback");
        QTest::addColumn<QTime>("expected");
        QTest::newRow("HH:mm") << QStringLiteral("09:30") << QTime(8, 0) << QTime(9, 30);
        QTest::newRow("four characters") << QStringLiteral("9:00") << QTime(8, 0) << QTime(9, 0);
        QTest::newRow("missing arrival") << QStringLiteral("<none>") << QTime(8, 0) << QTime(8, 0);
        QTest::newRow("missing leave") << QStringLiteral("<none>") << QTime(17, 0) << QTime(17, 0);
        QTest::newRow("with seconds") << QStringLiteral("09:00:00") << QTime(8, 0) << QTime(8, 0);
        QTest::newRow("not a time") << QStringLiteral("25:61") << QTime(17, 0) << QTime(17, 0);
    }
    void expectedTimes() {
        QFETCH(QString, text);
        QFETCH(QTime, fallback);
        QFETCH(QTime, expected);
        const QDate day(2026, 3, 9);
        const std::optional<QString> written = text == u"<none>" ? std::nullopt : std::optional<QString>(text);
        QCOMPARE(expectedMoment(written, day, fallback), QDateTime(day, expected));
    }

    void reasons_data() {
        QTest::addColumn<bool>("checkIn");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<int>("minutes");  // 0: no reason asked
        QTest::newRow("in before the threshold") << true << QTime(9, 10) << 0;
        QTest::newRow("in exactly at the threshold") << true << QTime(9, 15) << 0;
        QTest::newRow("in half a minute late") << true << QTime(9, 15, 30) << 15;
        QTest::newRow("in at 09:16") << true << QTime(9, 16) << 16;
        QTest::newRow("in early morning") << true << QTime(6, 0) << 0;
        QTest::newRow("out after leave") << false << QTime(17, 5) << 0;
        QTest::newRow("out at the threshold") << false << QTime(16, 45) << 0;
        QTest::newRow("out at 16:44:59") << false << QTime(16, 44, 59) << 15;
        QTest::newRow("out at noon") << false << QTime(12, 0) << 300;
        QTest::newRow("out a second before leave") << false << QTime(16, 59, 59) << 0;
    }
    void reasons() {
        QFETCH(bool, checkIn);
        QFETCH(QTime, now);
        QFETCH(int, minutes);
        const QDate day(2026, 3, 9);
        const std::optional<AttendanceReason> reason = attendanceReasonNeeded(
            checkIn, QDateTime(day, now), QDateTime(day, QTime(9, 0)), QDateTime(day, QTime(17, 0)));
        QCOMPARE(reason.has_value(), minutes > 0);
        if (!reason)
            return;
        QCOMPARE(reason->minutes, minutes);
        QCOMPARE(reason->lateArrival, checkIn);
        QCOMPARE(reason->scheduled, QDateTime(day, checkIn ? QTime(9, 0) : QTime(17, 0)));
    }
};

KAVSAR_TEST_APPLESS_MAIN(TestAttendanceRules)
#include "test_attendance_rules.moc"

#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

namespace kavsar::seller_dashboard {

// The furthest a device may be from the branch position of the QR code, in metres.
inline constexpr double kAttendanceMaxDistance = 300.0;
// Grace period around the expected arrival and leave times.
inline constexpr int kAttendanceGraceMinutes = 15;

// A branch's attendance QR code: "branch id|anything|latitude,longitude".
struct AttendanceQr {
    QString branchId;
    double latitude = 0;
    double longitude = 0;
};

// What a QR text reads as: the code, or the text shown for what is wrong with it.
struct AttendanceQrReading {
    std::optional<AttendanceQr> qr;
    QString error;
};

AttendanceQrReading readAttendanceQr(const QString& text);

// A position on the earth: both numbers finite, latitude within ±90 and longitude within
// ±180. Anything else is refused before it is measured or sent.
bool isValidPosition(double latitude, double longitude);

// The haversine distance in metres on a sphere of 6 371 000 m.
double calculateDistance(double latitude1, double longitude1, double latitude2, double longitude2);

// The employee's expected time ("HH:mm", "H:mm") on `day`; the fallback's time of `day`
// when the text is missing or does not read as such a time.
QDateTime expectedMoment(const std::optional<QString>& text, const QDate& day, QTime fallback);

// A reason the employee must give before the record is sent.
struct AttendanceReason {
    bool lateArrival = true;
    int minutes = 1;
    QDateTime scheduled;
};

// A check-in more than 15 minutes after the expected arrival, or a check-out more than 15
// minutes before the expected leave, needs a reason; nothing else does.
std::optional<AttendanceReason> attendanceReasonNeeded(bool isCheckIn, const QDateTime& now,
                                                       const QDateTime& expectedArrival,
                                                       const QDateTime& expectedLeave);

}  // namespace kavsar::seller_dashboard

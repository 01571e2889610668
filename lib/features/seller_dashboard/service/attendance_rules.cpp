#include "features/seller_dashboard/service/attendance_rules.h"

#include "toolkit/numbers/number_reader.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kavsar::seller_dashboard {

namespace {

constexpr double kEarthRadius = 6371000.0;
constexpr double kDegreesToRadians = 0.017453292519943295;

int wholeMinutesBetween(const QDateTime& from, const QDateTime& to) {
    return std::max(1, int(from.msecsTo(to) / 60000));
}

}  // namespace

AttendanceQrReading readAttendanceQr(const QString& text) {
    if (text.isEmpty())
        return {std::nullopt, QStringLiteral("❌ QR kod topilmadi")};
    const QStringList fields = text.split(u'|');
    if (fields.size() < 3)
        return {std::nullopt, QStringLiteral("❌ QR kod formati noto‘g‘ri")};
    const QStringList position = fields.at(2).split(u',');
    if (position.size() != 2)
        return {std::nullopt, QStringLiteral("❌ GPS koordinatalari noto‘g‘ri")};
    const std::optional<double> latitude = toolkit::numbers::read(position.at(0).trimmed());
    const std::optional<double> longitude = toolkit::numbers::read(position.at(1).trimmed());
    if (!latitude || !longitude || !isValidPosition(*latitude, *longitude))
        return {std::nullopt, QStringLiteral("❌ QR kodda branch koordinatalari noto‘g‘ri")};
    return {AttendanceQr{fields.at(0).trimmed(), *latitude, *longitude}, {}};
}

bool isValidPosition(double latitude, double longitude) {
    return std::isfinite(latitude) && std::isfinite(longitude) && std::abs(latitude) <= 90.0 &&
           std::abs(longitude) <= 180.0;
}

double calculateDistance(double latitude1, double longitude1, double latitude2, double longitude2) {
    const double phi1 = latitude1 * kDegreesToRadians;
    const double phi2 = latitude2 * kDegreesToRadians;
    const double deltaPhi = (latitude2 - latitude1) * kDegreesToRadians;
    const double deltaLambda = (longitude2 - longitude1) * kDegreesToRadians;
    const double a = std::sin(deltaPhi / 2) * std::sin(deltaPhi / 2) +
                     std::cos(phi1) * std::cos(phi2) * std::sin(deltaLambda / 2) * std::sin(deltaLambda / 2);
    const double c = 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
    return kEarthRadius * c;
}

QDateTime expectedMoment(const std::optional<QString>& text, const QDate& day, QTime fallback) {
    QString written = text.value_or(fallback.toString(QStringLiteral("HH:mm")));
    if (written.size() == 4)
        written.prepend(u'0');
    const QTime time = QTime::fromString(written, QStringLiteral("HH:mm"));
    return QDateTime(day, time.isValid() ? time : fallback);
}

std::optional<AttendanceReason> attendanceReasonNeeded(bool isCheckIn, const QDateTime& now,
                                                       const QDateTime& expectedArrival,
                                                       const QDateTime& expectedLeave) {
    const qint64 grace = qint64(kAttendanceGraceMinutes) * 60 * 1000;
    if (isCheckIn) {
        if (now.toMSecsSinceEpoch() <= expectedArrival.toMSecsSinceEpoch() + grace)
            return std::nullopt;
        return AttendanceReason{true, wholeMinutesBetween(expectedArrival, now), expectedArrival};
    }
    if (now.toMSecsSinceEpoch() >= expectedLeave.toMSecsSinceEpoch() - grace)
        return std::nullopt;
    return AttendanceReason{false, wholeMinutesBetween(now, expectedLeave), expectedLeave};
}

}  // namespace kavsar::seller_dashboard

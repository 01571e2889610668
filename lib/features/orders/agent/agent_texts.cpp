#include "features/orders/agent/agent_texts.h"
#include "toolkit/numbers/money.h"

#include <cmath>

namespace kavsar::orders {

namespace {

struct KnownStatus {
    const char* name;
    const char* icon;
    QRgb accent;
    QRgb palest;
};

// The accent and its lightest tint of the material palette the cards are drawn in.
constexpr KnownStatus kKnownStatuses[] = {
    {"Yangi buyurtma", "fiber_new", 0xFF673AB7, 0xFFEDE7F6},
    {"Ombor yig'moqda", "warehouse", 0xFF3F51B5, 0xFFE8EAF6},
    {"Tayyor", "check_circle", 0xFF4CAF50, 0xFFE8F5E9},
    {"Qisman tayyor", "timelapse", 0xFF009688, 0xFFE0F2F1},
    {"Yetkazilmoqda", "local_shipping", 0xFFFF9800, 0xFFFFF3E0},
    {"Qisman yetkazildi", "delivery_dining", 0xFFFFC107, 0xFFFFF8E1},
    {"Yetkazilmadi", "cancel", 0xFFF44336, 0xFFFFEBEE},
    {"Yetkazildi", "done_all", 0xFF2196F3, 0xFFE3F2FD},
    {"Rad etildi", "block", 0xFF9E9E9E, 0xFFFAFAFA},
};
constexpr KnownStatus kOtherStatus = {"", "info", 0xFF607D8B, 0xFFECEFF1};

constexpr qint64 kMicrosecondsADay = 86'400'000'000LL;

}  // namespace

QString fixedTwoDecimals(double value) {
    if (!std::isfinite(value))
        value = 0.0;
    // Rounded to cents first, so 0.005 does not print as 0.00 through a binary fraction.
    const double cents = toolkit::numbers::roundMoney(value);
    QString text = QString::number(cents, 'f', 2);
    if (text == QStringLiteral("-0.00"))
        text = QStringLiteral("0.00");
    return text;
}

StatusLook waitingStatusLook(const QString& statusName) {
    const KnownStatus* found = &kOtherStatus;
    for (const KnownStatus& status : kKnownStatuses) {
        if (statusName == QString::fromUtf8(status.name)) {
            found = &status;
            break;
        }
    }
    return {QString::fromLatin1(found->icon), QColor::fromRgba(found->accent), QColor::fromRgba(found->palest)};
}

SalaryKind salaryKind(const std::optional<QString>& status) {
    if (!status)
        return {QStringLiteral("-"), {}, false};
    if (*status == u"HOUR")
        return {QStringLiteral("Soatlik"), QStringLiteral("schedule"), false};
    if (*status == u"DAY")
        return {QStringLiteral("Kunlik"), QStringLiteral("today"), false};
    if (*status == u"MONTH")
        return {QStringLiteral("Oylik"), QStringLiteral("calendar_month"), false};
    if (*status == u"KPI")
        return {QStringLiteral("Bonus"), QStringLiteral("show_chart"), true};
    return {*status, {}, false};
}

qint64 daysUntil(qint64 payDateMs, const QDateTime& now) {
    const qint64 microseconds = (payDateMs - now.toMSecsSinceEpoch()) * 1000;
    // Integer division truncates toward zero, as the rule asks.
    return microseconds / kMicrosecondsADay;
}

PayDayMarker payDayMarker(qint64 daysLeft) {
    if (daysLeft >= 1)
        return {QStringLiteral("({days} kun qoldi)"), daysLeft, QColor::fromRgba(0xFF4CAF50)};
    if (daysLeft <= -1)
        return {QStringLiteral("({days} kun o'tdi)"), -daysLeft, QColor::fromRgba(0xFFF44336)};
    return {QStringLiteral("(Bugun)"), 0, QColor::fromRgba(0xFFFF9800)};
}

}  // namespace kavsar::orders

#include "features/referral/widgets/referral_format.h"

#include "core/formats/number_format.h"

#include <cmath>

namespace kavsar::referral {

QString formatMoney(double amount) {
    if (!std::isfinite(amount))
        amount = 0;
    const double cents = std::round(amount * 100) / 100;
    const double whole = std::round(cents);
    const QString digits = QString::number(std::abs(whole), 'f', 0);
    const QString sign = whole < 0 ? QStringLiteral("-") : QString();
    return sign + groupDigits(digits, QStringLiteral("\u00A0")) + QStringLiteral("\u00A0so'm");
}

QString formatDay(const std::optional<QDateTime>& date) {
    return date ? date->toLocalTime().toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("-");
}

QString formatDateTime(const std::optional<QDateTime>& date) {
    return date ? date->toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")) : QStringLiteral("-");
}

}  // namespace kavsar::referral

namespace kavsar::referral {

QString withValues(QString text, std::initializer_list<std::pair<const char*, QString>> values) {
    for (const auto& [name, value] : values)
        text.replace(u'{' + QLatin1String(name) + u'}', value);
    return text;
}

}  // namespace kavsar::referral

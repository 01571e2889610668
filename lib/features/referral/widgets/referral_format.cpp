#include "features/referral/widgets/referral_format.h"

#include "core/formats/number_format.h"
#include "kit/style/shown_units.h"
#include "toolkit/numbers/money.h"

#include <cmath>

namespace kavsar::referral {

QString formatMoney(const Tr& tr, double amount) {
    if (!std::isfinite(amount))
        amount = 0;
    const double cents = toolkit::numbers::roundMoney(amount);
    const double whole = std::round(cents);
    const QString digits = QString::number(std::abs(whole), 'f', 0);
    const QString sign = whole < 0 ? QStringLiteral("-") : QString();
    return sign + groupDigits(digits, QStringLiteral("\u00A0")) + QChar(0x00A0) + ShownUnits::som(tr);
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

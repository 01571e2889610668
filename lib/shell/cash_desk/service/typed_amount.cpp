#include "shell/cash_desk/service/typed_amount.h"

#include "core/formats/number_format.h"
#include "toolkit/numbers/money.h"

#include <cmath>

namespace kavsar {

std::optional<double> readTypedNumber(const NumFormatConfig& config, const QString& text) {
    QString normal = text.trimmed();
    if (normal.isEmpty())
        return std::nullopt;
    if (!config.groupSeparator.isEmpty())
        normal.remove(config.groupSeparator);
    if (!config.decimalSeparator.isEmpty())
        normal.replace(config.decimalSeparator, QStringLiteral("."));
    normal.replace(u',', u'.');
    return LocalizedNumberInputFormatter::parseLocalized(normal, QStringLiteral("."), QString());
}

TypedAmount readTypedAmount(const NumFormatConfig& config, const QString& text) {
    const std::optional<double> value = readTypedNumber(config, text);
    if (!value)
        return {};
    if (std::abs(*value) > kLargestAmount)
        return {std::nullopt, true};
    return {toolkit::numbers::roundMoney(*value), false};
}

QString tooLargeAmountText() {
    return QStringLiteral("Summa juda katta: eng ko'pi 999 999 999 999");
}

}  // namespace kavsar

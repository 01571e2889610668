#include "navigation/balans/view/amount_input.h"

#include "navigation/balans/service/cash_desk_requests.h"
#include "sozlamalar/formats/number_format.h"

namespace kavsar::navigation {

QString amountDecimalSeparator(const sozlamalar::NumberFormatStore& formats) {
    return sozlamalar::LocalizedNumberInputFormatter::forConfig(formats.currentConfig(), 0).decimalSeparator();
}

std::optional<double> readAmount(const sozlamalar::NumberFormatStore& formats, const QString& text) {
    const std::optional<double> value =
        sozlamalar::LocalizedNumberInputFormatter::forConfig(formats.currentConfig(), -1).parse(text);
    if (!value)
        return std::nullopt;
    return roundMoney(*value);
}

QMetaObject::Connection attachAmountRule(const sozlamalar::NumberFormatStore& formats, QLineEdit* field,
                                         int fractionDigits) {
    return sozlamalar::LocalizedNumberInputFormatter::forConfig(formats.currentConfig(), fractionDigits)
        .attachTo(field);
}

}  // namespace kavsar::navigation

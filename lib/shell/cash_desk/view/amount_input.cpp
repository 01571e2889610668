#include "shell/cash_desk/view/amount_input.h"

#include "core/formats/number_format.h"

namespace kavsar::navigation {

QString amountDecimalSeparator(const sozlamalar::NumberFormatStore& formats) {
    return sozlamalar::LocalizedNumberInputFormatter::forConfig(formats.currentConfig(), 0).decimalSeparator();
}

QMetaObject::Connection attachAmountRule(const sozlamalar::NumberFormatStore& formats, QLineEdit* field,
                                         int fractionDigits) {
    return sozlamalar::LocalizedNumberInputFormatter::forConfig(formats.currentConfig(), fractionDigits)
        .attachTo(field);
}

}  // namespace kavsar::navigation

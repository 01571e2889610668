#include "shell/cash_desk/view/amount_input.h"

#include "core/formats/number_format.h"

namespace kavsar {

QString amountDecimalSeparator(const NumberFormatStore& formats) {
    return LocalizedNumberInputFormatter::forConfig(formats.currentConfig(), 0).decimalSeparator();
}

QMetaObject::Connection attachAmountRule(const NumberFormatStore& formats, QLineEdit* field, int fractionDigits) {
    return LocalizedNumberInputFormatter::forConfig(formats.currentConfig(), fractionDigits).attachTo(field);
}

}  // namespace kavsar

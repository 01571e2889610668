#include "navigation/balans/view/amount_input.h"

#include "navigation/balans/service/cash_desk_requests.h"
#include "sozlamalar/formats/number_format.h"

#include <QLineEdit>

namespace kavsar::navigation {

QString amountDecimalSeparator(const sozlamalar::NumberFormatStore& formats) {
    const QString separator = formats.currentConfig().decimalSeparator;
    return separator.isEmpty() ? QStringLiteral(".") : separator;
}

std::optional<double> readAmount(const sozlamalar::NumberFormatStore& formats, const QString& text) {
    const std::optional<double> value = sozlamalar::LocalizedNumberInputFormatter::parseLocalized(
        text, amountDecimalSeparator(formats), formats.currentConfig().groupSeparator);
    if (!value)
        return std::nullopt;
    return roundMoney(*value);
}

QMetaObject::Connection attachAmountRule(const sozlamalar::NumberFormatStore& formats, QLineEdit* field,
                                         int fractionDigits) {
    const auto rule = sozlamalar::LocalizedNumberInputFormatter::forConfig(formats.currentConfig(), fractionDigits);
    return QObject::connect(field, &QLineEdit::textEdited, field, [rule, field](const QString& text) {
        const auto edit = rule.formatEditUpdate(QString(), text);
        if (edit.text != text)
            field->setText(edit.text);
        field->setCursorPosition(edit.caret);
    });
}

}  // namespace kavsar::navigation

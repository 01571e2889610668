#include "features/manufacturing/common/typed_amount.h"

#include "kit/style/number_reader.h"

namespace kavsar::manufacturing {

std::optional<double> typedNumber(QString text) {
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return parseNumber(text);
}

double typedAmount(QString text) {
    return typedNumber(std::move(text)).value_or(0.0);
}

QString decimalText(double value) {
    QString text = QString::number(value, 'g', 15);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

}  // namespace kavsar::manufacturing

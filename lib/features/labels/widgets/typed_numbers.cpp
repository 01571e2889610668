#include "features/labels/widgets/typed_numbers.h"

#include "toolkit/json/json.h"
#include "toolkit/numbers/number_reader.h"

#include <cmath>

namespace kavsar::labels {

std::optional<double> readTypedDecimal(const QString& text) {
    toolkit::numbers::Syntax syntax;
    syntax.exponent = false;
    if (const std::optional<double> point = toolkit::numbers::read(text, syntax))
        return point;
    syntax.decimalSeparator = u',';
    return toolkit::numbers::read(text, syntax);
}

std::optional<int> readTypedInteger(const QString& text) {
    bool read = false;
    const int value = text.trimmed().toInt(&read);
    return read ? std::optional<int>(value) : std::nullopt;
}

QString decimalFieldText(double value) {
    if (!std::isfinite(value))
        return QString();
    return QString::fromStdString(toolkit::json::formatDecimal(value));
}

}  // namespace kavsar::labels

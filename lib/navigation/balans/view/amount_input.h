#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QLineEdit;

namespace kavsar::sozlamalar {
class NumberFormatStore;
}

namespace kavsar::navigation {

// The amount typed in `text`, read in the chosen number format (a point stands in for a
// format without decimal separator) and rounded to cents; none for text that holds no number.
std::optional<double> readAmount(const sozlamalar::NumberFormatStore& formats, const QString& text);

// Keeps `field` in the chosen format with `fractionDigits` decimals while the user types;
// disconnect the answer to renew the rule.
QMetaObject::Connection attachAmountRule(const sozlamalar::NumberFormatStore& formats, QLineEdit* field,
                                         int fractionDigits);

// The decimal separator that amount fields use: the format's, or a point when it has none.
QString amountDecimalSeparator(const sozlamalar::NumberFormatStore& formats);

}  // namespace kavsar::navigation

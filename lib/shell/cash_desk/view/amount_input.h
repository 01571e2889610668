#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

namespace kavsar::sozlamalar {
class NumberFormatStore;
}

namespace kavsar::navigation {

// Keeps `field` in the chosen format with `fractionDigits` decimals while the user types;
// disconnect the answer to renew the rule.
QMetaObject::Connection attachAmountRule(const sozlamalar::NumberFormatStore& formats, QLineEdit* field,
                                         int fractionDigits);

// The decimal separator that amount fields use: the format's, or a point when it has none.
QString amountDecimalSeparator(const sozlamalar::NumberFormatStore& formats);

}  // namespace kavsar::navigation

#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QObject>
#include <QString>

namespace kavsar {
class NumberFormatStore;
}

namespace kavsar {

// Keeps `field` in the chosen format with `fractionDigits` decimals while the user types;
// disconnect the answer to renew the rule.
QMetaObject::Connection attachAmountRule(const NumberFormatStore& formats, QLineEdit* field, int fractionDigits);

// The decimal separator that amount fields use: the format's, or a point when it has none.
QString amountDecimalSeparator(const NumberFormatStore& formats);

}  // namespace kavsar

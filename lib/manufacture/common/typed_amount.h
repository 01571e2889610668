#pragma once

#include <QString>

namespace kavsar::manufacture {

// An amount as people type it on the manufacturing pages: a decimal point or comma, digits
// optionally grouped by blanks ("1 500 000,50"); anything else is 0.
double typedAmount(QString text);

}  // namespace kavsar::manufacture

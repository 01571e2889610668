#pragma once

// The head of a stock form opened over its list (a new count, a new write-off, a new transfer).

#include "kit/widgets/widget_fwd.h"

#include <QString>

#include <functional>

namespace kavsar {
class Tr;
}  // namespace kavsar

namespace kavsar::stock {

// Adds to `column` the way back, named `backName`, with the title beside it, which the caller
// made and words; `back` runs when the way back is pressed.
void addFormHead(QVBoxLayout& column, const Tr& tr, const QString& backName, QLabel* title, std::function<void()> back);

}  // namespace kavsar::stock

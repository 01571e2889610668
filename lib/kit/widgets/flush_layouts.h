#pragma once

#include "kit/widgets/widget_fwd.h"

namespace kavsar {

// A column or a row that runs to its owner's edges: the bodies of pages and dialogs, the
// insides of cards and the field rows that draw their own padding or none. `owner`, when
// given, gets the layout as its own.
QVBoxLayout* flushColumn(QWidget* owner = nullptr);
QHBoxLayout* flushRow(QWidget* owner = nullptr);

}  // namespace kavsar

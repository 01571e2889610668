#pragma once

#include "kit/widgets/widget_fwd.h"

namespace kavsar {

// A column or a row that runs to its owner's edges: the bodies of pages and dialogs, the
// insides of cards and the field rows that draw their own padding or none. `owner`, when
// given, gets the layout as its own; its items stand `spacing` apart (a negative spacing
// leaves the style's).
QVBoxLayout* flushColumn(QWidget* owner = nullptr, int spacing = -1);
QHBoxLayout* flushRow(QWidget* owner = nullptr, int spacing = -1);

// A column or a row kept `padding` pixels off every edge of its owner, its items `spacing`
// apart (a negative spacing leaves the style's).
QVBoxLayout* paddedColumn(QWidget* owner, int padding, int spacing = -1);
QHBoxLayout* paddedRow(QWidget* owner, int padding, int spacing = -1);

}  // namespace kavsar

#pragma once

// A column or a row kept `margins` off its owner's edges (left, top, right, bottom), its items
// `spacing` apart (a negative spacing leaves the style's). An even padding all round is the
// flush layouts' paddedColumn and paddedRow.

#include "kit/widgets/widget_fwd.h"

class QMargins;

namespace kavsar {

QVBoxLayout* marginedColumn(QWidget* owner, const QMargins& margins, int spacing = -1);
QHBoxLayout* marginedRow(QWidget* owner, const QMargins& margins, int spacing = -1);

}  // namespace kavsar

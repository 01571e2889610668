#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QMargins>

namespace kavsar {

// A column or a row kept `sides` pixels off its owner's left and right edges and `ends` pixels
// off its top and bottom: the insides of cards, bars and banners that pad their length and
// their breadth differently. `owner`, when given, gets the layout as its own; its items stand
// `spacing` apart (a negative spacing leaves the style's).
QVBoxLayout* insetColumn(QWidget* owner, int sides, int ends, int spacing = -1);
QHBoxLayout* insetRow(QWidget* owner, int sides, int ends, int spacing = -1);

// The same kept `margins` off each of its owner's edges in turn, for the few that differ at
// their top and bottom as well.
QVBoxLayout* insetColumn(QWidget* owner, const QMargins& margins, int spacing = -1);
QHBoxLayout* insetRow(QWidget* owner, const QMargins& margins, int spacing = -1);

}  // namespace kavsar

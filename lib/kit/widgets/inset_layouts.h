#pragma once

#include "kit/widgets/widget_fwd.h"

namespace kavsar {

// A column or a row kept `sides` pixels off its owner's left and right edges and `ends` pixels
// off its top and bottom: the insides of cards, bars and banners that pad their length and
// their breadth differently. `owner`, when given, gets the layout as its own; its items stand
// `spacing` apart (a negative spacing leaves the style's).
QVBoxLayout* insetColumn(QWidget* owner, int sides, int ends, int spacing = -1);
QHBoxLayout* insetRow(QWidget* owner, int sides, int ends, int spacing = -1);

}  // namespace kavsar

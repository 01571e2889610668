#pragma once

// The column of a figure card that wears the grey corner tag (cardCornerTag): the tag at its
// top left, flush with the card's top edge, and the card's content 16 units in from its sides
// and bottom.

#include "kit/widgets/widget_fwd.h"

#include <QString>

namespace kavsar {

class Tr;

// The column of `card` (spaced `spacing` apart, -1 for the style's), the tag showing the
// translation of `tagKey` under the object name `tagName` already in it.
QVBoxLayout* taggedCardColumn(QWidget& card, const Tr& tr, const QString& tagKey, const QString& tagName,
                              int spacing = -1);

}  // namespace kavsar

#pragma once

class QWidget;

namespace kavsar {

// Lights a board's column while a dragged card is over it, or puts it out: the property "lit" the
// sheets draw it by, set and drawn again only on a change, since a card's every move asks. True
// when it changed.
bool lightDropTarget(QWidget& column, bool lit);

}  // namespace kavsar

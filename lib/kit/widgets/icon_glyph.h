#pragma once

#include "kit/widgets/widget_fwd.h"

class QColor;
class QPixmap;
class QString;

namespace kavsar {

// A label showing only `icon` in `color`, `size` pixels square.
QLabel* iconGlyph(QWidget* parent, const QString& icon, const QColor& color, int size);

// A square label `side` pixels wide with `picture` in its middle, the tile of a card or a row
// that the style sheet draws by `objectName`.
QLabel* pictureTile(QWidget* parent, const QString& objectName, int side, const QPixmap& picture);

}  // namespace kavsar

#pragma once

#include "kit/widgets/widget_fwd.h"

class QColor;
class QString;

namespace kavsar {

// A label showing only `icon` in `color`, `size` pixels square.
QLabel* iconGlyph(QWidget* parent, const QString& icon, const QColor& color, int size);

}  // namespace kavsar

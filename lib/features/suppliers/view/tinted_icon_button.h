#pragma once

#include "kit/widgets/widget_fwd.h"

class QColor;
class QString;

namespace kavsar::suppliers {

// The 40-pixel icon buttons of the supplier cards: the icon in `color` on a faint wash of it
// (`washAlpha` of 255), corners rounded by `radius` pixels.
QPushButton* tintedIconButton(QWidget* parent, const QString& objectName, const QString& icon, const QColor& color,
                              const QString& toolTip, int washAlpha, int radius);

}  // namespace kavsar::suppliers

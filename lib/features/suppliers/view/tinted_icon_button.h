#pragma once

#include "kit/widgets/widget_fwd.h"

class QColor;
class QString;

namespace kavsar::suppliers {

// The 40-pixel icon buttons of the supplier cards: the icon in `color` on a faint wash of it,
// which the sheet draws by `wash` ("roundBlue", "squareRed" ...).
QPushButton* tintedIconButton(QWidget* parent, const QString& objectName, const QString& icon, const QColor& color,
                              const QString& toolTip, const char* wash);

}  // namespace kavsar::suppliers

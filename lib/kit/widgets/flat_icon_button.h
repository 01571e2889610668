#pragma once

// A push button drawn flat that shows only an icon, as the rows and cards of a list offer their
// edit and delete actions: `icon` in `color` at `size`, named, and explained by its tool tip.

#include "kit/widgets/widget_fwd.h"

class QColor;
class QString;

namespace kavsar {

QPushButton* flatIconButton(QWidget* parent, const QString& objectName, const QString& toolTip, const QString& icon,
                            const QColor& color, int size);

}  // namespace kavsar

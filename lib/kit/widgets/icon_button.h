#pragma once

// A button that shows only an icon, drawn `size` pixels wide in `color`, named and explained by
// its tool tip (an icon-only button has one).

#include "kit/widgets/widget_fwd.h"

class QColor;
class QString;

namespace kavsar {

class Tr;

QPushButton* iconButton(QWidget* parent, const QString& objectName, const QString& toolTip, const QString& icon,
                        const QColor& color, int size);
// The same, its tool tip the translation of `toolTipKey`, following a language change.
QPushButton* iconButton(QWidget* parent, const QString& objectName, const Tr& tr, const QString& toolTipKey,
                        const QString& icon, const QColor& color, int size);

}  // namespace kavsar

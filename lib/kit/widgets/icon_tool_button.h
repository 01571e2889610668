#pragma once

#include "kit/widgets/widget_fwd.h"

class QColor;
class QString;

namespace kavsar {

class Tr;

// A flat tool button named `objectName` showing `icon` in `color` at `size`; its tool tip, the
// text of `toolTipKey`, follows the language (a button with no words needs one).
QToolButton* iconToolButton(QWidget* parent, const QString& objectName, const QString& icon, const QColor& color,
                            int size, const Tr& tr, const QString& toolTipKey);

}  // namespace kavsar

#pragma once

#include "kit/widgets/widget_fwd.h"

class QColor;
class QIcon;
class QString;

namespace kavsar {

class Tr;

// A flat tool button named `objectName` that shows only an icon, so its tool tip, the text of
// `toolTipKey`, says what it does; the tip follows a change of language.
QToolButton* iconToolButton(QWidget* parent, const QString& objectName, const QIcon& icon, const Tr& tr,
                            const QString& toolTipKey);
// The same with the app's icon `icon` drawn in `color` at `size`.
QToolButton* iconToolButton(QWidget* parent, const QString& objectName, const QString& icon, const QColor& color,
                            int size, const Tr& tr, const QString& toolTipKey);
// A tool button like the last, drawn as the style draws any tool button rather than flat.
QToolButton* tippedToolButton(QWidget* parent, const QString& objectName, const QString& icon, const QColor& color,
                              int size, const Tr& tr, const QString& toolTipKey);

}  // namespace kavsar

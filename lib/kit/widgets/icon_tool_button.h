#pragma once

#include "core/page_fwd.h"

class QIcon;
class QString;
class QToolButton;
class QWidget;

namespace kavsar {

// A flat button showing only `icon`, so its tool tip, the translation of `toolTipKey`, says what
// it does; the tip follows a change of language.
QToolButton* iconToolButton(QWidget* parent, const QString& objectName, const QIcon& icon, const Tr& tr,
                            const QString& toolTipKey);

}  // namespace kavsar

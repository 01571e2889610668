#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

class QString;

namespace kavsar::social {

// The social pages' blue icon button, `size` pixels across, named `objectName`; its tool tip is
// the translation of `toolTipKey` and follows a change of language.
QToolButton* socialIconButton(QWidget* parent, const Tr& tr, const QString& objectName, const QString& icon,
                              const QString& toolTipKey, int size = 20);

}  // namespace kavsar::social

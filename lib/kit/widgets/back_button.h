#pragma once

#include "kit/widgets/widget_fwd.h"

class QString;

namespace kavsar {

class Tr;

// The flat arrow at the head of a screen that leads back; its tool tip is the translation of
// `toolTipKey` and follows a language change.
QPushButton* backButton(QWidget* parent, const QString& objectName, const Tr& tr, const QString& toolTipKey);

}  // namespace kavsar

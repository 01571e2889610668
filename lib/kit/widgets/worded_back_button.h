#pragma once

#include "kit/widgets/widget_fwd.h"

class QString;

namespace kavsar {

class Tr;

// The flat way back over a page opened over another one, where the page has no title to put an
// arrow beside: the blue arrow and the word "common.back" in the interface language.
QPushButton* wordedBackButton(QWidget* parent, const QString& objectName, const Tr& tr);

}  // namespace kavsar

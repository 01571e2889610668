#pragma once

// The bold title, four points over the text around it, that heads the label and price-tag pages.

#include "kit/widgets/widget_fwd.h"

class QString;

namespace kavsar {
class Tr;
}

namespace kavsar::labels {

// Named `objectName`, showing the translation of `key` in the interface language.
QLabel* labelPageTitle(const Tr& tr, const QString& key, QWidget* parent, const QString& objectName);

}  // namespace kavsar::labels

#pragma once

#include "kit/widgets/widget_fwd.h"

class QString;

namespace kavsar {
class Tr;
}  // namespace kavsar

namespace kavsar::staff {

// The round "+" of the staff and roles lists, at the bottom right under the list in `column`;
// its tooltip `toolTipKey` follows the language.
QPushButton* addRoundAddButton(QVBoxLayout& column, const Tr& tr, const QString& objectName, const QString& toolTipKey,
                               QWidget* page);

}  // namespace kavsar::staff

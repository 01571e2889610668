#pragma once

#include "kit/widgets/widget_fwd.h"

class QString;

namespace kavsar {

// The flat red bin that removes a row, a line or a card it stands on; `toolTip` says what it
// removes (an icon-only button has one).
QPushButton* binButton(QWidget* parent, const QString& objectName, const QString& toolTip);

}  // namespace kavsar

#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QString>

class QLayout;

namespace kavsar {

// A frameless scroll area (framelessScroll) whose content is a plain widget laid out by `list`:
// the body of a page that fills and rebuilds its list in `list`.
QScrollArea* scrolledList(QWidget* parent, QLayout& list, const QString& objectName = {});

}  // namespace kavsar

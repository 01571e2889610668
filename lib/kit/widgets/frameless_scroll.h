#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QString>

namespace kavsar {

// A scroll area without a frame whose content is sized to it, the way every list and page
// body scrolls here.
QScrollArea* framelessScroll(QWidget* parent, const QString& objectName = {});

}  // namespace kavsar

#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QString>

namespace kavsar::chat {

// The page a chat body shows while it loads: only a busy bar, at most 160 pixels wide, in its
// middle. The bar is named `barName`.
QWidget* busyPage(QWidget* parent, const QString& barName);

}  // namespace kavsar::chat

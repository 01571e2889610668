#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QString>

namespace kavsar {

// A progress bar that only says "busy": it runs without an end and shows no text.
QProgressBar* busyBar(QWidget* parent, const QString& objectName = {});

}  // namespace kavsar

#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QString>

namespace kavsar {

// A progress bar that only says "busy": it runs without an end and shows no text.
QProgressBar* busyBar(QWidget* parent, const QString& objectName = {});
// A page for a stack: the busy bar (named `objectName`) at its own height at the top. A stack
// gives each page its whole area, and a bar stretched over it takes tens of milliseconds to
// paint its moving stripes, every frame.
QWidget* busyBarPage(QWidget* parent, const QString& objectName);

}  // namespace kavsar

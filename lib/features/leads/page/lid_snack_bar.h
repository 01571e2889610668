#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QString>

namespace kavsar::leads {

// The leads page's message bar: the text (plain) on `background` along the bottom of `host`
// for four seconds; a new message replaces the one shown.
void showLidSnackBar(QWidget* host, const QString& message, QColor background);

}  // namespace kavsar::leads

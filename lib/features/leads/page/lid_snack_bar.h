#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QString>

namespace kavsar::leads {

// The leads page's message bar: the text (plain) on red for an error, else on green, along the
// bottom of `host` for four seconds; a new message replaces the one shown.
void showLidSnackBar(QWidget* host, const QString& message, bool isError);

}  // namespace kavsar::leads

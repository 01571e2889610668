#pragma once

#include "kit/widgets/widget_fwd.h"

#include <chrono>

class QString;

namespace kavsar::labels {

// The notice of the label and price-tag features: the text (plain) in a bar at the top of
// the window for 3 seconds (or `duration`), red when it holds "❌" or "⚠️", green otherwise. A new notice
// replaces the one shown. Returns at once.
void showSnackBar(QWidget* context, const QString& message,
                  std::chrono::milliseconds duration = std::chrono::milliseconds(3000));

// Whether `message` is shown as a failure (red).
bool isFailureNotice(const QString& message);

}  // namespace kavsar::labels

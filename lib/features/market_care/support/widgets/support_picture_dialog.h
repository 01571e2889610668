#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QUrl>

namespace kavsar::market_care {

// A message's picture in a dialog of its own, fitted to it; the wheel zooms and a drag pans.
// The dialog deletes itself when closed.
void showSupportPicture(QWidget* context, const QUrl& address);

}  // namespace kavsar::market_care

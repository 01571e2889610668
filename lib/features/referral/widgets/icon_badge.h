#pragma once

#include "kit/widgets/widget_fwd.h"

class QPixmap;
class QString;

namespace kavsar::referral {

// A square badge `side` pixels wide with `picture` at its centre; its ground comes from the
// area's sheet by `name`.
QLabel* iconBadge(const QPixmap& picture, int side, QWidget* parent, const QString& name);

}  // namespace kavsar::referral

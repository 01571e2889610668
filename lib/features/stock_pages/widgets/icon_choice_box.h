#pragma once

// The outlined box of a stock page's choice (the branch, the period): an icon, then the
// drop-down.

#include "kit/widgets/widget_fwd.h"

#include <QString>

namespace kavsar::stock_pages {

// The box, a child of `parent` 48 high, with `icon` in blue at its start and the drop-down named
// `comboName` stretched over the rest, its items left to the caller; `spacing` between the two
// (the style's own with -1). The drop-down is handed back; its parent is the box.
QComboBox* iconChoiceBox(QWidget* parent, const QString& icon, const QString& comboName, int spacing = -1);

}  // namespace kavsar::stock_pages

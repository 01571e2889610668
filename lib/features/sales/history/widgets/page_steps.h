#pragma once

// The paging row of the sales list and the sold lines: the range shown and the buttons to the
// page before and after, over where the list stands.

#include "features/sales/history/models/list_page.h"
#include "kit/widgets/widget_fwd.h"

#include <functional>

namespace kavsar::sales {

// A press of `previous` or `next` steps `list` where there is a page to go to, then `load`s it.
// `list` must outlive the buttons.
void connectPageSteps(QPushButton& previous, QPushButton& next, ListPage& list, std::function<void()> load);
// The range of the `shown` rows and which of the buttons lead anywhere.
void showPageSteps(const ListPage& list, qsizetype shown, QLabel& range, QPushButton& previous, QPushButton& next);

}  // namespace kavsar::sales

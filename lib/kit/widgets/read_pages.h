#pragma once

#include "kit/widgets/widget_fwd.h"

namespace kavsar {

// The pages a stack shows in place of what a read brought: a ring while it is out, the failure
// while it failed, a note when it brought nothing. A page the stack does not have stays null,
// and its state false.
struct ReadPages {
    QWidget* busy = nullptr;
    QWidget* failure = nullptr;
    QWidget* empty = nullptr;
};

struct ReadState {
    bool loading = false;
    bool failed = false;
    bool empty = false;
};

// Shows the page of the first state that holds, in that order (a read that is out again is
// no failure yet, and one that failed is no "nothing found"), and says so; false when none
// holds and the caller shows what was read.
bool showReadPage(QStackedWidget& stack, const ReadPages& pages, const ReadState& state);
bool showReadPage(QStackedLayout& stack, const ReadPages& pages, const ReadState& state);

}  // namespace kavsar

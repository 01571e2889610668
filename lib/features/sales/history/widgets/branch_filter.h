#pragma once

// The branch filter of the sales list and the sold lines: a drop-down of the state's branches
// and a cross that clears the choice, both following the list's state container.

#include "kit/widgets/widget_fwd.h"

class QToolButton;

namespace kavsar::sales {

class FetchTradesBloc;
struct FetchTradesState;

// A branch chosen in `branches` or a press of `clear` goes to `bloc` as the list's filter.
void connectBranchFilter(QComboBox& branches, QToolButton& clear, FetchTradesBloc& bloc);
// `branches` holds the state's branches, the chosen one current (no entry while none is);
// `clear` shows while one is chosen.
void showBranchFilter(const FetchTradesState& state, QComboBox& branches, QToolButton& clear);

}  // namespace kavsar::sales

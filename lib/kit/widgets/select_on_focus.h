#pragma once

#include "kit/widgets/widget_fwd.h"

namespace kavsar {

// A number or money field that holds a value selects all of it when it gains the focus by a
// click or by Tab, so the number typed replaces the one shown instead of joining it ("10"
// typed into "50" is 10, not 5010). A click into a field that already has the focus places
// the cursor as usual, and a part selected by dragging stays as selected.
void selectWholeTextOnFocus(QLineEdit& field);

}  // namespace kavsar

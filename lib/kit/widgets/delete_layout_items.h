#pragma once

class QLayout;

namespace kavsar {

// Empties a layout that is drawn anew outside any signal of its own widgets: every item but
// the last `kept` ones (a closing stretch) is taken out and deleted with its widget at once.
// A layout redrawn from a click of one of its widgets is emptied by retireLayoutItems instead.
void deleteLayoutItems(QLayout& layout, int kept = 0);

}  // namespace kavsar

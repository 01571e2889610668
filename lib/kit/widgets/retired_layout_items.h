#pragma once

class QLayout;

namespace kavsar {

// Empties a layout that is rebuilt from a signal one of its own widgets may have sent (a card's
// button, a row's remove): each widget goes as retireWidget lets one go, out of the tree at once
// and deleted once the event at hand is over, and each item is deleted.
void retireLayoutItems(QLayout& layout);

}  // namespace kavsar

#pragma once

#include <functional>

class QObject;
class QScrollBar;

namespace kavsar {

// Calls `more` when the bar has moved to its end (a list that shows a page at a time adds the
// next), a turn of the event loop later: a bar whose range shrinks while its content is being
// replaced or destroyed moves too, and nothing may be added to a list while it is replaced or
// going. Nothing is called once `context` is gone.
void whenScrolledToEnd(QScrollBar& bar, QObject& context, std::function<void()> more);

}  // namespace kavsar

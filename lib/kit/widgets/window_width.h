#pragma once

class QWidget;

namespace kavsar {

// How wide the window is that `widget` stands in: pages switch between their narrow and wide
// arrangements by the window, not by the room their host leaves them.
int windowWidth(const QWidget& widget);

}  // namespace kavsar

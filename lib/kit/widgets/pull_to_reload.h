#pragma once

#include <functional>

class QScrollArea;

namespace kavsar {

// Loads again when a list is pulled down past its top: the upward wheel turns over `scroll`'s
// viewport while its scroll bar stands at the top add up, any other turn starts the count again,
// and once it reaches `distance` (one notch of a wheel is 120) `reload` runs, that turn goes no
// further and the count starts again. For as long as the viewport lives.
void reloadWhenPulledDown(QScrollArea& scroll, int distance, std::function<void()> reload);

}  // namespace kavsar

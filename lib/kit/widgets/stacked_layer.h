#pragma once

// A page opened over the others of a stack (a car's details over the list of cars, a chat over
// the analytics), which its way back takes down again.

class QStackedWidget;
class QWidget;

namespace kavsar {

// Puts `layer` into `stack` and shows it over the pages there.
void showLayer(QStackedWidget& stack, QWidget& layer);

// Shows `under` again and lets `layer` go: out of `stack` at once, deleted once the event at
// hand is over, since its own way back may be what is being handled.
void takeDownLayer(QStackedWidget& stack, QWidget& layer, QWidget& under);

// The same for the layer `layer` holds, which is null afterwards; false when none is up.
template <typename Pointer>
bool closeLayer(QStackedWidget& stack, Pointer& layer, QWidget& under) {
    if (!layer)
        return false;
    takeDownLayer(stack, *layer, under);
    layer = nullptr;
    return true;
}

}  // namespace kavsar

#include "kit/widgets/stacked_layer.h"

#include "kit/widgets/retire_widget.h"

#include <QStackedWidget>

namespace kavsar {

void showLayer(QStackedWidget& stack, QWidget& layer) {
    stack.addWidget(&layer);
    stack.setCurrentWidget(&layer);
}

void takeDownLayer(QStackedWidget& stack, QWidget& layer, QWidget& under) {
    stack.setCurrentWidget(&under);
    stack.removeWidget(&layer);
    retireWidget(&layer);
}

}  // namespace kavsar

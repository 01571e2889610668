#include "kit/widgets/frameless_scroll.h"

#include <QScrollArea>

namespace kavsar {

QScrollArea* framelessScroll(QWidget* parent, const QString& objectName) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(objectName);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

}  // namespace kavsar

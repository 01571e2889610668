#include "kit/widgets/page_scroll.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace kavsar {

QScrollArea* scrollFillingPage(QWidget& page) {
    auto* outer = new QVBoxLayout(&page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(&page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    return scroll;
}

}  // namespace kavsar

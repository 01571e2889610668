#include "kit/widgets/page_scroll.h"
#include "kit/widgets/frameless_scroll.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace kavsar {

QScrollArea* scrollFillingPage(QWidget& page) {
    auto* outer = new QVBoxLayout(&page);
    outer->setContentsMargins(0, 0, 0, 0);
    QScrollArea* scroll = framelessScroll(&page);
    outer->addWidget(scroll);
    return scroll;
}

}  // namespace kavsar

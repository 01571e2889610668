#include "kit/widgets/page_scroll.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace kavsar {

QScrollArea* scrollFillingPage(QWidget& page) {
    auto* outer = flushColumn(&page);
    QScrollArea* scroll = framelessScroll(&page);
    outer->addWidget(scroll);
    return scroll;
}

}  // namespace kavsar

#include "kit/widgets/scrolled_list.h"

#include "kit/widgets/frameless_scroll.h"

#include <QLayout>
#include <QScrollArea>

namespace kavsar {

QScrollArea* scrolledList(QWidget* parent, QLayout& list, const QString& objectName) {
    QScrollArea* scroll = framelessScroll(parent, objectName);
    auto* content = new QWidget(scroll);
    content->setLayout(&list);
    scroll->setWidget(content);
    return scroll;
}

}  // namespace kavsar

#include "kit/widgets/retire_widget.h"

#include <QWidget>

namespace kavsar {

void retireWidget(QWidget* widget) {
    if (!widget)
        return;
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

}  // namespace kavsar

#include "kit/widgets/retired_layout_items.h"

#include "kit/widgets/retire_widget.h"

#include <QLayout>

namespace kavsar {

void retireLayoutItems(QLayout& layout) {
    while (QLayoutItem* item = layout.takeAt(0)) {
        retireWidget(item->widget());
        delete item;
    }
}

}  // namespace kavsar

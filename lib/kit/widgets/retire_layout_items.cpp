#include "kit/widgets/retire_layout_items.h"

#include "kit/widgets/retire_widget.h"

#include <QLayout>

namespace kavsar {

void retireLayoutItems(QLayout& layout, int kept) {
    while (layout.count() > kept) {
        QLayoutItem* item = layout.takeAt(0);
        retireWidget(item->widget());
        delete item;
    }
}

}  // namespace kavsar

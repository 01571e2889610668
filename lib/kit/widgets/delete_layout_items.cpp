#include "kit/widgets/delete_layout_items.h"

#include <QLayout>
#include <QWidget>

namespace kavsar {

void deleteLayoutItems(QLayout& layout, int kept) {
    while (layout.count() > kept) {
        QLayoutItem* item = layout.takeAt(0);
        delete item->widget();
        delete item;
    }
}

}  // namespace kavsar

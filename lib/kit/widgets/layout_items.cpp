#include "kit/widgets/layout_items.h"

#include <QLayout>
#include <QWidget>

namespace kavsar {

void deleteLayoutItems(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

}  // namespace kavsar

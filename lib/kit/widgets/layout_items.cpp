#include "kit/widgets/layout_items.h"

#include "kit/widgets/retire_widget.h"

#include <QGridLayout>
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

void retireLayoutItems(QLayout& layout, int kept) {
    while (layout.count() > kept) {
        QLayoutItem* item = layout.takeAt(0);
        retireWidget(item->widget());
        delete item;
    }
}

void placeInColumns(QGridLayout& grid, const QList<QWidget*>& items, int columns) {
    for (QWidget* item : items)
        grid.removeWidget(item);
    for (int index = 0; index < items.size(); ++index)
        grid.addWidget(items[index], index / columns, index % columns);
}

}  // namespace kavsar

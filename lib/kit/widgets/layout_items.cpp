#include "kit/widgets/layout_items.h"

#include <QGridLayout>
#include <QLayout>
#include <QWidget>

namespace kavsar {

void deleteLayoutItems(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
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

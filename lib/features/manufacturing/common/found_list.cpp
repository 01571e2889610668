#include "features/manufacturing/common/found_list.h"

#include <QListWidget>

namespace kavsar::manufacturing {

QListWidget* foundList(QWidget* parent, const QString& objectName, int maxHeight, QObject& owner,
                       std::function<void(int row)> chosen) {
    auto* list = new QListWidget(parent);
    list->setObjectName(objectName);
    list->setMaximumHeight(maxHeight);
    QObject::connect(list, &QListWidget::itemClicked, &owner,
                     [list, &owner, chosen = std::move(chosen)](QListWidgetItem* item) {
                         const int row = list->row(item);
                         QMetaObject::invokeMethod(
                             &owner, [chosen, row] { chosen(row); }, Qt::QueuedConnection);
                     });
    return list;
}

}  // namespace kavsar::manufacturing

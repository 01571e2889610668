#include "products/bazadanbazaga/widgets/widgetlar.h"

#include <QComboBox>
#include <QSet>

namespace kavsar::products {

void fillDropdown(QComboBox& box, const QList<std::pair<QString, QString>>& items,
                  const std::optional<QString>& value) {
    box.clear();
    QSet<QString> offered;
    for (const auto& [id, name] : items) {
        if (id.isEmpty() || offered.contains(id))
            continue;
        offered.insert(id);
        box.addItem(name, id);
    }
    box.setCurrentIndex(value ? box.findData(*value) : -1);
}

}  // namespace kavsar::products

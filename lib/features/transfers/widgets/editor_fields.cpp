#include "features/transfers/widgets/editor_fields.h"

#include "kit/widgets/field_frame.h"
#include "kit/widgets/inset_layouts.h"

#include <QComboBox>
#include <QLabel>
#include <QSet>
#include <QVBoxLayout>

namespace kavsar::transfers {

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

FieldFrame* fieldBox(QWidget* control, QLabel* label, QWidget* parent) {
    auto* box = new FieldFrame(QStringLiteral("filled"), parent);
    auto* column = insetColumn(box, {12, 6, 8, 6}, 0);
    if (label) {
        label->setParent(box);
        column->addWidget(label);
    }
    control->setParent(box);
    column->addWidget(control);
    return box;
}

}  // namespace kavsar::transfers

#pragma once

// The editor's form fields: dropdowns with entries by id, each id once, and the box every
// field of the editor stands in.

#include "kit/widgets/widget_fwd.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace kavsar {
class FieldFrame;
}

namespace kavsar::transfers {

// Fills `box` with (id, name) items in their order: an item without an id is not offered,
// and of items with the same id only the first. A value that names no entry shows no choice.
void fillDropdown(QComboBox& box, const QList<std::pair<QString, QString>>& items, const std::optional<QString>& value);

// A rounded box without a border line around `control`, with `label` (when given) inside it
// above the control; both are moved into the box.
FieldFrame* fieldBox(QWidget* control, QLabel* label, QWidget* parent);

}  // namespace kavsar::transfers

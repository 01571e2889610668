#pragma once

// The editor's dropdowns: entries by id, each id once.

#include <QList>
#include <QString>

#include <optional>
#include <utility>

class QComboBox;

namespace kavsar::products {

// Fills `box` with (id, name) items in their order: an item without an id is not offered,
// and of items with the same id only the first. A value that names no entry shows no choice.
void fillDropdown(QComboBox& box, const QList<std::pair<QString, QString>>& items, const std::optional<QString>& value);

}  // namespace kavsar::products

#pragma once

#include "kit/widgets/async_paged_table.h"

#include <QList>
#include <QPointer>

#include <memory>

namespace kavsar {

// The page of a paged table that shows `rows` (of `total` in the whole data set), each cell
// drawn by `owner`'s `cell` from its row's entry; a cell asked for once the owner is gone is
// none, since the table may outlive the page that answered it.
template <typename Owner, typename Entry>
TablePage tablePageOf(int total, QList<Entry> rows, QPointer<Owner> owner,
                      QWidget* (Owner::*cell)(const Entry& entry, int row, int column, QWidget* parent)) {
    auto shown = std::make_shared<const QList<Entry>>(std::move(rows));
    const int count = int(shown->size());
    return TablePage{total, count, [owner, shown, cell](int row, int column, QWidget* parent) -> QWidget* {
                         return owner ? (owner.data()->*cell)(shown->at(row), row, column, parent) : nullptr;
                     }};
}

}  // namespace kavsar

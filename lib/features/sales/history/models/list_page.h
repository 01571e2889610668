#pragma once

// Where a list read from the server a page at a time stands, as the sales and the sold lines
// page through it.

#include <QString>
#include <QtGlobal>

namespace kavsar::sales {

struct ListPage {
    int index = 0;     // the page shown, from 0
    int size = 20;     // the rows a page holds
    qint64 total = 0;  // the rows the server has in all

    qint64 firstRow() const { return qint64(index) * size; }
    bool hasPrevious() const { return index > 0; }
    bool hasNext() const { return qint64(index + 1) * size < total; }
    // Moves to the page before or after this one; false, staying, where there is none.
    bool stepBack();
    bool stepOn();
    // "first–last / total" of the `shown` rows of this page, counted from 1; "0–…" with none.
    QString range(qsizetype shown) const;
};

}  // namespace kavsar::sales

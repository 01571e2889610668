#pragma once

#include "features/counter/bloc/product_matches.h"
#include "kit/widgets/widget_fwd.h"

#include <QObject>

#include <functional>

namespace kavsar::counter {

// A list of found products that holds a row only for what was scrolled to: a search of the
// offline list may find tens of thousands, and a row each would freeze the counter. The first
// page is shown at once, the next each time the list is scrolled to its end.
class PagedResults : public QObject {
public:
    static constexpr qsizetype kPage = 100;

    using AddRow = std::function<void(QListWidget&, const ProductForTradeModel&)>;
    PagedResults(QListWidget& list, AddRow addRow);

    // Shows `matches` from their first page; the same matches again change nothing.
    void show(const ProductMatches& matches);
    // Drops the rows, so the next show() writes them anew (a new number format).
    void reset();
    const ProductMatches& matches() const { return m_matches; }
    // The product of a shown row, none for another.
    const ProductForTradeModel* at(int row) const;

private:
    void addPage();

    QListWidget& m_list;
    AddRow m_addRow;
    ProductMatches m_matches;
    bool m_shown = false;
};

}  // namespace kavsar::counter

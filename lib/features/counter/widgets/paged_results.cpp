#include "features/counter/widgets/paged_results.h"

#include "kit/widgets/scrolled_to_end.h"

#include <QListWidget>
#include <QScrollBar>

#include <algorithm>

namespace kavsar::counter {

PagedResults::PagedResults(QListWidget& list, AddRow addRow)
    : QObject(&list), m_list(list), m_addRow(std::move(addRow)) {
    whenScrolledToEnd(*m_list.verticalScrollBar(), *this, [this] { addPage(); });
}

void PagedResults::show(const ProductMatches& matches) {
    if (m_shown && m_matches == matches)
        return;
    m_matches = matches;
    m_shown = true;
    m_list.clear();
    addPage();
}

void PagedResults::reset() {
    m_shown = false;
    m_matches = ProductMatches();
    m_list.clear();
}

const ProductForTradeModel* PagedResults::at(int row) const {
    return row >= 0 && row < m_list.count() && row < m_matches.size() ? &m_matches[row] : nullptr;
}

void PagedResults::addPage() {
    const qsizetype from = m_list.count();
    const qsizetype to = std::min(m_matches.size(), from + kPage);
    for (qsizetype i = from; i < to; ++i)
        m_addRow(m_list, m_matches[i]);
}

}  // namespace kavsar::counter

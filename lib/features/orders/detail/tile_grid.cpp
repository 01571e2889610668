#include "features/orders/detail/tile_grid.h"

#include <QGridLayout>
#include <QResizeEvent>

#include <algorithm>

namespace kavsar::orders {

TileGrid::TileGrid(Columns columns, QWidget* parent)
    : QWidget(parent), m_columns(std::move(columns)), m_layout(new QGridLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(kSpacing);
}

TileGrid::Columns TileGrid::twoFrom(int wide) {
    return [wide](int width) { return width >= wide ? 2 : 1; };
}

void TileGrid::addTile(QWidget* tile) {
    tile->setParent(this);
    // The columns share the width equally, whatever each tile's text would like.
    tile->setSizePolicy(QSizePolicy::Ignored, tile->sizePolicy().verticalPolicy());
    m_tiles.append(tile);
    const int at = static_cast<int>(m_tiles.size()) - 1;
    m_layout->addWidget(tile, at / m_shownColumns, at % m_shownColumns);
}

void TileGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int wanted = std::max(1, m_columns(event->size().width()));
    if (wanted != m_shownColumns)
        place(wanted);
}

void TileGrid::place(int columns) {
    for (QWidget* tile : std::as_const(m_tiles))
        m_layout->removeWidget(tile);
    for (int column = 0; column < std::max(columns, m_shownColumns); ++column)
        m_layout->setColumnStretch(column, column < columns ? 1 : 0);
    m_shownColumns = columns;
    for (int at = 0; at < m_tiles.size(); ++at)
        m_layout->addWidget(m_tiles.at(at), at / columns, at % columns);
}

}  // namespace kavsar::orders

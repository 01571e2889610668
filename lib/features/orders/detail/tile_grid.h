#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class QGridLayout;

namespace kavsar::orders {

// Tiles in rows of equal columns, 10 apart; how many columns depends on the width the grid
// is given, and the tiles are laid again only when that number changes.
class TileGrid : public QWidget {
    Q_OBJECT

public:
    using Columns = std::function<int(int width)>;
    static constexpr int kSpacing = 10;

    explicit TileGrid(Columns columns, QWidget* parent = nullptr);

    // Two columns from `wide` on, one below it.
    static Columns twoFrom(int wide);

    void addTile(QWidget* tile);
    int columns() const { return m_shownColumns; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place(int columns);

    Columns m_columns;
    QGridLayout* m_layout;
    QList<QWidget*> m_tiles;
    int m_shownColumns = 1;
};

}  // namespace kavsar::orders

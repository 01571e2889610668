#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace kavsar {
class UserStorage;
}  // namespace kavsar

namespace kavsar::reports {

struct ReportPalette {
    QColor from;
    QColor to;
    QColor shadow;
};

// One tile of the reports dashboard: its key is the stem of its translation keys, its page
// the name the page registry knows the report by.
struct GridItem {
    QString key;
    QString icon;
    ReportPalette palette;
    QString page;

    QString title(const Tr& tr) const;
    QString description(const Tr& tr) const;
};

// The sixteen tiles in the order the grid shows them.
const QList<GridItem>& reportTiles();

// Columns of the grid at a width and the height of its tiles.
int gridColumns(int width);
int tileHeight(int columns);

// How the dashboard reaches the report pages: whether one is in this build, and one built
// (the employee list with the business id, the others with nothing).
struct ReportPages {
    std::function<bool(const QString& page)> has;
    std::function<std::unique_ptr<QWidget>(const QString& page, const QString& businessId)> build;
};

// The entry page of the reports: a header and a grid of the report tiles whose pages this
// build has. A tile opens its report as a full page over the grid, with a way back.
class GridDashboard : public QWidget {
    Q_OBJECT

public:
    GridDashboard(const Tr& tr, UserStorage& session, ReportPages pages, QWidget* parent = nullptr);
    ~GridDashboard() override;

    // The tiles shown, in order.
    QList<GridItem> shownTiles() const { return m_tiles; }
    int columns() const { return m_columns; }
    // The report page on top of the grid; null while the grid is shown.
    QWidget* openedPage() const;
    void handleItemTap(const GridItem& item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutTiles();
    void openPage(const GridItem& item, const QString& businessId);
    void closePage();

    const Tr& m_tr;
    UserStorage& m_session;
    ReportPages m_pages;
    QList<GridItem> m_tiles;
    QList<QWidget*> m_cards;
    int m_columns = 0;
    QStackedWidget* m_stack = nullptr;
    QScrollArea* m_gridPage = nullptr;
    QHBoxLayout* m_sides = nullptr;
    QWidget* m_column = nullptr;
    QWidget* m_header = nullptr;
    QLabel* m_badge = nullptr;
    QGridLayout* m_grid = nullptr;
    QWidget* m_opened = nullptr;
};

}  // namespace kavsar::reports

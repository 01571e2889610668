#pragma once

#include "kit/widgets/widget_fwd.h"
#include "shell/menus/home_grid/menu_opener.h"
#include "shell/menus/service/menu_category.h"

#include <QColor>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace kavsar {
class Tr;
}

namespace kavsar {

struct MenuPalette {
    QColor from;
    QColor to;
    QColor shadow;
    bool operator==(const MenuPalette&) const = default;
};

// The palettes go round by the card's position.
MenuPalette menuPalette(qsizetype position);

// Three sub-entry titles (and " +N" for the rest) for a group; for a page the first
// matching sentence of the summary table, else a sentence naming the entry, both in the
// interface language. The words are matched in the title as shown.
QString categorySummary(const Tr& tr, const MenuCategory& entry);

int menuGridColumns(qreal width);
int menuGridCardHeight(int columns);
constexpr int kMenuGridSpacing = 14;

// "menu_grid.modules" and the other texts with a "{count}" argument.
QString menuGridText(const Tr& tr, const QString& key, qsizetype count);

// The first rule that applies: a group opens its sub-menu, an action runs, a route is
// navigated to, otherwise "menu_grid.unavailable" is shown.
void openCategory(QWidget* context, const MenuCategory& entry, const MenuOpener& opener, const Tr& tr);

// One large card of the grid.
class MenuGridCard : public QFrame {
    Q_OBJECT

public:
    MenuGridCard(const Tr& tr, MenuCategory entry, MenuPalette palette, QWidget* parent = nullptr);

    const MenuCategory& entry() const { return m_entry; }
    MenuPalette palette() const { return m_palette; }

Q_SIGNALS:
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    MenuCategory m_entry;
    MenuPalette m_palette;
    QPixmap m_faded;
};

// The cards of the entries, one to three columns by width, as tall as its rows (the page
// around it scrolls). The entrance value v (clamped to [0, 1]) fades the cards in and
// lifts them by (1 - v) * 24.
class MenuGrid : public QWidget {
    Q_OBJECT

public:
    MenuGrid(const Tr& tr, std::function<void(QWidget* context, const MenuCategory& entry)> open,
             QWidget* parent = nullptr);

    void setEntries(QList<MenuCategory> entries);
    void setAnimationValue(qreal value);
    QList<MenuGridCard*> cards() const { return m_cards; }
    int columns() const { return menuGridColumns(width()); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    const Tr& m_tr;
    std::function<void(QWidget*, const MenuCategory&)> m_open;
    QList<MenuGridCard*> m_cards;
    qreal m_animation = 1.0;
};

// The menu grid of the home page: takes no space at all without entries.
class ResponsiveMenuGrid : public MenuGrid {
    Q_OBJECT

public:
    ResponsiveMenuGrid(const Tr& tr, MenuOpener opener, QWidget* parent = nullptr);

    void setMenu(QList<MenuCategory> entries);

private:
    MenuOpener m_opener;
};

}  // namespace kavsar

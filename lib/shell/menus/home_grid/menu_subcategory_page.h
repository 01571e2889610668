#pragma once

#include "shell/menus/home_grid/menu_opener.h"
#include "shell/menus/service/menu_category.h"

#include <QStackedWidget>
#include <QWidget>

namespace kavsar {
class Tr;
}

namespace kavsar {

class MenuGrid;

// A group's entries on a page of their own: a title bar with a back arrow, a header with
// the group's picture and size, and the grid of its entries (a nested group opens a
// further page through `opener`).
class MenuSubcategoryPage : public QWidget {
    Q_OBJECT

public:
    MenuSubcategoryPage(const Tr& tr, MenuCategory group, MenuOpener opener, QWidget* parent = nullptr);

    const MenuCategory& group() const { return m_group; }
    MenuGrid* grid() const { return m_grid; }

Q_SIGNALS:
    void backRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateMargins();

    MenuCategory m_group;
    MenuOpener m_opener;
    QWidget* m_body;
    MenuGrid* m_grid;
};

// Pages pushed above a base page without changing the window's address; the back arrow of
// the top page removes it.
class MenuPageStack : public QStackedWidget {
    Q_OBJECT

public:
    // The base page stays for the stack's whole life.
    explicit MenuPageStack(QWidget* base, QWidget* parent = nullptr);

    void push(MenuSubcategoryPage* page);
    // False when only the base page is left.
    bool pop();
    int depth() const { return count() - 1; }
};

}  // namespace kavsar

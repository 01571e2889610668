#pragma once

#include "shell/frame/menu_action_runner.h"
#include "shell/menus/service/menu_category.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <QWidget>

namespace kavsar {

// A white card with one row per menu entry: the entry's picture (or an "apps" glyph), its
// title and a forward arrow, each row on the next background colour of the list. A row
// with sub-entries opens them in a side panel; another row runs its action, and a row
// without one says "Sahifa mavjud emas".
class MenuCategoryCard : public QWidget {
    Q_OBJECT

public:
    MenuCategoryCard(QList<MenuCategory> entries, QList<QColor> colors, MenuActionRunner runAction,
                     QWidget* parent = nullptr);

    // The rows' entrance: 0 hidden and 50 units low, 1 in place; values past 1 (an
    // overshooting curve) keep them opaque.
    void setProgress(qreal value);

    // Opens the side panel of a group's entries.
    void showSubMenu(const QList<MenuCategory>& entries);

    static constexpr std::chrono::milliseconds kNoticeTime{4000};

private:
    void onTap(const MenuCategory& entry);
    void runOrSayMissing(const MenuCategory& entry);

    QList<MenuCategory> m_entries;
    QList<QColor> m_colors;
    MenuActionRunner m_runAction;
    QList<QWidget*> m_rows;
};

// The side panel of a group: at the right edge of the window, 65 % of its width and at most
// 70 % of its height; it closes when the user taps outside it.
class SubMenuPanel : public QDialog {
    Q_OBJECT

public:
    SubMenuPanel(const QList<MenuCategory>& entries, QWidget* window);

Q_SIGNALS:
    void entryTapped(int index);
};

}  // namespace kavsar

#pragma once

#include "kit/widgets/widget_fwd.h"
#include "shell/menus/service/menu_category.h"

#include <QPixmap>
#include <QString>

class QColor;

#include <functional>

namespace kavsar {

// What the views that show menu entries (the home grid, its sub-menu pages, the page
// search) do with them; the owner of the view fills these with its router and the runner
// of menu actions.
struct MenuOpener {
    // Runs the entry's action with the tapped control as context.
    std::function<void(QWidget* context, const MenuCategory& entry)> runAction;
    // Goes to a route (with its query), replacing the current location.
    std::function<void(const QString& route)> navigate;
    // Shows a group's entries on a page above the current one.
    std::function<void(QWidget* context, const MenuCategory& group)> openSubMenu;
    // A short message at the bottom of the window.
    std::function<void(QWidget* context, const QString& text)> showMessage;
};

// An entry's picture among the compiled-in images ("assets/images/x.png" is ":/images/x.png");
// a null pixmap when it cannot be loaded.
QPixmap menuPicture(const QString& imagePath);

// How an entry is drawn in a tile: its picture scaled into `pictureSize` (aspect kept) when it
// has one that loads, else its icon ("apps" without one) in `iconColor` at `iconSize`.
QPixmap menuEntryGlyph(const MenuCategory& entry, int pictureSize, const QColor& iconColor, int iconSize);

}  // namespace kavsar

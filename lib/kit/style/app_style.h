#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QApplication;
class QPalette;

namespace kavsar {

// The look of the whole application: the Fusion style with the application palette and the
// application style sheet. The sheet is compiled-in files: the first window's rules
// (assets/style/first_window.qss), the rest (assets/style/app.qss), then each feature area's
// (assets/style/areas/<area>.qss, in name order).
struct AppStyle {
    // The whole look.
    static void apply(QApplication& application);
    // The look with the first window's rules alone, for the program's start: a sheet of a few
    // rules costs a fraction of the whole one's parsing and matching on the first frame's path.
    static void applyForFirstWindow(QApplication& application);
    // Sets the whole sheet where the first window's alone is set; any other sheet (none, in a
    // test) is left as it is.
    static void completeStyleSheet(QApplication& application);
    // The whole sheet: the first window's rules, then the rest.
    static QString styleSheet();
    static QString firstWindowStyleSheet();
    // The light palette built from AppColors that the style sheet is drawn over.
    static QPalette palette();

    // A one-colour icon by name (see AppIcons: a drawing of our own, else the Material glyph)
    // drawn in `color`; a null icon, with a warning, when the name draws nothing.
    static QIcon icon(const QString& name, const QColor& color, int size);
    // The icon drawn for a glyph of the desktop control set's icon font (0xE783, ...).
    static QIcon controlIcon(char32_t glyph, const QColor& color, int size);

    // A clear square of `size` at the screen's pixel ratio, for an icon to be painted on.
    static QPixmap transparentPixmap(int size);

    // An icon-only button or picture: the named icon at `size` in place of any text. A label is
    // made the icon's size, unless it already has a fixed size that holds the icon (a tile).
    static void setIcon(QAbstractButton& button, const QString& name, const QColor& color, int size);
    static void setIcon(QLabel& label, const QString& name, const QColor& color, int size);
};

}  // namespace kavsar

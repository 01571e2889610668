#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

class QAbstractButton;
class QApplication;
class QLabel;
class QPalette;

namespace kavsar {

// The look of the whole application: the Fusion style with the application palette and the
// one application style sheet (assets/style/app.qss, compiled in as ":/style/app.qss").
struct AppStyle {
    static void apply(QApplication& application);
    static QString styleSheet();
    // The light palette built from AppColors that the style sheet is drawn over.
    static QPalette palette();

    // A one-colour icon by name (see AppIcons: a drawing of our own, else the Material glyph)
    // drawn in `color`; a null icon, with a warning, when the name draws nothing.
    static QIcon icon(const QString& name, const QColor& color, int size);
    // The icon drawn for a glyph of the desktop control set's icon font (0xE783, ...).
    static QIcon controlIcon(char32_t glyph, const QColor& color, int size);

    // An icon-only button or picture: the named icon at `size` in place of any text.
    static void setIcon(QAbstractButton& button, const QString& name, const QColor& color, int size);
    static void setIcon(QLabel& label, const QString& name, const QColor& color, int size);
};

}  // namespace kavsar

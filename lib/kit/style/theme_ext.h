#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QFont>

namespace kavsar {

// The text styles of the light theme, derived from a widget's font so that the
// application's font family and the screen's scaling carry over.
struct TextTheme {
    QFont bodyLarge;
    QFont bodyMedium;
    QFont bodySmall;
    QFont titleMedium;
    QFont titleSmall;
};

// Shortcuts to the theme's text styles from any widget.
struct ThemeExt {
    static TextTheme textTheme(const QWidget& context);
    static QFont bodyLarge(const QWidget& context) { return textTheme(context).bodyLarge; }
    static QFont bodyMedium(const QWidget& context) { return textTheme(context).bodyMedium; }
    static QFont bodySmall(const QWidget& context) { return textTheme(context).bodySmall; }
    static QFont titleMedium(const QWidget& context) { return textTheme(context).titleMedium; }
    static QFont titleSmall(const QWidget& context) { return textTheme(context).titleSmall; }
};

}  // namespace kavsar

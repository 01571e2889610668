#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

class QApplication;

namespace kavsar {

// The look of the whole application: the Fusion style with the one application style sheet
// (assets/style/app.qss, compiled in as ":/style/app.qss").
struct AppStyle {
    static void apply(QApplication& application);
    static QString styleSheet();

    // A one-colour icon of the compiled-in set (":/icons/<name>.svg") drawn in `color`.
    static QIcon icon(const QString& name, const QColor& color, int size);
};

}  // namespace kavsar

#include "kit/widgets/icon_glyph.h"

#include "kit/style/app_style.h"

#include <QLabel>

namespace kavsar {

QLabel* iconGlyph(QWidget* parent, const QString& icon, const QColor& color, int size) {
    auto* glyph = new QLabel(parent);
    AppStyle::setIcon(*glyph, icon, color, size);
    return glyph;
}

}  // namespace kavsar

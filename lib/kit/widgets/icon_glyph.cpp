#include "kit/widgets/icon_glyph.h"

#include "kit/style/app_style.h"

#include <QLabel>

namespace kavsar {

QLabel* iconGlyph(QWidget* parent, const QString& icon, const QColor& color, int size) {
    auto* glyph = new QLabel(parent);
    AppStyle::setIcon(*glyph, icon, color, size);
    return glyph;
}

QLabel* pictureTile(QWidget* parent, const QString& objectName, int side, const QPixmap& picture) {
    auto* tile = new QLabel(parent);
    tile->setObjectName(objectName);
    tile->setFixedSize(side, side);
    tile->setAlignment(Qt::AlignCenter);
    tile->setPixmap(picture);
    return tile;
}

}  // namespace kavsar

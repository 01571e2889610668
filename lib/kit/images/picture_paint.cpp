#include "kit/images/picture_paint.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kavsar {

void clipToRoundedBox(QPainter& painter, const QRectF& box, double radius) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(box, radius, radius);
    painter.setClipPath(clip);
}

void drawImageCovering(QPainter& painter, const QRectF& box, const QImage& image) {
    const QSizeF target = box.size();
    const double scale = std::max(target.width() / image.width(), target.height() / image.height());
    const QSizeF shown(target.width() / scale, target.height() / scale);
    const QRectF source((image.width() - shown.width()) / 2, (image.height() - shown.height()) / 2, shown.width(),
                        shown.height());
    painter.drawImage(box, image, source);
}

}  // namespace kavsar

#include "features/customers/common/circle_picture.h"

#include "kit/images/picture_paint.h"

#include <QImage>
#include <QPainter>
#include <QRectF>

namespace kavsar::customers {

QPixmap circlePicture(const QImage& image, int side) {
    QPixmap round(side, side);
    round.fill(Qt::transparent);
    QPainter painter(&round);
    const QRectF box(0, 0, side, side);
    clipToRoundedBox(painter, box, side / 2.0);
    drawImageCovering(painter, box, image);
    return round;
}

}  // namespace kavsar::customers

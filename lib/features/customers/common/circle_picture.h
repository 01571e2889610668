#pragma once

#include <QPixmap>

class QImage;

namespace kavsar::customers {

// A person's picture as a round avatar `side` pixels across: the image scaled to cover the
// circle, its middle kept, and the corners transparent.
QPixmap circlePicture(const QImage& image, int side);

}  // namespace kavsar::customers

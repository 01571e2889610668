#pragma once

class QImage;
class QPixmap;

namespace kavsar::orders {

// `image` scaled to cover a square of `side` pixels, its middle kept, the corners rounded by
// `radius` (half the side makes it round); transparent outside the corners.
QPixmap roundedSquarePhoto(const QImage& image, int side, double radius);

}  // namespace kavsar::orders

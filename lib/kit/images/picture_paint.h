#pragma once

class QImage;
class QPainter;
class QRectF;

namespace kavsar {

// Readies `painter` for a picture in `box`: smooth edges and scaling, and nothing drawn outside
// the box's corners rounded by `radius`.
void clipToRoundedBox(QPainter& painter, const QRectF& box, double radius);

// Fills `box` with `image` scaled to cover it, cut evenly at the edges that stand out: the
// image's middle, at the box's proportions.
void drawImageCovering(QPainter& painter, const QRectF& box, const QImage& image);

}  // namespace kavsar

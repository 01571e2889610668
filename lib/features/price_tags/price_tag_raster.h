#pragma once

// A drawn price tag as the ESC/POS raster a receipt printer prints: scaled to the paper's
// dot width with bilinear interpolation of our own, dark pixels as dots, 24-row bands.

#include <QByteArray>
#include <QImage>

namespace kavsar::price_tags {

// 384 dots below 80 mm, 576 at 80 mm, the width x 7.2 above (fraction dropped).
int priceTagDotWidth(double paperWidthMm);

// `image` scaled to `width` x `height` pixels, each a bilinear blend of the four nearest
// source pixels (pixel centres aligned, edges clamped); RGB32.
QImage scaleBilinear(const QImage& image, int width, int height);

// The whole job: centre, line spacing 0, one ESC * 33 band per 24 rows (the last rows
// padded with blank ones, a whole blank band when the height is a multiple of 24), the
// default spacing, five feeds and a full cut. A null image gives no bytes.
QByteArray buildEscPosFromImage(const QImage& image, double paperWidthMm);

}  // namespace kavsar::price_tags

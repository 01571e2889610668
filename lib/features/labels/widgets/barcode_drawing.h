#pragma once

// Barcodes and QR codes drawn on screen and into pictures (label previews, the designer,
// price tags).

#include <QString>

class QPainter;
class QRectF;

namespace kavsar::labels {

enum class BarcodeSymbology { code128, qr };

// Draws `data` filling `box` (a QR code as the largest centred square) in the painter's
// current brush colour; answers false, drawing nothing, when the data cannot be encoded in
// that symbology (empty, or characters Code 128 has no place for).
bool paintBarcode(QPainter& painter, const QRectF& box, const QString& data, BarcodeSymbology symbology);

}  // namespace kavsar::labels

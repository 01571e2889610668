#pragma once

// QR symbols drawn as pictures: the branches' codes for partners and for check-in, the sale
// invoice's code. Its own area of the kit, loaded with the features, so the first window does
// not load the barcode library.

#include <QByteArray>
#include <QImage>

namespace kavsar {

// The QR symbol of `data` (byte mode, level L), black modules on white, `size` pixels square
// with a quiet margin of `margin` pixels; a null image when the data does not fit.
QImage qrImage(const QByteArray& data, int size, int margin);

}  // namespace kavsar

#pragma once

// ESC/POS command blocks shared by receipts and labels.

#include <QByteArray>
#include <QString>

namespace kavsar {

// Barcode or QR data as the UTF-8 bytes a printer command carries. Data holding a double
// quote or a control character (CR, LF, ESC, ...) would end or change the command around
// it, and data longer than `maxBytes` would not fit its length field: both throw
// PrinterError naming `what` instead of reaching the printer. `what` is "Shtrix-kod" or "QR":
// the failure's text begins with it and has its words in every language for those two.
QByteArray checkedCodeData(const QString& data, qsizetype maxBytes, const QString& what);

// The printable width in dots of an ESC/POS printer's paper: 384 dots below 80 mm, 576 at
// 80 mm, the width x 7.2 above (fraction dropped).
int escPosPaperDots(double paperWidthMm);

// The largest QR data one GS ( k store command can carry (its length field is 16 bits and
// counts three bytes of its own).
inline constexpr qsizetype kMaxQrDataBytes = 65535 - 3;

// The five commands that print `text` as a QR code (model 2, module 8 dots, level L); the
// data is UTF-8. Throws PrinterError for data checkedCodeData refuses.
QByteArray qrBytes(const QString& text);

}  // namespace kavsar

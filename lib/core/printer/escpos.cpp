#include "core/printer/escpos.h"

#include "core/printer/printer_transport.h"

namespace kavsar {

QByteArray checkedCodeData(const QString& data, qsizetype maxBytes, const QString& what) {
    for (const QChar ch : data) {
        if (ch == QLatin1Char('"') || ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            throw PrinterError(what + QStringLiteral(" ma'lumotida ruxsat etilmagan belgi bor (qo'shtirnoq yoki boshqaruv belgisi)"));
    }
    QByteArray bytes = data.toUtf8();
    if (bytes.size() > maxBytes)
        throw PrinterError(QString(), what + QStringLiteral(" ma'lumoti juda uzun: %1 bayt, ko'pi bilan %2"),
                           {QString::number(bytes.size()), QString::number(maxBytes)});
    return bytes;
}

int escPosPaperDots(double paperWidthMm) {
    if (paperWidthMm < 80)
        return 384;
    if (paperWidthMm == 80)
        return 576;
    return int(paperWidthMm * 7.2);
}

QByteArray qrBytes(const QString& text) {
    const QByteArray data = checkedCodeData(text, kMaxQrDataBytes, QStringLiteral("QR"));
    const qsizetype k = data.size() + 3;
    QByteArray out;
    out.reserve(data.size() + 42);
    out.append("\x1d\x28\x6b\x04\x00\x31\x41\x32\x00", 9);  // model 2
    out.append("\x1d\x28\x6b\x03\x00\x31\x43\x08", 8);      // module size 8 dots
    out.append("\x1d\x28\x6b\x03\x00\x31\x45\x30", 8);      // error correction L
    out.append("\x1d\x28\x6b", 3);
    out.append(static_cast<char>(k % 256)).append(static_cast<char>(k / 256));
    out.append("\x31\x50\x30", 3);
    out.append(data);
    out.append("\x1d\x28\x6b\x03\x00\x31\x51\x30", 8);  // print the stored symbol
    return out;
}

}  // namespace kavsar

#include "kit/images/qr/qr_code.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <QPainter>
#include <QRectF>

namespace kavsar {

QImage qrImage(const QByteArray& data, int size, int margin) {
    ZXing::BitMatrix modules;
    try {
        ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
        writer.setEncoding(ZXing::CharacterSet::UTF8).setMargin(0);
        modules = writer.encode(data.toStdString(), 0, 0);
    } catch (const std::exception&) {
        return {};
    }
    const int count = modules.width();
    if (count <= 0 || size <= 2 * margin)
        return {};
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const double module = double(size - 2 * margin) / count;
    for (int y = 0; y < count; ++y) {
        for (int x = 0; x < count; ++x) {
            if (!modules.get(x, y))
                continue;
            // Edges rounded outward so neighbouring modules leave no gaps.
            const QRectF cell(margin + x * module, margin + y * module, module, module);
            painter.fillRect(cell.toAlignedRect(), Qt::black);
        }
    }
    return image;
}

}  // namespace kavsar

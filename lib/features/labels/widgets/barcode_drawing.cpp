#include "features/labels/widgets/barcode_drawing.h"

#include <QPainter>
#include <QRectF>

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <optional>
#include <stdexcept>

namespace kavsar::labels {

namespace {

std::optional<ZXing::BitMatrix> barcodeModules(const QString& data, BarcodeSymbology symbology) {
    if (data.isEmpty())
        return std::nullopt;
    const ZXing::BarcodeFormat format =
        symbology == BarcodeSymbology::qr ? ZXing::BarcodeFormat::QRCode : ZXing::BarcodeFormat::Code128;
    try {
        ZXing::MultiFormatWriter writer(format);
        writer.setMargin(0);
        if (symbology == BarcodeSymbology::qr)
            writer.setEncoding(ZXing::CharacterSet::UTF8);
        return writer.encode(data.toStdWString(), 0, 0);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

bool paintBarcode(QPainter& painter, const QRectF& box, const QString& data, BarcodeSymbology symbology) {
    const std::optional<ZXing::BitMatrix> modules = barcodeModules(data, symbology);
    if (!modules || modules->width() <= 0 || box.width() <= 0 || box.height() <= 0)
        return false;
    const QBrush ink = painter.brush().style() == Qt::NoBrush ? QBrush(Qt::black) : painter.brush();
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    if (symbology == BarcodeSymbology::qr) {
        const double side = qMin(box.width(), box.height());
        const double module = side / modules->width();
        const QPointF origin(box.center().x() - side / 2, box.center().y() - side / 2);
        for (int y = 0; y < modules->height(); ++y) {
            for (int x = 0; x < modules->width(); ++x) {
                if (modules->get(x, y))
                    painter.drawRect(QRectF(origin.x() + x * module, origin.y() + y * module, module, module));
            }
        }
    } else {
        const double module = box.width() / modules->width();
        int x = 0;
        while (x < modules->width()) {
            if (!modules->get(x, 0)) {
                ++x;
                continue;
            }
            int end = x;
            while (end < modules->width() && modules->get(end, 0))
                ++end;
            painter.drawRect(QRectF(box.left() + x * module, box.top(), (end - x) * module, box.height()));
            x = end;
        }
    }
    painter.restore();
    return true;
}

}  // namespace kavsar::labels

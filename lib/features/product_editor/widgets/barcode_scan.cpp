#include "features/product_editor/widgets/barcode_scan.h"

#include "kit/images/pick_image.h"

#include <QDebug>
#include <QImage>
#include <QImageReader>
#include <QPointer>
#include <QWidget>

// The decoder hands its text over as UTF-8.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <stdexcept>

namespace kavsar::product_editor {

QString readBarcodeInPicture(const QImage& picture) {
    if (picture.isNull())
        return {};
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return {};
    return QString::fromStdString(result.text());
}

BarcodeScanner desktopBarcodeScanner() {
    return [](QWidget* context) -> QCoro::Task<QString> {
        QCoro::Task<std::optional<QFileInfo>> picking = pickImageFromGallery(context);
        const std::optional<QFileInfo> file = co_await picking;
        if (!file)
            co_return QString();
        QImageReader reader(file->absoluteFilePath());
        reader.setAutoTransform(true);
        const QImage picture = reader.read();
        if (picture.isNull())
            throw std::runtime_error("the picture cannot be read: " + reader.errorString().toStdString());
        const QString code = readBarcodeInPicture(picture);
        if (code.isEmpty())
            throw std::runtime_error("no barcode in the picture");
        co_return code;
    };
}

QCoro::Task<void> scanBarcodeInto(QWidget* context, BarcodeScanner scanner, std::function<void(QString)> take) {
    const QPointer<QWidget> alive(context);
    try {
        QCoro::Task<QString> scanning = scanner(context);
        const QString code = co_await scanning;
        if (alive && !code.isEmpty())
            take(code);
    } catch (const std::exception& error) {
        qWarning().noquote() << "Error scanning barcode: " + QString::fromUtf8(error.what());
    }
}

}  // namespace kavsar::product_editor

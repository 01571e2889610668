#include "features/settings/receipt/receipt_logo.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/config/deployment_config.h"

#include <QBuffer>
#include <QCoroNetworkReply>
#include <QImage>
#include <QImageReader>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <cmath>
#include <memory>

namespace kavsar::settings {

namespace {

Q_LOGGING_CATEGORY(lcReceiptLogo, "kavsar.receipt.logo")

bool logoPixelIsDark(QRgb pixel) {
    const double luminance = (0.299 * qRed(pixel) + 0.587 * qGreen(pixel)) + 0.114 * qBlue(pixel);
    return luminance < 128.0;
}

}  // namespace

QCoro::Task<std::optional<QByteArray>> fetchImageBytes(QUrl restBase, std::optional<QString> photoId,
                                                       std::chrono::milliseconds timeout) {
    if (!photoId || photoId->isEmpty())
        co_return std::nullopt;
    QString base = restBase.toString();
    while (base.endsWith(u'/'))
        base.chop(1);
    QUrl address;
    try {
        address = QUrl(base + QStringLiteral("/attachment/download/") + pathSegment(*photoId));
    } catch (const std::exception& error) {
        qCWarning(lcReceiptLogo).noquote() << QStringLiteral("❌ Rasmni olishda xatolik: ") + QString::fromUtf8(error.what());
        co_return std::nullopt;
    }
    auto manager = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(address);
    request.setTransferTimeout(static_cast<int>(timeout.count()));
    std::unique_ptr<QNetworkReply> reply(manager->get(request));
    co_await qCoro(reply.get()).waitForFinished();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    // The network layer may report a connection closed mid-body as a complete answer, and a
    // cut picture would still decode into a half-drawn logo.
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    QString why;
    if (status != 0 && (status < 200 || status > 299))
        why = QStringLiteral("HTTP %1").arg(status);
    else if (reply->error() != QNetworkReply::NoError)
        why = reply->errorString();
    else if (announced.isValid() && body.size() < announced.toLongLong())
        why = QStringLiteral("the answer ended after %1 of %2 bytes").arg(body.size()).arg(announced.toLongLong());
    else if (body.isEmpty())
        why = QStringLiteral("the answer is empty");
    if (!why.isEmpty()) {
        qCWarning(lcReceiptLogo).noquote() << QStringLiteral("❌ Rasmni olishda xatolik: ") + why;
        co_return std::nullopt;
    }
    co_return body;
}

QCoro::Task<std::optional<QByteArray>> fetchImageBytes(std::optional<QString> photoId) {
    auto fetching = fetchImageBytes(DeploymentConfig::current().apiBase, std::move(photoId));
    const std::optional<QByteArray> bytes = co_await std::move(fetching);
    co_return bytes;
}

QByteArray convertImageToEscPos(const QByteArray& imageBytes, int width) {
    QBuffer buffer;
    buffer.setData(imageBytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // An EXIF orientation other than upright is applied; an animation gives its first frame.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        throw PlainException(QStringLiteral("Rasmni o'qib bo'lmadi"));
    const int columns = std::max(width, 1);
    const int height =
        static_cast<int>(std::round(double(columns) * double(picture.height()) / double(picture.width())));
    const double stepX = double(picture.width()) / double(columns);
    const double stepY = height > 0 ? double(picture.height()) / double(height) : 0.0;

    QByteArray out;
    const int bands = (height + 23) / 24;
    out.reserve(2 + bands * (6 + 3 * columns));
    out.append("\x1B\x40", 2);
    for (int band = 0; band < height; band += 24) {
        out.append("\x1B\x2A\x21", 3);
        out.append(static_cast<char>(columns % 256));
        out.append(static_cast<char>((columns / 256) % 256));
        for (int x = 0; x < columns; ++x) {
            const int sourceX = std::min(static_cast<int>(stepX * x), picture.width() - 1);
            for (int group = 0; group < 3; ++group) {
                quint8 byte = 0;
                for (int bit = 0; bit < 8; ++bit) {
                    const int y = band + group * 8 + bit;
                    if (y >= height)
                        continue;
                    const int sourceY = std::min(static_cast<int>(stepY * y), picture.height() - 1);
                    if (logoPixelIsDark(picture.pixel(sourceX, sourceY)))
                        byte |= quint8(0x80 >> bit);
                }
                out.append(static_cast<char>(byte));
            }
        }
        out.append('\n');
    }
    return out;
}

}  // namespace kavsar::settings

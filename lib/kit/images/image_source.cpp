#include "kit/images/image_source.h"

#include <QLoggingCategory>
#include <QUrl>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcImage, "kavsar.image")

// Decoded pictures kept in memory, by their size in bytes.
constexpr qsizetype kCacheBytes = 64 * 1024 * 1024;

qsizetype costOf(const QImage& image) {
    return qMax<qsizetype>(1, image.sizeInBytes());
}

}  // namespace

ImageSource::ImageSource(ImageLoader loader, QObject* parent)
    : QObject(parent), m_loader(std::move(loader)), m_images(kCacheBytes) {}

std::optional<QString> ImageSource::downloadPath(const QString& attachmentId) {
    if (attachmentId.isEmpty() || attachmentId == u"." || attachmentId == u"..")
        return std::nullopt;
    for (const QChar c : attachmentId) {
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            return std::nullopt;
    }
    return QStringLiteral("attachment/download/") + QString::fromLatin1(QUrl::toPercentEncoding(attachmentId));
}

std::optional<QImage> ImageSource::cached(const QString& attachmentId) const {
    if (const QImage* image = m_images.object(attachmentId))
        return *image;
    return std::nullopt;
}

void ImageSource::request(const QString& attachmentId) {
    if (m_images.contains(attachmentId) || m_loading.contains(attachmentId))
        return;
    const std::optional<QString> path = downloadPath(attachmentId);
    if (!path) {
        qCWarning(lcImage).noquote() << "❌ Rasm id yaroqsiz, so'rov yuborilmadi:" << attachmentId;
        Q_EMIT failed(attachmentId);
        return;
    }
    m_loading.insert(attachmentId);
    download(attachmentId, *path);
}

QCoro::Task<void> ImageSource::download(QString attachmentId, QString path) {
    const QPointer<ImageSource> self(this);
    QByteArray bytes;
    bool received = false;
    try {
        // Named, not temporaries of the co_await: GCC 12 destroys those twice.
        const ImageProgress onProgress = [self, attachmentId](qint64 done, qint64 total) {
            if (self)
                Q_EMIT self->progress(attachmentId, done, total);
        };
        QCoro::Task<QByteArray> loading = m_loader(path, onProgress);
        bytes = co_await loading;
        received = true;
    } catch (const std::exception& error) {
        qCWarning(lcImage).noquote() << "❌ Rasm yuklanmadi:" << attachmentId << error.what();
    } catch (...) {
        qCWarning(lcImage).noquote() << "❌ Rasm yuklanmadi:" << attachmentId;
    }
    if (!self)
        co_return;
    m_loading.remove(attachmentId);
    const QImage image = received ? QImage::fromData(bytes) : QImage();
    if (image.isNull()) {
        if (received)
            qCWarning(lcImage).noquote() << "❌ Rasm o'qilmadi:" << attachmentId;
        Q_EMIT failed(attachmentId);
        co_return;
    }
    m_images.insert(attachmentId, new QImage(image), costOf(image));
    Q_EMIT loaded(attachmentId, image);
}

}  // namespace kavsar

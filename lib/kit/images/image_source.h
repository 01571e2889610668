#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace kavsar {

// Bytes received so far and the total size (-1 while the size is unknown).
using ImageProgress = std::function<void(qint64 received, qint64 total)>;
// Downloads the bytes at `path`, relative to the REST base address; throws on failure.
using ImageLoader = std::function<QCoro::Task<QByteArray>(QString path, ImageProgress progress)>;

// The stored attachments the screens show, each downloaded once: decoded pictures are kept
// in memory, and views asking for a picture that is still on its way wait for the same
// download. Owned by the application and handed to the views that show pictures.
class ImageSource : public QObject {
    Q_OBJECT

public:
    explicit ImageSource(ImageLoader loader, QObject* parent = nullptr);

    // "attachment/download/" + the id as one path segment; none for an id that cannot name
    // an attachment: empty, "." or "..", or holding "/", "\" or control characters.
    static std::optional<QString> downloadPath(const QString& attachmentId);

    std::optional<QImage> cached(const QString& attachmentId) const;
    // Starts the download of an attachment that is neither kept nor on its way; an id without
    // a download path fails at once, without a request.
    void request(const QString& attachmentId);

Q_SIGNALS:
    void progress(const QString& attachmentId, qint64 received, qint64 total);
    void loaded(const QString& attachmentId, const QImage& image);
    void failed(const QString& attachmentId);

private:
    QCoro::Task<void> download(QString attachmentId, QString path);

    ImageLoader m_loader;
    QCache<QString, QImage> m_images;
    QSet<QString> m_loading;
};

}  // namespace kavsar

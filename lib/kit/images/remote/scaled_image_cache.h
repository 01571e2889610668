#pragma once

// Pictures decoded once at the size they are shown and shared: local files (a 12-megapixel
// photo shown in twenty previews is read once, at preview size) and picture addresses the
// server hands out, fetched over http(s) only and without any credentials.

#include <QCache>
#include <QSet>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QUrl>

#include <optional>

class QNetworkAccessManager;

namespace kavsar {

class ScaledImageCache : public QObject {
    Q_OBJECT

public:
    explicit ScaledImageCache(QObject* parent = nullptr);
    ~ScaledImageCache() override;

    // The application's one cache, made on first use.
    static ScaledImageCache& shared();

    // An address the cache fetches: http or https with a host, and no user name or password.
    static bool isLoadableAddress(const QUrl& address);
    // The size at which a picture of `source` size covers `box` (neither side smaller, the
    // proportions kept), never larger than the source.
    static QSize coverSize(QSize source, QSize box);

    // A local file decoded to cover `box` (device pixels); a null image when it cannot be read.
    QImage local(const QString& path, QSize box);

    enum class Remote { shown, waiting, failed };
    // The picture at `address` decoded to cover `box` into `image` when its bytes are here;
    // otherwise a fetch starts (once for every asker) and `remoteLoaded` or `remoteFailed`
    // follows, after which the asker asks again. An address that is not loadable, or bytes
    // that are no picture, fail at once, without a request.
    Remote remote(const QUrl& address, QSize box, QImage& image);

    // The largest body accepted from an address.
    static constexpr qint64 kMaxBytes = 32 * 1024 * 1024;

Q_SIGNALS:
    void remoteLoaded(const QUrl& address);
    void remoteFailed(const QUrl& address);

private:
    static QString keyOf(const QString& source, QSize box);
    QImage decode(QByteArray bytes, QSize box) const;
    void fetch(const QUrl& address);

    QCache<QString, QImage> m_images;
    // The downloaded bytes of an address, for another size asked later.
    QCache<QString, QByteArray> m_bytes;
    QSet<QString> m_fetching;
    QNetworkAccessManager* m_network = nullptr;
};

}  // namespace kavsar

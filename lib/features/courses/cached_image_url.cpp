#include "features/courses/cached_image_url.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/http_cancel.h"
#include "core/api_client/server_request.h"
#include "kit/images/remote/scaled_image_cache.h"
#include "kit/style/app_style.h"

#include <QCache>
#include <QLoggingCategory>
#include <QPainter>
#include <QPointer>

#include <memory>

namespace kavsar::courses {

namespace {

Q_LOGGING_CATEGORY(lcCourseImage, "kavsar.courses.image")

constexpr qint64 kMaxBytes = ScaledImageCache::kMaxBytes;

QCache<QString, QImage>& keptPictures() {
    static QCache<QString, QImage> kept(64 * 1024 * 1024);
    return kept;
}

// The address past the server's base, as the client joins it to the base: its path and query
// as they were written.
QString ownPath(const QUrl& base, const QUrl& address) {
    const QString written =
        QString::fromLatin1(address.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::RemoveFragment));
    const QString basePath = base.path(QUrl::FullyEncoded);
    return written.startsWith(basePath) ? written.mid(basePath.size()) : written;
}

bool hasDotSegment(const QString& path) {
    for (const QString& segment : path.split(u'/')) {
        if (segment == u"." || segment == u"..")
            return true;
    }
    return false;
}

}  // namespace

CachedImageUrl::CachedImageUrl(ApiClient& client, QString imageUrl, qreal height, qreal width, QString failedIcon,
                               QWidget* parent)
    : QWidget(parent), m_client(client), m_imageUrl(std::move(imageUrl)), m_failedIcon(std::move(failedIcon)) {
    setObjectName(QStringLiteral("cachedImageUrl"));
    setFixedSize(qRound(width), qRound(height));
    load();
}

bool CachedImageUrl::isOwnAddress(const QUrl& base, const QUrl& address) {
    if (!address.isValid() || !address.userInfo().isEmpty())
        return false;
    if (address.scheme() != base.scheme() || address.host().compare(base.host(), Qt::CaseInsensitive) != 0 ||
        address.port(-1) != base.port(-1))
        return false;
    const QString path = address.path(QUrl::FullyDecoded);
    return path.startsWith(base.path(QUrl::FullyDecoded)) && !hasDotSegment(path);
}

void CachedImageUrl::clearCache() {
    keptPictures().clear();
}

QCoro::Task<void> CachedImageUrl::load() {
    const QPointer<CachedImageUrl> self(this);
    qCInfo(lcCourseImage).noquote() << "Image URL: " + m_imageUrl;
    if (const QImage* kept = keptPictures().object(m_imageUrl)) {
        finish(*kept);
        co_return;
    }
    const QUrl address(m_imageUrl);
    if (!isOwnAddress(m_client.http().baseUrl(), address)) {
        askOutside(address);
        co_return;
    }
    // The address is the server's own: the layer signs it while a session is held and never
    // follows a redirect, which could carry the token elsewhere.
    ServerRequest request = ServerRequest::get(ownPath(m_client.http().baseUrl(), address), {}, Accepts::statusOnly());
    request.responseType = ResponseType::Bytes;
    request.headers = {{"Accept", "image/*"}};
    auto cancel = std::make_shared<HttpCancel>();
    request.cancel = cancel;
    request.downloadProgress = [cancel](qint64 received, qint64 total) {
        if (received > kMaxBytes || total > kMaxBytes)
            cancel->cancel();
    };
    QImage image;
    bool answered = false;
    const QString url = m_imageUrl;
    try {
        QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
        const ServerAnswer answer = co_await sending;
        answered = true;
        image.loadFromData(answer.response().raw);
    } catch (const std::exception& error) {
        qCWarning(lcCourseImage).noquote()
            << QStringLiteral("Image load error for URL: %1, Error: %2").arg(url, QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return;
    if (!image.isNull())
        keptPictures().insert(m_imageUrl, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes()));
    else if (answered)
        qCWarning(lcCourseImage).noquote()
            << QStringLiteral("Image load error for URL: %1, Error: not a picture").arg(url);
    finish(image);
}

void CachedImageUrl::askOutside(const QUrl& address) {
    // Another site gets no token of ours: the shared cache fetches http(s) without credentials.
    ScaledImageCache& cache = ScaledImageCache::shared();
    QImage image;
    const QSize box = size() * devicePixelRatioF();
    switch (cache.remote(address, box, image)) {
    case ScaledImageCache::Remote::shown:
        finish(image);
        return;
    case ScaledImageCache::Remote::failed:
        qCWarning(lcCourseImage).noquote()
            << QStringLiteral("Image load error for URL: %1, Error: not fetched").arg(m_imageUrl);
        finish(QImage());
        return;
    case ScaledImageCache::Remote::waiting:
        break;
    }
    auto done = std::make_shared<QMetaObject::Connection>();
    auto failed = std::make_shared<QMetaObject::Connection>();
    *done = connect(&cache, &ScaledImageCache::remoteLoaded, this, [this, address, done, failed](const QUrl& loaded) {
        if (loaded != address)
            return;
        disconnect(*done);
        disconnect(*failed);
        askOutside(address);
    });
    *failed = connect(&cache, &ScaledImageCache::remoteFailed, this, [this, address, done, failed](const QUrl& lost) {
        if (lost != address)
            return;
        disconnect(*done);
        disconnect(*failed);
        qCWarning(lcCourseImage).noquote()
            << QStringLiteral("Image load error for URL: %1, Error: not fetched").arg(m_imageUrl);
        finish(QImage());
    });
}

void CachedImageUrl::finish(const QImage& image) {
    m_image = image;
    m_state = image.isNull() ? State::failed : State::shown;
    update();
    Q_EMIT settled();
}

void CachedImageUrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect box = rect();
    switch (m_state) {
    case State::shown: {
        const QSize covering = m_image.size().scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        const QRect target(box.center() - QPoint(covering.width() / 2, covering.height() / 2), covering);
        painter.setClipRect(box);
        painter.drawImage(target, m_image);
        return;
    }
    case State::failed: {
        const int side = qMin(box.width(), box.height()) / 2;
        const QIcon icon = AppStyle::icon(m_failedIcon, QColor(0x9E, 0x9E, 0x9E), side);
        icon.paint(&painter, box.adjusted((box.width() - side) / 2, (box.height() - side) / 2,
                                          -(box.width() - side) / 2, -(box.height() - side) / 2));
        return;
    }
    case State::loading: {
        // A ring that says the picture is on its way.
        const int side = qMin(24, qMin(box.width(), box.height()) / 2);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x33, 0x7A, 0xFF), 2.5));
        painter.drawArc(QRectF(box.center().x() - side / 2.0, box.center().y() - side / 2.0, side, side), 90 * 16,
                        270 * 16);
        return;
    }
    }
}

}  // namespace kavsar::courses

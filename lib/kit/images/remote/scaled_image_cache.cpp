#include "kit/images/remote/scaled_image_cache.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <cmath>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcScaledImage, "kavsar.image.scaled")

constexpr qsizetype kImageBytes = 96 * 1024 * 1024;
constexpr qsizetype kDownloadBytes = 64 * 1024 * 1024;

qsizetype costOf(const QImage& image) {
    return qMax<qsizetype>(1, image.sizeInBytes());
}

QImage readScaled(QImageReader& reader, QSize box) {
    reader.setAutoTransform(true);
    QSize source = reader.size();
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    if (turned)
        box.transpose();
    if (source.isValid() && box.isValid())
        reader.setScaledSize(ScaledImageCache::coverSize(source, box));
    QImage image = reader.read();
    if (image.isNull())
        qCInfo(lcScaledImage).noquote() << "picture not read:" << reader.errorString();
    return image;
}

}  // namespace

ScaledImageCache::ScaledImageCache(QObject* parent)
    : QObject(parent), m_images(kImageBytes), m_bytes(kDownloadBytes) {}

ScaledImageCache::~ScaledImageCache() = default;

ScaledImageCache& ScaledImageCache::shared() {
    static ScaledImageCache* cache = new ScaledImageCache();
    return *cache;
}

bool ScaledImageCache::isLoadableAddress(const QUrl& address) {
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == u"http" || scheme == u"https") && !address.host().isEmpty() &&
           address.userInfo().isEmpty();
}

QSize ScaledImageCache::coverSize(QSize source, QSize box) {
    if (source.isEmpty() || box.isEmpty())
        return source;
    const double scale =
        std::min(1.0, std::max(double(box.width()) / source.width(), double(box.height()) / source.height()));
    return QSize(std::max(1, int(std::ceil(source.width() * scale))), std::max(1, int(std::ceil(source.height() * scale))));
}

QString ScaledImageCache::keyOf(const QString& source, QSize box) {
    return QStringLiteral("%1x%2 ").arg(box.width()).arg(box.height()) + source;
}

QImage ScaledImageCache::local(const QString& path, QSize box) {
    const QFileInfo file(path);
    const QString key = keyOf(path + u'@' + QString::number(file.lastModified().toMSecsSinceEpoch()), box);
    if (const QImage* image = m_images.object(key))
        return *image;
    QImageReader reader(path);
    QImage image = readScaled(reader, box);
    if (!image.isNull())
        m_images.insert(key, new QImage(image), costOf(image));
    return image;
}

QImage ScaledImageCache::decode(QByteArray bytes, QSize box) const {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return readScaled(reader, box);
}

ScaledImageCache::Remote ScaledImageCache::remote(const QUrl& address, QSize box, QImage& image) {
    if (!isLoadableAddress(address))
        return Remote::failed;
    const QString text = address.toString(QUrl::FullyEncoded);
    const QString key = keyOf(text, box);
    if (const QImage* kept = m_images.object(key)) {
        image = *kept;
        return Remote::shown;
    }
    if (const QByteArray* bytes = m_bytes.object(text)) {
        image = decode(*bytes, box);
        if (image.isNull())
            return Remote::failed;
        m_images.insert(key, new QImage(image), costOf(image));
        return Remote::shown;
    }
    if (!m_fetching.contains(text)) {
        m_fetching.insert(text);
        fetch(address);
    }
    return Remote::waiting;
}

void ScaledImageCache::fetch(const QUrl& address) {
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkRequest request(address);
    // Outside addresses get no cookie, no stored log-in and no token of ours.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(30000);
    QNetworkReply* reply = m_network->get(request);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > kMaxBytes || total > kMaxBytes)
            reply->abort();
    });
    const QString text = address.toString(QUrl::FullyEncoded);
    connect(reply, &QNetworkReply::finished, this, [this, reply, address, text] {
        reply->deleteLater();
        m_fetching.remove(text);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QUrl landed = reply->url();
        if (reply->error() != QNetworkReply::NoError || status != 200 || !isLoadableAddress(landed)) {
            qCInfo(lcScaledImage).noquote() << "picture not fetched:" << status << reply->errorString();
            Q_EMIT remoteFailed(address);
            return;
        }
        const QByteArray body = reply->readAll();
        if (body.isEmpty() || body.size() > kMaxBytes) {
            Q_EMIT remoteFailed(address);
            return;
        }
        m_bytes.insert(text, new QByteArray(body), std::max<qsizetype>(1, body.size()));
        Q_EMIT remoteLoaded(address);
    });
}

}  // namespace kavsar

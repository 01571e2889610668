#include "features/online_market/widgets/market_picture.h"

#include "kit/images/picture_paint.h"
#include "kit/style/app_style.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPointer>
#include <QUrl>

#include <algorithm>

namespace kavsar::online_market {

namespace {

constexpr int kTimeoutMs = 30000;
constexpr qint64 kLargestPicture = qint64(32) * 1024 * 1024;
constexpr int kCacheBytes = 96 * 1024 * 1024;

QSize scaledFor(QSize original, QSize target, PictureFit fit) {
    if (original.isEmpty() || target.isEmpty())
        return original;
    const double across = double(target.width()) / original.width();
    const double down = double(target.height()) / original.height();
    const double scale = fit == PictureFit::cover ? std::max(across, down) : std::min(across, down);
    if (scale >= 1.0)
        return original;
    return QSize(std::max(1, qRound(original.width() * scale)), std::max(1, qRound(original.height() * scale)));
}

QSize devicePixels(QSize size) {
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    return QSize(qRound(size.width() * ratio), qRound(size.height() * ratio));
}

}  // namespace

MarketPictures& MarketPictures::shared() {
    static QPointer<MarketPictures> instance;
    if (!instance)
        instance = new MarketPictures(qApp);
    return *instance;
}

MarketPictures::MarketPictures(QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)), m_images(kCacheBytes) {
    // The market's pictures are public: nothing of the session travels with them.
    m_network->setCookieJar(nullptr);
}

QString MarketPictures::keyOf(const QString& source, QSize size, PictureFit fit) {
    return QStringLiteral("%1x%2%3|").arg(size.width()).arg(size.height()).arg(fit == PictureFit::cover ? 'c' : 'f') +
           source;
}

bool MarketPictures::fetchable(const QString& url) {
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    return address.isValid() && (scheme == u"http" || scheme == u"https") && !address.host().isEmpty() &&
           address.userInfo().isEmpty();
}

QImage MarketPictures::decodeAt(const QByteArray& bytes, QSize size, PictureFit fit) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QSize original = reader.size();
    if (reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        original.transpose();
    const QSize scaled = scaledFor(original, devicePixels(size), fit);
    if (scaled.isValid() && scaled != original)
        reader.setScaledSize(reader.transformation().testFlag(QImageIOHandler::TransformationRotate90)
                                 ? scaled.transposed()
                                 : scaled);
    return reader.read();
}

void MarketPictures::request(const QString& source, QSize size, PictureFit fit) {
    const QString key = keyOf(source, size, fit);
    if (m_images.contains(key) || m_loading.contains(key))
        return;
    if (source.startsWith(u"file:")) {
        QFile file(QUrl(source).toLocalFile());
        QImage image;
        if (file.open(QIODevice::ReadOnly) && file.size() <= kLargestPicture)
            image = decodeAt(file.readAll(), size, fit);
        m_loading.insert(key, true);
        // Told after the caller has connected, as a download would be.
        QMetaObject::invokeMethod(this, [this, key, image] { finish(key, image); }, Qt::QueuedConnection);
        return;
    }
    m_loading.insert(key, true);
    if (!fetchable(source)) {
        QMetaObject::invokeMethod(this, [this, key] { finish(key, QImage()); }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request{QUrl(source)};
    request.setTransferTimeout(kTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = m_network->get(request);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kLargestPicture)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, key, size, fit] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const bool scheme = fetchable(reply->url().toString());
        QImage image;
        if (reply->error() == QNetworkReply::NoError && status == 200 && scheme)
            image = decodeAt(reply->readAll(), size, fit);
        finish(key, image);
    });
}

void MarketPictures::finish(const QString& key, const QImage& image) {
    m_loading.remove(key);
    if (image.isNull()) {
        Q_EMIT failed(key);
        return;
    }
    m_images.insert(key, new QImage(image), static_cast<int>(std::min<qsizetype>(image.sizeInBytes(), kCacheBytes)));
    Q_EMIT loaded(key);
}

MarketPicture::MarketPicture(QSize size, PictureFit fit, QString placeholderIcon, qreal radius, QWidget* parent)
    : QWidget(parent), m_size(size), m_fit(fit), m_placeholderIcon(std::move(placeholderIcon)), m_radius(radius) {
    setObjectName(QStringLiteral("marketPicture"));
    if (size.width() > 0)
        setFixedWidth(size.width());
    if (size.height() > 0)
        setFixedHeight(size.height());
    MarketPictures& pictures = MarketPictures::shared();
    connect(&pictures, &MarketPictures::loaded, this, [this](const QString& key) {
        if (key != m_key)
            return;
        if (const QImage* image = MarketPictures::shared().cached(key)) {
            m_image = *image;
            m_state = State::shown;
        } else {
            m_state = State::failed;
        }
        update();
    });
    connect(&pictures, &MarketPictures::failed, this, [this](const QString& key) {
        if (key != m_key)
            return;
        m_state = State::failed;
        update();
    });
}

void MarketPicture::setSource(const QString& source, bool file) {
    m_source = source;
    m_file = file;
    load();
}

void MarketPicture::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A box of the full available width learns its size only now.
    if (!m_source.isEmpty() && m_size.width() <= 0)
        load();
}

void MarketPicture::load() {
    m_image = QImage();
    m_key.clear();
    if (m_source.isEmpty()) {
        m_state = State::placeholder;
        update();
        return;
    }
    const QSize shown(m_size.width() > 0 ? m_size.width() : std::max(width(), 1),
                      m_size.height() > 0 ? m_size.height() : std::max(height(), 1));
    const QString source = m_file ? QUrl::fromLocalFile(m_source).toString() : m_source;
    MarketPictures& pictures = MarketPictures::shared();
    m_key = MarketPictures::keyOf(source, shown, m_fit);
    if (const QImage* image = pictures.cached(m_key)) {
        m_image = *image;
        m_state = State::shown;
        update();
        return;
    }
    m_state = State::loading;
    update();
    pictures.request(source, shown, m_fit);
}

void MarketPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    clipToRoundedBox(painter, QRectF(rect()), m_radius);
    painter.fillRect(rect(), QColor(0xF1, 0xF5, 0xF9));
    if (m_state == State::shown && !m_image.isNull()) {
        const QSizeF imageSize = m_image.deviceIndependentSize();
        const double across = width() / imageSize.width();
        const double down = height() / imageSize.height();
        const double scale = m_fit == PictureFit::cover ? std::max(across, down) : std::min(across, down);
        const QSizeF drawn = imageSize * scale;
        const QRectF target((width() - drawn.width()) / 2.0, (height() - drawn.height()) / 2.0, drawn.width(),
                            drawn.height());
        painter.drawImage(target, m_image);
        return;
    }
    const QString icon = m_state == State::failed    ? QStringLiteral("broken_image")
                         : m_state == State::loading ? QStringLiteral("hourglass_empty")
                                                     : m_placeholderIcon;
    const int side = std::clamp(std::min(width(), height()) / 3, 16, 48);
    const QPixmap glyph = AppStyle::icon(icon, QColor(0x78, 0x90, 0x9C), side).pixmap(side, side);
    painter.drawPixmap((width() - side) / 2, (height() - side) / 2, glyph);
}

}  // namespace kavsar::online_market

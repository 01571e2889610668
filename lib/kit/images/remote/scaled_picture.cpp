#include "kit/images/remote/scaled_picture.h"

#include "kit/images/remote/scaled_image_cache.h"
#include "kit/style/app_style.h"

#include <QPainter>
#include <QPainterPath>

namespace kavsar {

ScaledPicture::ScaledPicture(QSize decodeSize, qreal radius, QWidget* parent)
    : QWidget(parent), m_decodeSize(decodeSize), m_radius(radius) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(decodeSize.height());
}

QSize ScaledPicture::decodeBox() const {
    return m_decodeSize * devicePixelRatioF();
}

ScaledPicture* ScaledPicture::local(const QString& path, QSize decodeSize, qreal radius, QWidget* parent) {
    auto* picture = new ScaledPicture(decodeSize, radius, parent);
    picture->m_image = ScaledImageCache::shared().local(path, picture->decodeBox());
    if (picture->m_image.isNull())
        picture->fail();
    else
        picture->m_state = State::shown;
    return picture;
}

ScaledPicture* ScaledPicture::remote(const QUrl& address, QSize decodeSize, qreal radius, bool collapseOnFailure,
                                     QWidget* parent) {
    auto* picture = new ScaledPicture(decodeSize, radius, parent);
    picture->m_address = address;
    picture->m_collapse = collapseOnFailure;
    ScaledImageCache& cache = ScaledImageCache::shared();
    connect(&cache, &ScaledImageCache::remoteLoaded, picture, [picture](const QUrl& loaded) {
        if (loaded == picture->m_address && picture->m_state == State::loading)
            picture->askRemote();
    });
    connect(&cache, &ScaledImageCache::remoteFailed, picture, [picture](const QUrl& failed) {
        if (failed == picture->m_address && picture->m_state == State::loading)
            picture->fail();
    });
    picture->askRemote();
    return picture;
}

void ScaledPicture::askRemote() {
    switch (ScaledImageCache::shared().remote(m_address, decodeBox(), m_image)) {
    case ScaledImageCache::Remote::shown:
        m_state = State::shown;
        update();
        break;
    case ScaledImageCache::Remote::failed:
        fail();
        break;
    case ScaledImageCache::Remote::waiting:
        break;
    }
}

void ScaledPicture::fail() {
    m_state = State::failed;
    m_image = QImage();
    if (m_collapse)
        setFixedHeight(0);
    update();
}

void ScaledPicture::paintEvent(QPaintEvent*) {
    if (height() <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_radius, m_radius);
    painter.setClipPath(clip);
    if (m_state != State::shown || m_image.isNull()) {
        painter.fillRect(rect(), QColor(0xEE, 0xEE, 0xEE));
        if (m_state == State::failed) {
            const QIcon broken = AppStyle::icon(QStringLiteral("broken_image"), QColor(0x9E, 0x9E, 0x9E), 32);
            broken.paint(&painter, QRect(rect().center() - QPoint(16, 16), QSize(32, 32)));
        }
        return;
    }
    const QSizeF target = QSizeF(size()) * devicePixelRatioF();
    const double scale = std::max(target.width() / m_image.width(), target.height() / m_image.height());
    const QSizeF shown(target.width() / scale, target.height() / scale);
    const QRectF source((m_image.width() - shown.width()) / 2, (m_image.height() - shown.height()) / 2, shown.width(),
                        shown.height());
    painter.drawImage(QRectF(rect()), m_image, source);
}

}  // namespace kavsar

#include "features/social/common/social_picture.h"

#include "kit/images/picture_paint.h"
#include "kit/images/remote/scaled_image_cache.h"
#include "kit/style/app_style.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace kavsar::social {

namespace {

// A box that follows its layout is decoded in steps of this many device pixels, so that a
// window dragged wider does not decode the picture again at every pixel.
constexpr int kFlexibleStep = 64;
constexpr int kSpinStepMs = 80;
constexpr int kSpinStepDegrees = 30;

int roundedUp(int side, bool fixed) {
    if (fixed || side <= 0)
        return side;
    return (side + kFlexibleStep - 1) / kFlexibleStep * kFlexibleStep;
}

}  // namespace

SocialPicture::SocialPicture(const QString& address, QSize size, qreal radius, PictureLook waiting, PictureLook failed,
                             QWidget* parent)
    : QWidget(parent),
      m_address(address.trimmed()),
      m_fixedWidth(size.width() > 0),
      m_fixedHeight(size.height() > 0),
      m_radius(radius),
      m_waiting(std::move(waiting)),
      m_failed(std::move(failed)) {
    if (m_fixedWidth)
        setFixedWidth(size.width());
    if (m_fixedHeight)
        setFixedHeight(size.height());
    setSizePolicy(m_fixedWidth ? QSizePolicy::Fixed : QSizePolicy::Expanding,
                  m_fixedHeight ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    if (!ScaledImageCache::isLoadableAddress(m_address)) {
        m_state = State::failed;
        return;
    }
    ScaledImageCache& cache = ScaledImageCache::shared();
    connect(&cache, &ScaledImageCache::remoteLoaded, this, [this](const QUrl& loaded) {
        if (loaded == m_address && m_state == State::waiting)
            ask();
    });
    connect(&cache, &ScaledImageCache::remoteFailed, this, [this](const QUrl& lost) {
        if (lost == m_address && m_state == State::waiting)
            settle(State::failed);
    });
    if (m_fixedWidth && m_fixedHeight)
        ask();
}

void SocialPicture::setClickable(bool clickable) {
    m_clickable = clickable;
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

QSize SocialPicture::wantedBox() const {
    const qreal ratio = devicePixelRatioF();
    return QSize(roundedUp(int(std::ceil(width() * ratio)), m_fixedWidth),
                 roundedUp(int(std::ceil(height() * ratio)), m_fixedHeight));
}

void SocialPicture::ask() {
    const QSize box = wantedBox();
    if (box.isEmpty())
        return;  // asked again once the layout has given the box its size
    QImage image;
    switch (ScaledImageCache::shared().remote(m_address, box, image)) {
    case ScaledImageCache::Remote::shown:
        m_image = std::move(image);
        m_box = box;
        settle(State::shown);
        break;
    case ScaledImageCache::Remote::failed:
        settle(State::failed);
        break;
    case ScaledImageCache::Remote::waiting:
        break;
    }
}

void SocialPicture::settle(State state) {
    m_state = state;
    if (state == State::failed)
        m_image = QImage();
    followSpinner();
    update();
}

void SocialPicture::followSpinner() {
    const bool turning = m_state == State::waiting && m_waiting.spinning && isVisible();
    if (turning && !m_spin) {
        m_spin = new QTimer(this);
        m_spin->setInterval(kSpinStepMs);
        connect(m_spin, &QTimer::timeout, this, [this] {
            m_angle = (m_angle + kSpinStepDegrees) % 360;
            update();
        });
    }
    if (m_spin && turning != m_spin->isActive()) {
        if (turning)
            m_spin->start();
        else
            m_spin->stop();
    }
}

void SocialPicture::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (m_state == State::failed)
        return;
    const QSize box = wantedBox();
    // A picture decoded for a box at least this large is only drawn smaller; a larger box asks
    // again (the fetched bytes are kept, so no second request goes out).
    if (m_state == State::waiting || box.width() > m_box.width() || box.height() > m_box.height())
        ask();
}

void SocialPicture::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    followSpinner();
}

void SocialPicture::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    followSpinner();
}

void SocialPicture::mousePressEvent(QMouseEvent* event) {
    if (m_clickable && event->button() == Qt::LeftButton) {
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void SocialPicture::mouseReleaseEvent(QMouseEvent* event) {
    if (m_clickable && event->button() == Qt::LeftButton) {
        event->accept();
        if (rect().contains(event->position().toPoint()))
            Q_EMIT clicked();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void SocialPicture::paintLook(QPainter& painter, const PictureLook& look) {
    painter.fillRect(rect(), look.ground);
    if (!look.icon.isEmpty()) {
        const int side = std::min({look.iconSize, width(), height()});
        const QIcon icon = AppStyle::icon(look.icon, look.iconColour, side);
        icon.paint(&painter, QRect(rect().center() - QPoint(side / 2, side / 2), QSize(side, side)));
    }
    if (!look.letter.isEmpty()) {
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(std::max(8, int(std::min(width(), height()) * 0.42)));
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, look.letter);
    }
    if (look.spinning) {
        const int side = std::min({28, width() - 4, height() - 4});
        if (side > 4) {
            painter.setPen(QPen(QColor(0x98, 0xA2, 0xB3), 3, Qt::SolidLine, Qt::RoundCap));
            const QRectF ring(QPointF(rect().center()) - QPointF(side / 2.0, side / 2.0), QSizeF(side, side));
            painter.drawArc(ring, (90 - m_angle) * 16, -270 * 16);
        }
    }
}

void SocialPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    clipToRoundedBox(painter, QRectF(rect()), m_radius);
    if (m_state != State::shown || m_image.isNull()) {
        paintLook(painter, m_state == State::failed ? m_failed : m_waiting);
        return;
    }
    drawImageCovering(painter, QRectF(rect()), m_image);
}

}  // namespace kavsar::social

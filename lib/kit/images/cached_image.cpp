#include "kit/images/cached_image.h"

#include "kit/images/image_source.h"
#include "kit/style/app_style.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kavsar {

namespace {

constexpr qreal kRingStroke = 4.5;
constexpr int kRingSize = 36;
constexpr int kErrorGlyphSize = 28;

// Decoded once: a list of fifty pictureless rows decoded the same file fifty times.
const QImage& placeholderPicture() {
    static const QImage picture(QStringLiteral(":/images/noimage.png"));
    return picture;
}

}  // namespace

CachedImage::CachedImage(ImageSource& source, const QString& attachmentId, qreal cornerRadius, qreal height,
                         qreal width, QWidget* parent)
    : QWidget(parent), m_id(attachmentId), m_radius(cornerRadius) {
    setFixedSize(qRound(width), qRound(height));
    if (attachmentId.isEmpty()) {
        display(placeholderPicture(), State::placeholder);
        return;
    }
    if (const std::optional<QImage> cached = source.cached(attachmentId)) {
        display(*cached, State::shown);
        return;
    }
    m_state = State::loading;
    connect(&source, &ImageSource::progress, this, [this](const QString& id, qint64 received, qint64 total) {
        if (id != m_id || m_state != State::loading)
            return;
        m_percent = total > 0 ? static_cast<int>(qBound(qint64{0}, received * 100 / total, qint64{100})) : 0;
        update();
    });
    connect(&source, &ImageSource::loaded, this, [this](const QString& id, const QImage& image) {
        if (id == m_id && m_state == State::loading)
            display(image, State::shown);
    });
    connect(&source, &ImageSource::failed, this, [this](const QString& id) {
        if (id == m_id && m_state == State::loading)
            display(QImage(), State::failed);
    });
    source.request(attachmentId);
}

void CachedImage::display(const QImage& image, State state) {
    m_image = image;
    m_state = state;
    update();
}

void CachedImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = rect();
    QPainterPath rounded;
    rounded.addRoundedRect(box, m_radius, m_radius);
    painter.setClipPath(rounded);

    if (!m_image.isNull()) {
        // Cover: the smallest scale that fills the box, centred, the overflow cut off.
        const QSizeF imageSize = m_image.size();
        const qreal scale = std::max(box.width() / imageSize.width(), box.height() / imageSize.height());
        const QSizeF drawn = imageSize * scale;
        const QRectF target(box.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn);
        painter.drawImage(target, m_image);
        return;
    }
    if (m_state == State::failed) {
        const QRect glyph(0, 0, kErrorGlyphSize, kErrorGlyphSize);
        AppStyle::controlIcon(0xE783, palette().color(QPalette::PlaceholderText), kErrorGlyphSize)
            .paint(&painter, glyph.translated(rect().center() - glyph.center()));
        return;
    }
    if (m_state == State::loading) {
        QRectF ring(0, 0, kRingSize, kRingSize);
        ring.moveCenter(box.center());
        QPen track(palette().color(QPalette::Midlight), kRingStroke);
        painter.setPen(track);
        painter.drawEllipse(ring);
        QPen done(palette().color(QPalette::Highlight), kRingStroke, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(done);
        painter.drawArc(ring, 90 * 16, -m_percent * 360 * 16 / 100);
    }
}

}  // namespace kavsar

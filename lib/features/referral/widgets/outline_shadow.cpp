#include "features/referral/widgets/outline_shadow.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kavsar::referral {

namespace {

// Three box blurs of this half width come close to the Gaussian blur of the radius.
int halfWidthFor(double blurRadius) {
    return std::max(1, static_cast<int>(std::lround((blurRadius - 1) / 2)));
}

// One box blur of `count` values read from `in` into `out`, `stride` bytes apart; what lies
// beyond the ends counts as clear.
void boxBlur(const uchar* in, uchar* out, int count, qsizetype stride, int half) {
    const int width = 2 * half + 1;
    int sum = 0;
    for (int i = 0; i < std::min(half, count); ++i)
        sum += in[i];
    for (int i = 0; i < count; ++i) {
        if (i + half < count)
            sum += in[i + half];
        out[i * stride] = static_cast<uchar>(sum / width);
        if (i - half >= 0)
            sum -= in[i - half];
    }
}

void blurAlpha(QImage& alpha, int half) {
    const int width = alpha.width();
    const int height = alpha.height();
    const qsizetype rowBytes = alpha.bytesPerLine();
    std::vector<uchar> line(static_cast<std::size_t>(std::max(width, height)));
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y) {
            uchar* row = alpha.scanLine(y);
            std::copy(row, row + width, line.begin());
            boxBlur(line.data(), row, width, 1, half);
        }
    }
    uchar* bits = alpha.bits();
    for (int pass = 0; pass < 3; ++pass) {
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y)
                line[static_cast<std::size_t>(y)] = bits[y * rowBytes + x];
            boxBlur(line.data(), bits + x, height, rowBytes, half);
        }
    }
}

}  // namespace

OutlineShadow::OutlineShadow(double blurRadius, double offsetY, const QColor& color, QObject* parent)
    : QGraphicsEffect(parent), m_blurRadius(blurRadius), m_offsetY(offsetY), m_color(color) {}

int OutlineShadow::reductionFor(double blurRadius) {
    // A blurred shadow has no fine detail: made from a quarter of the pixels each way and
    // stretched as it is drawn, it looks the same and takes a sixteenth of the time.
    return blurRadius >= 8 ? 4 : 1;
}

int OutlineShadow::paddingFor(double blurRadius) {
    return 3 * halfWidthFor(blurRadius) + 1;
}

QRectF OutlineShadow::boundingRectFor(const QRectF& rect) const {
    const int padding = paddingFor(m_blurRadius);
    return rect.united(rect.translated(0, m_offsetY).adjusted(-padding, -padding, padding, padding));
}

QImage OutlineShadow::shadowOf(const QImage& outline, int padding, double blurRadius, const QColor& color) {
    const int reduction = reductionFor(blurRadius);
    const int smallPadding = padding / reduction;
    const QSize smallOutline(std::max(1, outline.width() / reduction), std::max(1, outline.height() / reduction));
    QImage alpha(smallOutline.width() + 2 * smallPadding, smallOutline.height() + 2 * smallPadding,
                 QImage::Format_Alpha8);
    alpha.fill(0);
    {
        QPainter painter(&alpha);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(smallPadding, smallPadding), smallOutline), outline);
    }
    blurAlpha(alpha, halfWidthFor(blurRadius / reduction));
    QImage shadow(alpha.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.fill(color);
    {
        QPainter painter(&shadow);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(0, 0, alpha);
    }
    return shadow;
}

void OutlineShadow::draw(QPainter* painter) {
    const QRectF bounds = sourceBoundingRect(Qt::LogicalCoordinates);
    const int padding = paddingFor(m_blurRadius);
    if (m_shadow.isNull() || m_shadowFor != bounds.size().toSize()) {
        const QPixmap outline = sourcePixmap(Qt::LogicalCoordinates, nullptr, NoPad);
        const qreal ratio = outline.devicePixelRatio();
        m_shadow =
            shadowOf(outline.toImage(), static_cast<int>(std::ceil(padding * ratio)), m_blurRadius * ratio, m_color);
        m_shadowFor = bounds.size().toSize();
    }
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(bounds.adjusted(-padding, m_offsetY - padding, padding, m_offsetY + padding), m_shadow);
    painter->restore();
    drawSource(painter);
}

void castOutlineShadow(QWidget& widget, double blurRadius, double offsetY, const QColor& color) {
    widget.setGraphicsEffect(new OutlineShadow(blurRadius, offsetY, color, &widget));
}

}  // namespace kavsar::referral

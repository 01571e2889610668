#include "shell/profile/widgets/sales_channel_card.h"
#include "kit/style/plain_label.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kavsar {

namespace {

constexpr int kCardMargin = 8;
constexpr qreal kCardRadius = 12;
constexpr int kImageHeight = 50;

}  // namespace

SalesChannelCard::SalesChannelCard(const QString& title, const QString& imagePath, std::function<void()> onTap,
                                   const QString& status, QWidget* parent)
    : QWidget(parent), m_onTap(std::move(onTap)) {
    setFixedHeight(kHeight);
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kCardMargin, kCardMargin, kCardMargin, kCardMargin);
    layout->setSpacing(0);

    QLabel* statusLabel = plainLabel(status, this, QStringLiteral("channelStatus"));
    layout->addWidget(statusLabel);
    layout->addSpacing(8);

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("channelImage"));
    image->setFixedHeight(kImageHeight);
    image->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    image->setPixmap(QIcon(imagePath).pixmap(QSize(kImageHeight, kImageHeight)));
    layout->addWidget(image);
    layout->addSpacing(10);

    QLabel* titleLabel = plainLabel(QString(), this, QStringLiteral("channelTitle"), LabelWrap::Words);
    titleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // At most two lines of the sheet's font (polished first, so it is measured in it): the rest is
    // cut with an ellipsis.
    titleLabel->ensurePolished();
    const QFontMetrics metrics(titleLabel->font());
    titleLabel->setMaximumHeight(2 * metrics.lineSpacing() + 4);
    titleLabel->setText(title);
    titleLabel->setToolTip(title);
    layout->addWidget(titleLabel, 1);
}

void SalesChannelCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, QColor(0x42, 0x8B, 0xFF));
    gradient.setColorAt(1, QColor(0x1E, 0x4F, 0xD8));
    QPainterPath path;
    path.addRoundedRect(rect(), kCardRadius, kCardRadius);
    painter.fillPath(path, gradient);
}

void SalesChannelCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
    QWidget::mouseReleaseEvent(event);
}

}  // namespace kavsar

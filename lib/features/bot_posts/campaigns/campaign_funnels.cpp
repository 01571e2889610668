#include "features/bot_posts/campaigns/campaign_funnels.h"

#include "core/translation/tr.h"
#include "features/bot_posts/campaigns/campaign_api_service.h"
#include "kit/style/app_style.h"
#include "kit/widgets/translated_text.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace kavsar::bot_posts {

namespace {

const QColor kFunnelBlue(0x1E, 0x88, 0xE5);
const QColor kFunnelOrange(0xFB, 0x8C, 0x00);
const QColor kFunnelTeal(0x00, 0x89, 0x7B);
const QColor kFunnelPurple(0x5E, 0x35, 0xB1);
const QColor kFunnelIndigo(0x39, 0x49, 0xAB);
const QColor kFunnelLightBlue(0x03, 0x9B, 0xE5);

QList<FunnelLayerShape> layersOf(const QList<double>& fractions, double lastFactor, double minFraction) {
    QList<FunnelLayerShape> shapes;
    for (qsizetype i = 0; i < fractions.size(); ++i) {
        const double bottom = i + 1 < fractions.size()
                                  ? fractions[i + 1]
                                  : std::clamp(fractions[i] * lastFactor, minFraction, 1.0);
        shapes.append({fractions[i], bottom});
    }
    return shapes;
}

}  // namespace

QList<FunnelLayerShape> funnelCone4Shapes(const QList<qint64>& values, double minFraction) {
    qint64 largest = 0;
    for (qint64 value : values)
        largest = std::max(largest, value);
    const double m = double(std::max<qint64>(largest, 1));
    QList<double> fractions;
    for (qint64 value : values)
        fractions.append(std::clamp(double(value) / m, minFraction, 1.0));
    return layersOf(fractions, 0.75, minFraction);
}

QList<FunnelLayerShape> funnelCone6Shapes(const QList<qint64>& values, double minFraction, double exponent) {
    QList<double> fractions;
    const qint64 clicks = values.size() > 1 ? values[1] : 0;
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i == 0) {
            fractions.append(1.0);
        } else if (i == 1) {
            fractions.append(clicks >= 1 ? 1.0 : minFraction);
        } else if (clicks <= 0) {
            fractions.append(minFraction);
        } else {
            const double ratio = values[i] > 0 ? double(values[i]) / double(clicks) : 0.0;
            fractions.append(std::clamp(std::pow(ratio, exponent), minFraction, 1.0));
        }
    }
    return layersOf(fractions, 0.85, minFraction);
}

FunnelView::FunnelView(QList<Stage> stages, QList<FunnelLayerShape> shapes, bool badges, const Tr& tr, QWidget* parent)
    : QWidget(parent), m_stages(std::move(stages)), m_shapes(std::move(shapes)), m_badges(badges), m_tr(tr) {
    setObjectName(badges ? QStringLiteral("campaignFunnel6") : QStringLiteral("campaignFunnel4"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
    followLanguage(*this, tr, [this] { update(); });
}

QSize FunnelView::sizeHint() const {
    const int layers = int(m_stages.size());
    return QSize(320, layers * kLayerHeight + std::max(0, layers - 1) * kGap);
}

void FunnelView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    for (qsizetype i = 0; i < m_stages.size() && i < m_shapes.size(); ++i) {
        const Stage& stage = m_stages[i];
        const FunnelLayerShape& shape = m_shapes[i];
        const double y = double(i) * (kLayerHeight + kGap);
        QPainterPath outline;
        outline.moveTo(w / 2 - shape.top * w / 2, y);
        outline.lineTo(w / 2 + shape.top * w / 2, y);
        outline.lineTo(w / 2 + shape.bottom * w / 2, y + kLayerHeight);
        outline.lineTo(w / 2 - shape.bottom * w / 2, y + kLayerHeight);
        outline.closeSubpath();
        QColor tint = stage.colour;
        tint.setAlphaF(0.16);
        painter.fillPath(outline, tint);
        painter.setPen(QPen(stage.colour, 1.5));
        painter.drawPath(outline);
        const double narrow = std::min(shape.top, shape.bottom) * w * 0.9;
        QFont bold = font();
        bold.setBold(true);
        const QString label = m_tr.text(stage.label);
        const QString value = QString::number(stage.value);
        const QIcon icon = AppStyle::icon(stage.icon, stage.colour, 20);
        if (m_badges) {
            const double pill = shape.top * w * 0.96;
            QFont small = font();
            small.setPointSizeF(font().pointSizeF() * 0.9);
            const QFontMetricsF metrics(small);
            const double pillWidth = std::min(pill, metrics.horizontalAdvance(label) + 20);
            const QRectF pillRect(w / 2 - pillWidth / 2, y + 8, pillWidth, 22);
            QPainterPath pillPath;
            pillPath.addRoundedRect(pillRect, 11, 11);
            painter.fillPath(pillPath, stage.colour.darker(150));
            painter.setFont(small);
            painter.setPen(Qt::white);
            painter.drawText(pillRect.adjusted(8, 0, -8, 0), Qt::AlignCenter,
                             metrics.elidedText(label, Qt::ElideRight, pillRect.width() - 16));
            const QRectF row(w / 2 - narrow / 2, y + 36, narrow, 28);
            icon.paint(&painter, QRect(int(row.left()), int(row.top() + 4), 20, 20));
            painter.setFont(bold);
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, value);
        } else {
            const QRectF row(w / 2 - narrow / 2, y, narrow, kLayerHeight);
            icon.paint(&painter, QRect(int(row.left()), int(row.center().y() - 10), 20, 20));
            painter.setFont(bold);
            const QFontMetricsF metrics(bold);
            const double valueWidth = metrics.horizontalAdvance(value);
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, value);
            painter.setFont(font());
            const QRectF labelRect(row.left() + 26, row.top(), std::max(0.0, row.width() - 32 - valueWidth), row.height());
            painter.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter,
                             QFontMetricsF(font()).elidedText(label, Qt::ElideRight, labelRect.width()));
        }
    }
}

FunnelView* makePrimaryStatsFunnelCone(qint64 clicks, qint64 joins, const QString& joinsLabel, qint64 customers,
                                       qint64 trades, const Tr& tr, QWidget* parent) {
    QList<FunnelView::Stage> stages{
        {QStringLiteral("mouse"), QStringLiteral("Clicks"), clicks, kFunnelBlue},
        {QStringLiteral("group_add"), joinsLabel, joins, kFunnelOrange},
        {QStringLiteral("person"), QStringLiteral("Customers"), customers, kFunnelTeal},
        {QStringLiteral("shopping_cart"), QStringLiteral("Trades"), trades, kFunnelPurple},
    };
    return new FunnelView(std::move(stages), funnelCone4Shapes({clicks, joins, customers, trades}), false, tr, parent);
}

FunnelView* primaryStatsFunnelCone6FromSummary(const boost::json::object& summary, const Tr& tr, QWidget* parent) {
    const auto count = [&](std::string_view key) { return asInt(summary.if_contains(key)); };
    const qint64 audience = count("totalAudience");
    const qint64 clicks = count("totalClicks");
    const qint64 unique = count("totalUniqueClicks");
    const qint64 joined = count("totalBotStarts") + count("totalJoinsGroup") + count("totalJoinsChannel");
    const qint64 customers = count("totalCustomers");
    const qint64 trades = count("totalTrades");
    QList<FunnelView::Stage> stages{
        {QStringLiteral("people_outline"), QStringLiteral("Maqsadli auditoriya"), audience, kFunnelIndigo},
        {QStringLiteral("mouse"), QStringLiteral("Jami clicklar"), clicks, kFunnelBlue},
        {QStringLiteral("fingerprint"), QStringLiteral("Unikal clicklar"), unique, kFunnelLightBlue},
        {QStringLiteral("group_add"), QStringLiteral("Ulangan (bot+group+channel)"), joined, kFunnelOrange},
        {QStringLiteral("person"), QStringLiteral("Mijoz bo'lgan"), customers, kFunnelTeal},
        {QStringLiteral("shopping_cart"), QStringLiteral("Sotuvlar soni"), trades, kFunnelPurple},
    };
    return new FunnelView(std::move(stages), funnelCone6Shapes({audience, clicks, unique, joined, customers, trades}),
                          true, tr, parent);
}

}  // namespace kavsar::bot_posts

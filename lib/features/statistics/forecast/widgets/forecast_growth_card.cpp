#include "features/statistics/forecast/widgets/forecast_growth_card.h"

#include "core/formats/number_format.h"
#include "features/reports/widgets/report_widgets.h"
#include "features/statistics/widgets/statistics_figures.h"
#include "kit/style/app_colors.h"
#include "kit/style/material_colors.h"
#include "kit/style/surface.h"
#include "kit/widgets/first_shown.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/number_animation.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace kavsar::statistics {

namespace {

constexpr int kForecastGrowMs = 900;
const QColor kForecastTrack = QColor::fromRgba(0xFFE0E0E0);

QVariantAnimation* forecastGrowAnimation(QWidget* owner, double& shown) {
    return numberAnimation(owner, kForecastGrowMs, QEasingCurve::OutCubic, [owner, &shown](double value) {
        shown = value;
        owner->update();
    });
}

QLabel* forecastLabel(QWidget* parent, const QString& name, int size, bool bold, const QColor& colour,
                      const QString& text) {
    QLabel* label = reports::reportLabel(parent, name, size, bold, colour);
    label->setText(text);
    return label;
}

}  // namespace

ForecastGrowth::ForecastGrowth(double fraction, QWidget* parent)
    : QWidget(parent),
      m_fraction(std::isfinite(fraction) ? std::clamp(fraction, 0.0, 1.0) : 0.0),
      m_grow(forecastGrowAnimation(this, m_shown)) {
    runWhenFirstShown(*this, [this] {
        m_grow->setStartValue(0.0);
        m_grow->setEndValue(m_fraction);
        m_grow->start();
    });
}

ForecastBar::ForecastBar(QColor fill, QColor track, double fraction, QWidget* parent)
    : ForecastGrowth(fraction, parent), m_fill(std::move(fill)), m_track(std::move(track)) {
    setFixedHeight(10);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ForecastBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double radius = height() / 2.0;
    painter.setBrush(m_track);
    painter.drawRoundedRect(rect(), radius, radius);
    if (shown() <= 0)
        return;
    painter.setBrush(m_fill);
    painter.drawRoundedRect(QRectF(0, 0, std::max(width() * shown(), double(height())), height()), radius, radius);
}

ForecastRing::ForecastRing(QColor colour, double fraction, QString text, QColor textColour, QWidget* parent)
    : ForecastGrowth(fraction, parent),
      m_colour(std::move(colour)),
      m_text(std::move(text)),
      m_textColour(std::move(textColour)) {
    setFixedSize(sizeHint());
}

void ForecastRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    constexpr double radius = 45.0;
    constexpr double width = 10.0;
    // The glow: the colour at 40 % fading out over the blur around the ring.
    QRadialGradient glow(centre, radius + width / 2 + 12);
    QColor strong = m_colour;
    strong.setAlphaF(0.4f);
    QColor none = m_colour;
    none.setAlphaF(0.0f);
    glow.setColorAt((radius - width / 2) / (radius + width / 2 + 12), strong);
    glow.setColorAt(1.0, none);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    painter.drawEllipse(centre, radius + width / 2 + 12, radius + width / 2 + 12);
    painter.setBrush(AppColors::white);
    painter.drawEllipse(centre, radius - width / 2, radius - width / 2);
    const QRectF ring(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kForecastTrack, width));
    painter.drawEllipse(ring);
    if (shown() > 0) {
        painter.setPen(QPen(m_colour, width, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(ring, 90 * 16, -int(std::round(shown() * 360 * 16)));
    }
    QFont font(this->font());
    font.setPixelSize(15);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(m_textColour);
    painter.drawText(ring, Qt::AlignCenter, m_text);
}

int ForecastGrowthCard::fractionDigitsForTitle(const QString& title) {
    const QString lower = title.toLower();
    for (const QString& word :
         {QStringLiteral("avg"), QStringLiteral("average"), QStringLiteral("o'rtacha"), QStringLiteral("o‘rtacha")}) {
        if (lower.contains(word))
            return 2;
    }
    return 0;
}

QColor ForecastGrowthCard::growthColor(double growth) {
    if (growth < 0)
        return MaterialColors::red;
    if (growth < 10)
        return QColor::fromRgba(0xFFFFAB40);
    if (growth < 25)
        return QColor::fromRgba(0xFFFF5722);
    if (growth < 50)
        return QColor::fromRgba(0xFF2196F3);
    return MaterialColors::green;
}

double ForecastGrowthCard::ratio(double current, double previous) {
    if (!(previous > 0) || !std::isfinite(current))
        return 1.0;
    return std::clamp(current / previous, 0.0, 2.0);
}

double ForecastGrowthCard::ringFraction(double growth) {
    return std::isfinite(growth) ? std::min(std::fabs(growth) / 100.0, 1.0) : 0.0;
}

QString ForecastGrowthCard::growthText(double growth, const AppNumberFormatter& format) {
    return format.format(growth, 1) + QStringLiteral("%");
}

ForecastGrowthCard::ForecastGrowthCard(const QString& title, double current, double previous, double growth,
                                       const AppNumberFormatter& format, const QString& currentLabel,
                                       const QString& previousLabel, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("forecastGrowthCard"));
    const int digits = fractionDigitsForTitle(title);
    const QColor colour = growthColor(growth);
    auto* column = flushColumn(this, 6);
    column->addWidget(forecastLabel(this, QStringLiteral("forecastCardTitle"), 14, true, AppColors::mutedText, title));

    auto* card = new reports::RoundedPanel(AppColors::white, this);
    castShadow(*card, 8, 2, QColor(0, 0, 0, 40));
    auto* row = insetRow(card, 16, 12, 16);
    auto* figures = new QVBoxLayout;
    figures->setSpacing(6);
    figures->addWidget(forecastLabel(card, QStringLiteral("forecastCurrent"), 14, true, QColor::fromRgba(0xFF2196F3),
                                     currentLabel + QStringLiteral(": ") + format.format(current, digits)));
    figures->addWidget(new ForecastBar(QColor::fromRgba(0xFF42A5F5), kForecastTrack, 1.0, card));
    figures->addSpacing(6);
    figures->addWidget(forecastLabel(card, QStringLiteral("forecastPrevious"), 14, true, AppColors::text,
                                     previousLabel + QStringLiteral(": ") + format.format(previous, digits)));
    // The growth bar lies over a full light grey one.
    auto* previousBar =
        new ForecastBar(colour, QColor::fromRgba(0xFFEEEEEE), std::min(ratio(current, previous), 1.0), card);
    previousBar->setObjectName(QStringLiteral("forecastPreviousBar"));
    figures->addWidget(previousBar);
    figures->addStretch(1);
    row->addLayout(figures, 6);
    // A rise from nothing has no percentage: the ring stays empty and says so.
    const bool based = hasChangeBase(previous, current);
    auto* ring = new ForecastRing(colour, based ? ringFraction(growth) : 0.0,
                                  based ? growthText(growth, format) : QStringLiteral("—"),
                                  growth >= 0 ? MaterialColors::green : MaterialColors::red, card);
    ring->setObjectName(QStringLiteral("forecastRing"));
    row->addWidget(ring, 4, Qt::AlignCenter);
    column->addWidget(card);
}

}  // namespace kavsar::statistics

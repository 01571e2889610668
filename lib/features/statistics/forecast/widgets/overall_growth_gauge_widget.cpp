#include "features/statistics/forecast/widgets/overall_growth_gauge_widget.h"

#include "core/translation/tr.h"
#include "features/reports/widgets/report_widgets.h"
#include "features/statistics/forecast/models/growth_forecast_model.h"
#include "kit/style/app_colors.h"
#include "kit/style/material_colors.h"
#include "kit/style/surface.h"
#include "kit/widgets/first_shown.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/number_animation.h"
#include "kit/widgets/translated_text.h"

#include <QBoxLayout>
#include <QConicalGradient>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace kavsar::statistics {

namespace {

constexpr double kGaugeStart = 130.0;
constexpr double kGaugeSweep = 280.0;

QPointF gaugePoint(const QPointF& centre, double radius, double degrees) {
    const double radians = qDegreesToRadians(degrees);
    return {centre.x() + radius * std::cos(radians), centre.y() + radius * std::sin(radians)};
}

// A band between two values, set `inset` in from the rim, `startWidth` wide at its start and
// `endWidth` at its end, filled with a sweep from one colour to the other.
void paintGaugeBand(QPainter& painter, const QPointF& centre, double radius, double from, double to, double inset,
                    double startWidth, double endWidth, const QColor& first, const QColor& last, double firstStop,
                    double lastStop) {
    const double outer = radius - inset;
    const int steps = 64;
    QPainterPath band;
    for (int i = 0; i <= steps; ++i) {
        const double value = from + (to - from) * i / steps;
        const QPointF point = gaugePoint(centre, outer, GrowthGaugeDial::angleOf(value));
        i == 0 ? band.moveTo(point) : band.lineTo(point);
    }
    for (int i = steps; i >= 0; --i) {
        const double value = from + (to - from) * i / steps;
        const double width = startWidth + (endWidth - startWidth) * i / steps;
        band.lineTo(gaugePoint(centre, outer - width * radius, GrowthGaugeDial::angleOf(value)));
    }
    band.closeSubpath();
    // Qt's conical gradient runs counter-clockwise from its angle; the scale runs clockwise.
    const double startAngle = GrowthGaugeDial::angleOf(from);
    const double sweep = GrowthGaugeDial::angleOf(to) - startAngle;
    QConicalGradient gradient(centre, -startAngle);
    const auto stopAt = [sweep](double share) { return std::clamp(1.0 - share * std::fabs(sweep) / 360.0, 0.0, 1.0); };
    gradient.setColorAt(0.0, first);
    gradient.setColorAt(stopAt(firstStop), first);
    gradient.setColorAt(stopAt(lastStop), last);
    gradient.setColorAt(stopAt(1.0), last);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawPath(band);
}

}  // namespace

GrowthGaugeDial::GrowthGaugeDial(double value, QWidget* parent)
    : QWidget(parent),
      m_value(std::isfinite(value) ? value : 0.0),
      m_move(numberAnimation(this, kNeedleMs, QEasingCurve::OutCubic, [this](double shown) {
          m_shown = shown;
          update();
      })) {
    setObjectName(QStringLiteral("growthGaugeDial"));
    setMinimumSize(240, 220);
    runWhenFirstShown(*this, [this] {
        m_move->setStartValue(kMinimum);
        m_move->setEndValue(needleTarget());
        m_move->start();
    });
}

double GrowthGaugeDial::needleTarget() const {
    return std::clamp(m_value, kMinimum, kMaximum);
}

double GrowthGaugeDial::angleOf(double value) {
    return kGaugeStart + (value - kMinimum) / (kMaximum - kMinimum) * kGaugeSweep;
}

void GrowthGaugeDial::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() * 0.55);
    const double available = std::min(width() / 2.0, height() * 0.5) - 22;
    const double radius = std::max(available * 1.05, 40.0);

    paintGaugeBand(painter, centre, radius, 49, kMaximum, 0.08 * radius, 0.10, 0.15, QColor::fromRgba(0xFF2196F3),
                   QColor::fromRgba(0xFF1E90FF), 0.45, 0.75);
    paintGaugeBand(painter, centre, radius, kMinimum, 65, 0.08 * radius, 0.10, 0.10, QColor::fromRgba(0xFFFF5F6D),
                   QColor::fromRgba(0xFFFFC371), 0.25, 0.75);

    // Ticks, major every 50 and ten minor ones in each interval, with the labels outside.
    QFont font(this->font());
    font.setPixelSize(12);
    painter.setFont(font);
    for (int step = 0; step <= 700; step += 5) {
        const double value = kMinimum + step;
        const bool major = step % 50 == 0;
        const double angle = angleOf(value);
        const double length = (major ? 0.1 : 0.05) * radius;
        painter.setPen(QPen(QColor(0, 0, 0, major ? 115 : 31), 1.5));
        painter.drawLine(gaugePoint(centre, radius, angle), gaugePoint(centre, radius - length, angle));
        if (!major)
            continue;
        painter.setPen(value < 1 ? MaterialColors::red : QColor::fromRgba(0xFF2196F3));
        const QPointF at = gaugePoint(centre, radius + 14, angle);
        painter.drawText(QRectF(at.x() - 20, at.y() - 8, 40, 16), Qt::AlignCenter, QString::number(int(value)));
    }

    // The needle, tapered from 5 at the knob to 1 at its tip, with a short tail.
    const double angle = angleOf(m_shown);
    const QPointF tip = gaugePoint(centre, 0.7 * radius, angle);
    const QPointF tail = gaugePoint(centre, -0.15 * radius, angle);
    const QPointF across = gaugePoint(QPointF(0, 0), 1.0, angle + 90);
    QPainterPath needle;
    needle.moveTo(centre + across * 2.5);
    needle.lineTo(tip + across * 0.5);
    needle.lineTo(tip - across * 0.5);
    needle.lineTo(centre - across * 2.5);
    needle.closeSubpath();
    const QColor needleColour(0, 0, 0, 115);
    painter.setPen(Qt::NoPen);
    painter.setBrush(needleColour);
    painter.drawPath(needle);
    painter.setPen(QPen(needleColour, 4, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(centre, tail);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(0xFF00BCD4));
    painter.drawEllipse(centre, 0.07 * radius, 0.07 * radius);
}

QString OverallGrowthGaugeWidget::overallText(double overall) {
    return QString::number(overall, 'f', 1) + QStringLiteral("%");
}

OverallGrowthGaugeWidget::OverallGrowthGaugeWidget(const GrowthForecastModel& forecast, const Tr& tr, QWidget* parent)
    : QWidget(parent), m_overall(overallGrowth(forecast)) {
    setObjectName(QStringLiteral("overallGrowthGauge"));
    auto* outer = flushColumn(this);
    auto* card = new reports::RoundedPanel(AppColors::white, this, 16);
    castShadow(*card, 8, 2, QColor(0, 0, 0, 40));
    outer->addWidget(card);
    auto* column = paddedColumn(card, 16, 8);
    QLabel* heading =
        reports::reportLabel(card, QStringLiteral("overallGrowthHeading"), 14, true, AppColors::mutedText);
    bindText(*heading, tr, QStringLiteral("business_growth"));
    column->addWidget(heading);
    column->addWidget(new GrowthGaugeDial(m_overall, card), 1);
    const bool rising = m_overall >= 0;
    // With nothing in the period before there is no growth to tell, only that.
    const bool based = hasOverallGrowthBase(forecast);
    QLabel* figure = reports::reportLabel(card, QStringLiteral("overallGrowthValue"), 18, true,
                                          rising ? MaterialColors::green : MaterialColors::red);
    figure->setText(based ? overallText(m_overall) : QStringLiteral("—"));
    figure->setAlignment(Qt::AlignCenter);
    column->addWidget(figure);
    QLabel* sentence =
        reports::reportLabel(card, QStringLiteral("overallGrowthSentence"), 14, false, AppColors::mutedText);
    sentence->setAlignment(Qt::AlignCenter);
    sentence->setWordWrap(true);
    const double overall = m_overall;
    followLanguage(*sentence, tr, [sentence, &tr, overall, rising, based] {
        if (!based) {
            sentence->setText(tr.text(QStringLiteral("forecast.no_previous_period")));
            return;
        }
        const QString number = QString::number(rising ? overall : std::fabs(overall), 'f', 1);
        sentence->setText(tr.text(rising ? QStringLiteral("growth") : QStringLiteral("decline")).arg(number));
    });
    column->addWidget(sentence);
}

}  // namespace kavsar::statistics

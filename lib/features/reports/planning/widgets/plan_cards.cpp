#include "features/reports/planning/widgets/plan_cards.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "kit/style/app_colors.h"
#include "kit/style/shown_units.h"
#include "kit/style/surface.h"
#include "kit/widgets/first_shown.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/number_animation.h"
#include "kit/widgets/plan_fact_figure.h"
#include "kit/widgets/tagged_card_column.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace kavsar::reports {

namespace {

const QColor kPaleRed = QColor::fromRgba(0xFFFEE2E2);
const QColor kDarkRed = QColor::fromRgba(0xFF991B1B);
const QColor kTrackGrey = QColor::fromRgba(0xFFE5E7EB);

// The grey tag over a card's top-left corner and its grey left edge.
void paintTagAndEdge(QPainter& painter, const QRect& card, double edge) {
    painter.fillRect(QRectF(card.left(), card.top(), edge, card.height()), kCardTagGrey);
}

}  // namespace

ComparisonBars comparisonBars(double actual, double plan) {
    if (!(plan > 0) || !std::isfinite(plan))
        return {};
    const double quotient = actual / plan;
    const double fact = std::isfinite(quotient) ? std::clamp(SalesComparisonCard::kPlanBar * quotient, 0.0, 1.0) : 0;
    return {SalesComparisonCard::kPlanBar, fact};
}

SalesComparisonCard::SalesComparisonCard(QString title, double plannedSum, double actualSum, double plannedAverage,
                                         double actualAverage, const NumberFormatStore& formats, const Tr& tr,
                                         QWidget* parent)
    : StagedFadeCard(parent) {
    setObjectName(QStringLiteral("salesComparisonCard"));
    QVBoxLayout* layout = taggedCardColumn(*this, tr, QStringLiteral("Sotuv rejasi"), QStringLiteral("planCardTag"));

    QLabel* heading = cardKeyLabel(title, tr, this, 14, QFont::DemiBold);
    heading->setObjectName(QStringLiteral("salesComparisonHeading"));
    const auto box = [&](const QString& caption, double ratio, const QColor& color, double amount, bool atEnd,
                         const QString& name) {
        return planFactFigure(this, tr, {caption, ratio, color, formats.formatter().format(amount), atEnd},
                              {QFont::Light, -1}, name, QStringLiteral("planAmount"));
    };
    const ComparisonBars sums = comparisonBars(actualSum, plannedSum);
    const ComparisonBars checks = comparisonBars(actualAverage, plannedAverage);
    QWidget* planBox = box(QStringLiteral("Reja"), sums.plan, PlanFactColours::plannedSum, plannedSum, false,
                           QStringLiteral("planBox"));
    QWidget* factBox =
        box(QStringLiteral("Fakt"), sums.fact, PlanFactColours::actualSum, actualSum, true, QStringLiteral("factBox"));
    auto* averages = new QWidget(this);
    averages->setObjectName(QStringLiteral("averageRow"));
    auto* averageRow = flushRow(averages);
    averageRow->addWidget(box(QStringLiteral("Reja o'rta cheki"), checks.plan, PlanFactColours::plannedAverage,
                              plannedAverage, false, QStringLiteral("planAverageBox")));
    averageRow->addSpacing(16);
    averageRow->addWidget(box(QStringLiteral("Fakt o'rta cheki"), checks.fact, PlanFactColours::actualAverage,
                              actualAverage, true, QStringLiteral("factAverageBox")));

    layout->addWidget(heading);
    auto* sumRow = new QHBoxLayout();
    sumRow->addWidget(planBox);
    sumRow->addSpacing(16);
    sumRow->addWidget(factBox);
    layout->addLayout(sumRow);
    layout->addWidget(averages);

    fadeIn({heading, planBox, factBox, averages});
}

void SalesComparisonCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    paintTagAndEdge(painter, rect(), 3);
}

GaugeAxis gaugeAxis(int plannedCount) {
    return {1.05 * plannedCount, static_cast<int>(std::ceil(plannedCount / 10.0))};
}

QRectF gaugeTickLabelRect(QPointF centre, double radius, double degrees, QSizeF text) {
    // The label's centre goes in far enough that its corner nearest the rim keeps 4 units from
    // the tick's inner end, whichever way the tick points.
    const double radians = qDegreesToRadians(degrees);
    const double dx = std::cos(radians);
    const double dy = -std::sin(radians);
    const double reach = std::abs(dx) * text.width() / 2 + std::abs(dy) * text.height() / 2;
    const double distance = std::max(0.0, radius - 28 - reach);
    const QPointF at(centre.x() + distance * dx, centre.y() + distance * dy);
    return {at.x() - text.width() / 2, at.y() - text.height() / 2, text.width(), text.height()};
}

SalesGaugeChartCard::SalesGaugeChartCard(int plannedCount, int actualCount, const Tr& tr, QWidget* parent)
    : QWidget(parent), m_planned(plannedCount), m_actual(actualCount), m_tr(tr) {
    setObjectName(QStringLiteral("salesGaugeChartCard"));
    setMinimumHeight(360);
    QVBoxLayout* layout =
        taggedCardColumn(*this, tr, QStringLiteral("Savdo soni rejasi"), QStringLiteral("planCardTag"));
    layout->addStretch(1);
    followLanguage(*this, tr, [this] { update(); });
    runWhenFirstShown(*this, [this] {
        animateNumber(this, 1500, QEasingCurve::InOutCubic, 0.0, double(m_actual), [this](double value) {
            m_needle = value;
            update();
        });
        // The card may be hidden before the fade begins (another tab chosen at once); it fades in
        // all the same, or it would stay blank when shown again.
        QTimer::singleShot(300, this, [this] {
            animateNumber(this, 500, QEasingCurve::InOutCubic, 0.0, 1.0, [this](double value) {
                m_opacity = value;
                m_border = 3 * m_opacity;
                update();
            });
        });
    });
}

void SalesGaugeChartCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    paintTagAndEdge(painter, rect(), m_border);
    painter.setOpacity(m_opacity);
    const GaugeAxis axis = gaugeAxis(m_planned);
    const QRectF area = QRectF(rect()).adjusted(24, 32, -24, -12);
    // The arc reaches 20° below the centre on both sides, 1.34 radii high in all, and the four
    // lines of figures start 0.3 radii below the centre.
    const double radius = std::max(20.0, std::min(area.width() / 2, (area.height() - 76) / 1.34));
    const QPointF centre(area.center().x(), area.top() + radius);
    // The gauge opens downwards: 0 at 200° (lower left), the maximum at -20° (lower right).
    constexpr double startAngle = 200;
    constexpr double sweep = 220;
    auto angleOf = [&](double value) {
        const double share = axis.maximum > 0 ? std::clamp(value / axis.maximum, 0.0, 1.0) : 0.0;
        return startAngle - sweep * share;
    };
    auto pointAt = [&](double degrees, double distance) {
        const double radians = qDegreesToRadians(degrees);
        return QPointF(centre.x() + distance * std::cos(radians), centre.y() - distance * std::sin(radians));
    };
    // A band from 0 to `value`, widening from 5 to 15 units along the way.
    auto band = [&](double value, const QColor& color) {
        if (value <= 0 || axis.maximum <= 0)
            return;
        const double end = angleOf(value);
        constexpr int steps = 48;
        QPainterPath path;
        path.moveTo(pointAt(startAngle, radius));
        for (int i = 1; i <= steps; ++i)
            path.lineTo(pointAt(startAngle + (end - startAngle) * i / steps, radius));
        for (int i = steps; i >= 0; --i) {
            const double angle = startAngle + (end - startAngle) * i / steps;
            const double widthAt = 5 + 10.0 * (startAngle - angle) / sweep;
            path.lineTo(pointAt(angle, radius - widthAt));
        }
        path.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawPath(path);
    };
    band(m_actual, QColor::fromRgba(0xFF86EFAC));
    band(m_planned, QColor::fromRgba(0x66F87171));
    painter.setPen(QPen(AppColors::mutedText, 1));
    QFont small = font();
    small.setPointSize(8);
    painter.setFont(small);
    if (axis.interval > 0) {
        for (int tick = 0; tick <= axis.maximum; tick += axis.interval) {
            const double angle = angleOf(tick);
            painter.drawLine(pointAt(angle, radius - 18), pointAt(angle, radius - 24));
            const QString figure = QString::number(tick);
            const QSizeF size(painter.fontMetrics().horizontalAdvance(figure), painter.fontMetrics().height());
            painter.drawText(gaugeTickLabelRect(centre, radius, angle, size), Qt::AlignCenter, figure);
        }
    }
    // The needle, 0.8 of the radius, with a knob.
    painter.setPen(QPen(AppColors::mutedText, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, pointAt(angleOf(m_needle), 0.8 * radius));
    painter.setBrush(AppColors::mutedText);
    painter.drawEllipse(centre, 6, 6);
    // The figures under the middle, at 0.75 of the radius below the centre.
    const QPointF textAt = pointAt(270, 0.3 * radius);
    QFont bold = font();
    bold.setBold(true);
    const QString lines[4] = {m_tr.text(QStringLiteral("Bugungi sotuv soni")), ShownUnits::count(m_tr, m_actual),
                              m_tr.text(QStringLiteral("Rejadagi miqdor")), ShownUnits::count(m_tr, m_planned)};
    painter.setPen(AppColors::text);
    double y = textAt.y() - 8;
    for (int i = 0; i < 4; ++i) {
        painter.setFont(i % 2 ? bold : small);
        painter.drawText(QRectF(centre.x() - 100, y, 200, 18), Qt::AlignCenter, lines[i]);
        y += 18;
    }
}

double expenseRatio(double plan, double fact) {
    if (plan > 0)
        return fact / plan;
    return fact > 0 ? 2 : 0;
}

QColor expenseStatusColor(double ratio) {
    if (ratio > 1 || ratio <= 0)
        return QColor::fromRgba(0xFFDC2626);
    if (ratio <= 0.25)
        return QColor::fromRgba(0xFFFFAB40);
    if (ratio <= 0.5)
        return QColor::fromRgba(0xFFE64A19);
    if (ratio <= 0.75)
        return QColor::fromRgba(0xFF2563EB);
    return QColor::fromRgba(0xFF16A34A);
}

namespace {

// The ring of an expense card: the progress in the status colour on a grey track, with the
// ratio as a percentage in its middle and a glow of the colour around it.
class ExpenseRing : public QWidget {
public:
    ExpenseRing(double ratio, QWidget* parent) : QWidget(parent), m_ratio(ratio) {
        setObjectName(QStringLiteral("expenseRing"));
        setFixedSize(120, 120);
        animateNumber(this, 800, QEasingCurve::OutCubic, 0.0, std::clamp(ratio, 0.0, 1.0), [this](double value) {
            m_progress = value;
            update();
        });
    }
    QString percentText() const { return QString::number(qRound(m_ratio * 100)) + QLatin1Char('%'); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor color = expenseStatusColor(m_ratio);
        const QRectF ring(15, 15, 90, 90);
        QColor glow = color;
        glow.setAlpha(40);
        painter.setPen(QPen(glow, 18));
        painter.drawEllipse(ring);
        painter.setPen(QPen(kTrackGrey, 10, Qt::SolidLine, Qt::RoundCap));
        painter.drawEllipse(ring);
        if (m_progress > 0) {
            painter.setPen(QPen(color, 10, Qt::SolidLine, Qt::RoundCap));
            painter.drawArc(ring, 90 * 16, -qRound(360 * 16 * m_progress));
        }
        QFont bold = font();
        bold.setPointSize(13);
        bold.setBold(true);
        painter.setFont(bold);
        painter.setPen(color);
        painter.drawText(ring, Qt::AlignCenter, percentText());
    }

private:
    double m_ratio;
    double m_progress = 0;
};

}  // namespace

ExpenseCategoryDetailCard::ExpenseCategoryDetailCard(QString title, double plannedSum, double actualSum,
                                                     const NumberFormatStore& formats, const Tr& tr, QWidget* parent)
    : QWidget(parent), m_ratio(expenseRatio(plannedSum, actualSum)) {
    setObjectName(QStringLiteral("expenseCategoryDetailCard"));
    const QColor status = expenseStatusColor(m_ratio);
    const double progress = std::clamp(m_ratio, 0.0, 1.0);
    auto* row = paddedRow(this, 16);
    auto* left = new QVBoxLayout();
    if (overrun()) {
        QLabel* chip = cardLabel(QString(), this, 9, QFont::DemiBold, Qt::white);
        const QString over = QStringLiteral("+") + QString::number(qRound((m_ratio - 1) * 100));
        followLanguage(*chip, tr, [chip, over, &tr] { chip->setText(over + tr.text(QStringLiteral("% ortiq"))); });
        chip->setObjectName(QStringLiteral("expenseOverrunChip"));
        chip->setAutoFillBackground(true);
        QPalette palette = chip->palette();
        palette.setColor(QPalette::Window, QColor::fromRgba(0xFFDC2626));
        chip->setPalette(palette);
        chip->setContentsMargins(8, 2, 8, 2);
        left->addWidget(chip, 0, Qt::AlignHCenter);
    }
    auto* ring = new ExpenseRing(m_ratio, this);
    left->addWidget(ring, 0, Qt::AlignCenter);
    row->addLayout(left, 4);

    auto* right = new QVBoxLayout();
    QLabel* heading = cardLabel(title, this, 16, QFont::Bold, overrun() ? kDarkRed : AppColors::text);
    heading->setObjectName(QStringLiteral("expenseTitle"));
    right->addWidget(heading);
    QLabel* plan = cardLabel(QString(), this, 11, QFont::Normal);
    const QString plannedText = formats.formatter().format(plannedSum);
    followLanguage(*plan, tr, [plan, plannedText, &tr] {
        plan->setText(tr.text(QStringLiteral("Reja: ")) + plannedText + u' ' + ShownUnits::som(tr));
    });
    plan->setObjectName(QStringLiteral("expensePlan"));
    right->addWidget(plan);
    right->addWidget(new PlanBar(1, PlanFactColours::plannedSum, this));
    QLabel* fact = cardLabel(QString(), this, 11, overrun() ? QFont::DemiBold : QFont::Normal,
                             overrun() ? kDarkRed : AppColors::text);
    const QString actualText = formats.formatter().format(actualSum);
    followLanguage(*fact, tr, [fact, actualText, &tr] {
        fact->setText(tr.text(QStringLiteral("Fakt: ")) + actualText + u' ' + ShownUnits::som(tr));
    });
    fact->setObjectName(QStringLiteral("expenseFact"));
    right->addWidget(fact);
    auto* factBar = new QHBoxLayout();
    factBar->addWidget(new PlanBar(progress, status, this), 1);
    if (overrun()) {
        auto* mark = new QLabel(QStringLiteral("●"), this);
        mark->setObjectName(QStringLiteral("expenseOverrunMark"));
        setTextColour(*mark, QColor::fromRgba(0xFFDC2626));
        factBar->addWidget(mark);
    }
    right->addLayout(factBar);
    if (overrun()) {
        QLabel* warning =
            cardKeyLabel(QStringLiteral("Diqqat: fakt reja’dan oshib ketdi!"), tr, this, 12, QFont::DemiBold, kDarkRed);
        warning->setObjectName(QStringLiteral("expenseWarning"));
        right->addWidget(warning);
    }
    row->addLayout(right, 6);
}

void ExpenseCategoryDetailCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(overrun() ? kPaleRed : QColor(Qt::white));
    painter.drawRoundedRect(rect(), 12, 12);
}

}  // namespace kavsar::reports

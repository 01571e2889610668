#include "shell/home/widgets/animated_pie_chart.h"

#include "core/translation/tr.h"
#include "kit/style/app_style.h"
#include "kit/style/shown_units.h"
#include "kit/widgets/translated_text.h"

#include "core/formats/number_format.h"
#include "toolkit/numbers/money.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>
#include <numbers>

namespace kavsar {

namespace {

using toolkit::numbers::roundMoney;

constexpr double kPi = std::numbers::pi;
constexpr double kMinSweep = 0.12 * kPi;
constexpr double kDepth = 12;
constexpr double kTipRadius = 5;
constexpr int kChartHeight = 300;
// The widest a slice reaches from the centre (the largest radius) and the gap kept to the legend.
constexpr int kPieReach = 150;
constexpr int kPieClearance = 8;
constexpr int kSliceMs = 800;
constexpr int kSliceDelayMs = 300;

QPointF onCircle(const QPointF& centre, double radius, double angle) {
    return {centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle)};
}

QRectF circle(const QPointF& centre, double radius) {
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

// QPainterPath measures angles in degrees counter-clockwise; ours grow clockwise.
double degrees(double radians) {
    return -radians * 180.0 / kPi;
}

// A slice's round mark in the legend, in the slice's own colour.
QPixmap legendDot(const QColor& colour) {
    QPixmap dot = AppStyle::transparentPixmap(10);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(0, 0, 10, 10));
    return dot;
}

}  // namespace

QList<PieSliceShape> pieSlices(const PieFigures& figures, const PieProgress& progress) {
    // A pie has no negative slices: a loss (or a negative profit) gets none and is read from
    // the legend beside the pie, and the shares are taken of the other figures. Money is
    // compared and summed in cents.
    double total = 0;
    for (double figure : figures)
        total += std::max(roundMoney(figure), 0.0);
    total = roundMoney(total);
    if (total == 0)
        return {};
    QList<PieSliceShape> slices;
    double start = -kPi / 2;
    for (size_t i = 0; i < figures.size(); ++i) {
        if (roundMoney(figures[i]) < 0)
            continue;
        const double t = progress[i];
        PieSliceShape slice;
        slice.figure = static_cast<int>(i);
        slice.percent = roundMoney(figures[i]) / total * 100.0;
        const double base = slice.percent < 6 ? 150 : slice.percent > 60 ? 130 : 140;
        slice.radius = base * t;
        slice.startAngle = start;
        slice.sweep = std::max(slice.percent / 100.0 * 2 * kPi * t, kMinSweep);
        slices.append(slice);
        start += slice.sweep;
    }
    return slices;
}

QColor pieFaceColor(int slice, const QString& face) {
    static const QStringList faces{QStringLiteral("top"), QStringLiteral("left"), QStringLiteral("right"),
                                   QStringLiteral("bottom")};
    static const std::array<std::array<QRgb, 4>, 4> table{{
        {0xFF7B1FA2, 0xFF673AB7, 0xFF9C27B0, 0xFF9C27B0},
        {0xFF388E3C, 0xFF43A047, 0xFF66BB6A, 0xFF4CAF50},
        {0xFFD32F2F, 0xFFB71C1C, 0xFFF44336, 0xFFB71C1C},
        {0xFF2196F3, 0xFF1976D2, 0xFF42A5F5, 0xFF1976D2},
    }};
    const qsizetype column = faces.indexOf(face);
    if (slice < 0 || slice >= 4 || column < 0)
        return QColor(Qt::gray);
    return QColor::fromRgba(table[static_cast<size_t>(slice)][static_cast<size_t>(column)]);
}

QColor pieLegendColor(int slice) {
    static const std::array<QRgb, 4> colors{0xFF9C27B0, 0xFF4CAF50, 0xFFF44336, 0xFF448AFF};
    return QColor::fromRgba(colors[static_cast<size_t>(std::clamp(slice, 0, 3))]);
}

QString formatSom(double amount, const AppNumberFormatter& money, const Tr& tr) {
    return money.format(toolkit::numbers::roundWhole(amount), 0) + QChar(0x00A0) + ShownUnits::som(tr);
}

AnimatedPieChart::AnimatedPieChart(const Tr& tr, const NumberFormatStore& formats, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_formats(formats) {
    setObjectName(QStringLiteral("animatedPieChart"));
    setFixedHeight(kChartHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    for (auto& animation : m_animations) {
        animation = new QVariantAnimation(this);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        animation->setDuration(kSliceMs);
        animation->setEasingCurve(QEasingCurve::InOutCubic);
        connect(animation, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    }
    m_legend = new QFrame(this);
    m_legend->setObjectName(QStringLiteral("pieLegend"));
    auto* rows = new QVBoxLayout(m_legend);
    rows->setContentsMargins(12, 8, 12, 8);
    rows->setSpacing(4);
    for (int i = 0; i < 4; ++i) {
        auto* row = new QHBoxLayout;
        auto* dot = new QLabel(m_legend);
        dot->setObjectName(QStringLiteral("pieLegendDot"));
        dot->setFixedSize(10, 10);
        dot->setPixmap(legendDot(pieLegendColor(i)));
        row->addWidget(dot);
        m_legendRows[static_cast<size_t>(i)] = new QLabel(m_legend);
        m_legendRows[static_cast<size_t>(i)]->setTextFormat(Qt::PlainText);
        m_legendRows[static_cast<size_t>(i)]->setObjectName(QStringLiteral("pieLegendText"));
        row->addWidget(m_legendRows[static_cast<size_t>(i)]);
        rows->addLayout(row);
    }
    followLanguage(*this, m_tr, [this] { showLegend(); });
    connect(&m_formats, &NumberFormatStore::changed, this, &AnimatedPieChart::showLegend);
}

void AnimatedPieChart::setFigures(double sales, double profit, double expenses, double net) {
    m_figures = {sales, profit, expenses, net};
    showLegend();
    update();
}

void AnimatedPieChart::showLegend() {
    static const std::array<const char*, 4> captions{"home.pie.sales", "home.pie.profit", "home.pie.expenses",
                                                     "home.pie.net_profit"};
    for (size_t i = 0; i < 4; ++i)
        m_legendRows[i]->setText(m_tr.text(QLatin1String(captions[i])) + QStringLiteral(": ") +
                                 formatSom(m_figures[i], m_formats.formatter(), m_tr));
    placeLegend();
}

PieProgress AnimatedPieChart::progress() const {
    PieProgress values{};
    for (size_t i = 0; i < 4; ++i)
        values[i] = m_animations[i]->currentValue().toDouble();
    return values;
}

QStringList AnimatedPieChart::legendTexts() const {
    QStringList texts;
    for (const QLabel* row : m_legendRows)
        texts.append(row->text());
    return texts;
}

void AnimatedPieChart::setScale(qreal scale) {
    m_scale = std::max(scale, 0.0);
    update();
}

void AnimatedPieChart::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    for (size_t k = 0; k < 4; ++k) {
        QVariantAnimation* animation = m_animations[k];
        // A start scheduled for a chart that has gone does nothing.
        QTimer::singleShot(static_cast<int>(k) * kSliceDelayMs, animation, [animation] { animation->start(); });
    }
}

void AnimatedPieChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeLegend();
}

bool AnimatedPieChart::paintsPie() const {
    return !pieSlices(m_figures, {1, 1, 1, 1}).isEmpty();
}

void AnimatedPieChart::placeLegend() {
    // New amounts change the rows' widths; the legend's layout learns of it only later, and
    // placed by its old size the legend would run past the right edge.
    QLayout* rows = m_legend->layout();
    for (int i = 0; i < rows->count(); ++i) {
        if (QLayout* row = rows->itemAt(i)->layout())
            row->invalidate();
    }
    rows->invalidate();
    m_legend->adjustSize();
    // The legend sits at the bottom right over the chart's area; the pie moves left to keep
    // clear of it, and where the area is too narrow for both side by side the legend goes
    // under the pie instead of over it.
    const int legendLeft = width() - m_legend->width() - 1;
    const bool beside = legendLeft - kPieClearance >= 2 * kPieReach;
    if (!paintsPie()) {
        // All figures at nothing draw no pie: no empty area is kept for one, the amounts alone
        // are shown.
        setFixedHeight(m_legend->height() + 6);
        m_legend->move(
            beside || width() <= 0 ? std::max(0, legendLeft) : std::max(0, (width() - m_legend->width()) / 2), 3);
        return;
    }
    if (beside || width() <= 0) {
        setFixedHeight(kChartHeight);
        m_legend->move(legendLeft, kChartHeight - m_legend->height() - 3);
    } else {
        setFixedHeight(kChartHeight + m_legend->height() + 6);
        m_legend->move(std::max(0, (width() - m_legend->width()) / 2), kChartHeight + 3);
    }
}

double AnimatedPieChart::pieCentreX() const {
    const double centred = width() / 2.0;
    if (!m_legend->isVisibleTo(this) || m_legend->y() >= kChartHeight)
        return centred;
    // Left of the legend when the centred pie would run under it.
    const double clear = m_legend->x() - kPieClearance - kPieReach;
    return std::max(double(kPieReach), std::min(centred, clear));
}

void AnimatedPieChart::paintEvent(QPaintEvent*) {
    const QList<PieSliceShape> slices = pieSlices(m_figures, progress());
    if (slices.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(pieCentreX(), kChartHeight / 2.0);
    painter.translate(centre);
    painter.scale(m_scale, m_scale);
    painter.translate(-centre);
    const QPointF lowered = centre + QPointF(0, kDepth);
    for (qsizetype i = 0; i < slices.size(); ++i) {
        const PieSliceShape& slice = slices[i];
        const int index = slice.figure;
        const double a0 = slice.startAngle;
        const double a1 = a0 + slice.sweep;
        const double r = slice.radius;
        painter.save();
        painter.setPen(Qt::NoPen);

        QPainterPath top;
        top.moveTo(onCircle(centre, kTipRadius, a0));
        top.lineTo(onCircle(centre, r, a0));
        top.arcTo(circle(centre, r), degrees(a0), degrees(slice.sweep));
        // The rounded tip back inside the rim.
        top.quadTo(onCircle(centre, r, a1), onCircle(centre, r - kTipRadius, a1));
        top.lineTo(centre);
        top.closeSubpath();
        painter.setBrush(pieFaceColor(index, QStringLiteral("top")));
        painter.drawPath(top);

        const auto side = [&](double angle, const QString& face) {
            QPainterPath path;
            path.moveTo(centre);
            path.lineTo(onCircle(centre, r, angle));
            path.lineTo(onCircle(lowered, r, angle));
            path.lineTo(lowered);
            path.closeSubpath();
            painter.setBrush(pieFaceColor(index, face));
            painter.drawPath(path);
        };
        side(a0, QStringLiteral("left"));
        side(a1, QStringLiteral("right"));

        QPainterPath bottom;
        bottom.moveTo(lowered);
        bottom.lineTo(onCircle(lowered, r, a0));
        bottom.arcTo(circle(lowered, r), degrees(a0), degrees(slice.sweep));
        bottom.lineTo(onCircle(centre, r, a1));
        bottom.arcTo(circle(centre, r), degrees(a1), -degrees(slice.sweep));
        bottom.closeSubpath();
        painter.setBrush(pieFaceColor(index, QStringLiteral("bottom")));
        painter.drawPath(bottom);

        QFont font = painter.font();
        font.setPixelSize(14);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(Qt::white);
        const QPointF at = onCircle(centre, r / 1.5, a0 + slice.sweep / 2);
        const QString label = QString::number(slice.percent, 'f', 1) + QStringLiteral("%");
        const QRectF box(at.x() - 40, at.y() - 12, 80, 24);
        painter.drawText(box, Qt::AlignCenter, label);
        painter.restore();
    }
}

}  // namespace kavsar

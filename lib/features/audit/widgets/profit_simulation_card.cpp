#include "features/audit/widgets/profit_simulation_card.h"

#include "core/translation/tr.h"
#include "features/audit/widgets/bouncing_image.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/translated_text.h"

#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace kavsar::audit {

namespace {

constexpr std::chrono::milliseconds kRevealEvery{20};
// The blue of the gauges' filled arcs and of the figures the simulation's text stresses.
const QColor kFigureBlue(0x21, 0x96, 0xF3);

// A chart of one growth figure, drawn smooth and again each time the figure changes.
class GrowthChart : public QWidget {
public:
    using QWidget::QWidget;
    void setValue(double value) {
        m_value = value;
        update();
    }

protected:
    virtual void draw(QPainter& painter) const = 0;
    double value() const { return m_value; }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
    }

private:
    double m_value = 0;
};

// The profit ring: filled to the growth (1 fills it), the percentage in its centre.
class ProfitRing : public GrowthChart {
public:
    explicit ProfitRing(QWidget* parent) : GrowthChart(parent) {
        setObjectName(QStringLiteral("profitRing"));
        setMinimumSize(120, 120);
    }

protected:
    void draw(QPainter& painter) const override {
        const int side = std::min(width(), height()) - 16;
        const QRectF ring((width() - side) / 2.0, (height() - side) / 2.0, side, side);
        painter.setPen(QPen(QColor(0xBB, 0xDE, 0xFB), 10));
        painter.drawEllipse(ring);
        const double filled = std::clamp(value(), 0.0, 1.0);
        painter.setPen(QPen(kFigureBlue, 10, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(ring, 90 * 16, -static_cast<int>(filled * 360 * 16));
        painter.setPen(QColor(0x21, 0x21, 0x21));
        QFont bold = font();
        bold.setBold(true);
        bold.setPointSize(14);
        painter.setFont(bold);
        painter.drawText(ring, Qt::AlignCenter, wholePercent(value() * 100) + QLatin1Char('%'));
    }
};

// A half-circle gauge on the scale 0 to 50: a band to the value in its colour over the light
// shade of the scale, and a needle pointing at it.
class GrowthGauge : public GrowthChart {
public:
    GrowthGauge(const QColor& colour, QWidget* parent) : GrowthChart(parent), m_colour(colour) { setMinimumSize(120, 80); }

protected:
    void draw(QPainter& painter) const override {
        const double radius = std::min(width() / 2.0, height() - 24.0) - 8;
        const QPointF centre(width() / 2.0, radius + 8);
        const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
        QColor light = m_colour;
        light.setAlpha(60);
        painter.setPen(QPen(light, 10, Qt::SolidLine, Qt::FlatCap));
        painter.drawArc(circle, 180 * 16, -180 * 16);
        const double share = std::clamp(value() * 100 / 50.0, 0.0, 1.0);
        painter.setPen(QPen(m_colour, 10, Qt::SolidLine, Qt::FlatCap));
        painter.drawArc(circle, 180 * 16, -static_cast<int>(share * 180 * 16));
        const double angle = M_PI * (1 - share);
        painter.setPen(QPen(m_colour.darker(130), 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(centre, centre + QPointF(std::cos(angle) * (radius - 12), -std::sin(angle) * (radius - 12)));
        painter.setPen(QColor(0x21, 0x21, 0x21));
        painter.drawText(QRectF(0, centre.y() + 2, width(), 20), Qt::AlignCenter,
                         wholePercent(value() * 100) + QLatin1Char('%'));
    }

private:
    QColor m_colour;
};

QWidget* labelled(QWidget* chart, const Tr& tr, const char* key, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = flushColumn(box);
    chart->setParent(box);
    column->addWidget(chart);
    QLabel* label = plainLabel(QString(), box, LabelWrap::Words);
    label->setAlignment(Qt::AlignCenter);
    bindText(*label, tr, QString::fromLatin1(key));
    column->addWidget(label);
    return box;
}

}  // namespace

ProfitGrowth ProfitGrowth::forScore(int totalScore) {
    const double x = totalScore / 100.0;
    return {x, 0.25 * x, 0.2 * x, 0.15 * x};
}

QString wholePercent(double percent) {
    return QString::number(static_cast<qint64>(std::floor(percent + 0.5)));
}

QString groupedSum(double value) {
    const qint64 whole = static_cast<qint64>(std::llround(value));
    QString digits = QString::number(std::llabs(whole));
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QChar(0x00A0));
    return whole < 0 ? QLatin1Char('-') + digits : digits;
}

RichProfitTypewriterText::RichProfitTypewriterText(const Tr& tr, QWidget* parent) : QLabel(parent), m_tr(tr) {
    setObjectName(QStringLiteral("profitSentence"));
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    m_timer.setInterval(kRevealEvery);
    connect(&m_timer, &QTimer::timeout, this, &RichProfitTypewriterText::reveal);
    followLanguage(*this, tr, [this] { start(); });
}

void RichProfitTypewriterText::setValues(double percent, double oldIncome, double newIncome) {
    if (percent == m_percent && oldIncome == m_oldIncome && newIncome == m_newIncome)
        return;
    m_percent = percent;
    m_oldIncome = oldIncome;
    m_newIncome = newIncome;
    start();
}

QString RichProfitTypewriterText::markUp(const QString& shown) {
    static const QRegularExpression bold(QStringLiteral("__(.*?)__"));
    QString html;
    qsizetype from = 0;
    for (QRegularExpressionMatchIterator it = bold.globalMatch(shown); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        html += shown.mid(from, match.capturedStart() - from).toHtmlEscaped();
        // The mark-up keeps the upper-case colour name it has always had.
        html += QStringLiteral("<b style=\"color:%1\">").arg(kFigureBlue.name().toUpper()) +
                match.captured(1).toHtmlEscaped() + QStringLiteral("</b>");
        from = match.capturedEnd();
    }
    html += shown.mid(from).toHtmlEscaped();
    return html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

void RichProfitTypewriterText::start() {
    m_full = m_tr.text(QStringLiteral("animated_profit_text"))
                 .replace(QStringLiteral("{percent}"), wholePercent(m_percent))
                 .replace(QStringLiteral("{old_income}"), groupedSum(m_oldIncome))
                 .replace(QStringLiteral("{new_income}"), groupedSum(m_newIncome));
    m_shown = 0;
    setText(QString());
    m_timer.start();
}

void RichProfitTypewriterText::reveal() {
    if (m_shown >= m_full.size()) {
        m_timer.stop();
        return;
    }
    ++m_shown;
    setText(markUp(m_full.left(m_shown)));
}

BusinessProfitSimulationCard::BusinessProfitSimulationCard(int totalScore, double income, const Tr& tr, QWidget* parent)
    : QFrame(parent), m_income(income), m_target(ProfitGrowth::forScore(totalScore)) {
    setObjectName(QStringLiteral("profitSimulationCard"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(new BouncingImage(QStringLiteral("assets/images/asist.json"), this), 0, Qt::AlignHCenter);
    if (m_income <= 0)
        return;
    m_charts = new QWidget(this);
    auto* grid = new QGridLayout(m_charts);
    auto* profit = new ProfitRing(m_charts);
    auto* cash = new GrowthGauge(QColor::fromRgba(0xFF795548), m_charts);
    cash->setObjectName(QStringLiteral("cashFlowGauge"));
    auto* staff = new GrowthGauge(QColor::fromRgba(0xFF9C27B0), m_charts);
    staff->setObjectName(QStringLiteral("employeeEfficiencyGauge"));
    auto* stock = new GrowthGauge(QColor::fromRgba(0xFF4CAF50), m_charts);
    stock->setObjectName(QStringLiteral("productControlGauge"));
    grid->addWidget(labelled(profit, tr, "result_label", m_charts), 0, 0);
    grid->addWidget(labelled(cash, tr, "cash_flow_growth", m_charts), 0, 1);
    grid->addWidget(labelled(staff, tr, "employee_efficiency_growth", m_charts), 1, 0);
    grid->addWidget(labelled(stock, tr, "product_control_growth", m_charts), 1, 1);
    column->addWidget(m_charts);
    m_sentence = new RichProfitTypewriterText(tr, this);
    column->addWidget(m_sentence);
    m_run = new QVariantAnimation(this);
    m_run->setStartValue(0.0);
    m_run->setEndValue(1.0);
    m_run->setDuration(1000);
    m_run->setEasingCurve(QEasingCurve::OutQuad);
    connect(m_run, &QVariantAnimation::valueChanged, this, [this, profit, cash, staff, stock](const QVariant& value) {
        apply(value.toDouble());
        profit->setValue(m_shown.profit);
        cash->setValue(m_shown.cashFlow);
        staff->setValue(m_shown.employeeEfficiency);
        stock->setValue(m_shown.productControl);
    });
    apply(0);
}

void BusinessProfitSimulationCard::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    if (m_started || !m_run)
        return;
    m_started = true;
    m_run->start();
}

void BusinessProfitSimulationCard::apply(double progress) {
    m_shown = {m_target.profit * progress, m_target.cashFlow * progress, m_target.employeeEfficiency * progress,
               m_target.productControl * progress};
    if (m_sentence)
        m_sentence->setValues(m_shown.profit * 100, m_income, newIncome());
}

}  // namespace kavsar::audit

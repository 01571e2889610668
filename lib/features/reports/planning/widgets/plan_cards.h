#pragma once

// The cards that set a business's sales plan against what it really did: the sales sum and
// the average check, the number of sales on a gauge, and one expense category. They read
// nothing themselves; the plan-versus-fact page hands them plain numbers.

#include "core/page_fwd.h"
#include "kit/widgets/card_parts.h"
#include "kit/widgets/staged_fade_card.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>

class QVariantAnimation;

namespace kavsar {
class NumberFormatStore;
}  // namespace kavsar

namespace kavsar::reports {

// The plan and fact bars of a comparison share one scale: the plan fills kPlanBar of the track
// (none when there is no plan), the fact its share of the plan on the same scale, so a fact below
// the plan is always the shorter bar and one above it reaches past the plan's end.
struct ComparisonBars {
    double plan = 0;
    double fact = 0;
};
ComparisonBars comparisonBars(double actual, double plan);

// The bar of the cards, as the other figure cards draw it.
using PlanBar = RatioBar;

// Its parts fade in in this order: the heading, the plan box, the fact box and the average-check row.
class SalesComparisonCard : public StagedFadeCard {
    Q_OBJECT

public:
    static constexpr double kPlanBar = 0.9;

    SalesComparisonCard(QString title, double plannedSum, double actualSum, double plannedAverage, double actualAverage,
                        const NumberFormatStore& formats, const Tr& tr, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The axis of the sales-count gauge: 0 to 1.05 × the planned count, labelled every
// ceil(planned ÷ 10).
struct GaugeAxis {
    double maximum = 0;
    int interval = 0;
};
GaugeAxis gaugeAxis(int plannedCount);

// Where a tick's figure is written on the gauge of `radius` around `centre` at `degrees`: wholly
// inside the tick's inner end (radius - 24), whatever its size, so a tick never reads as a minus.
QRectF gaugeTickLabelRect(QPointF centre, double radius, double degrees, QSizeF text);

class SalesGaugeChartCard : public QWidget {
    Q_OBJECT

public:
    SalesGaugeChartCard(int plannedCount, int actualCount, const Tr& tr, QWidget* parent = nullptr);

    int plannedCount() const { return m_planned; }
    int actualCount() const { return m_actual; }
    double needleValue() const { return m_needle; }
    double gaugeOpacity() const { return m_opacity; }
    QSize sizeHint() const override { return {360, 380}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_planned;
    int m_actual;
    const Tr& m_tr;
    double m_needle = 0;
    double m_opacity = 0;
    double m_border = 0;
};

// fact ÷ plan for a plan above 0; otherwise 2 when anything was spent, else 0.
double expenseRatio(double plan, double fact);
// Red beyond the plan or at nothing, then orange, deep orange, blue and green by quarters.
QColor expenseStatusColor(double ratio);

class ExpenseCategoryDetailCard : public QWidget {
    Q_OBJECT

public:
    ExpenseCategoryDetailCard(QString title, double plannedSum, double actualSum, const NumberFormatStore& formats,
                              const Tr& tr, QWidget* parent = nullptr);

    double ratio() const { return m_ratio; }
    bool overrun() const { return m_ratio > 1; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_ratio;
};

}  // namespace kavsar::reports

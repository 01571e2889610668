#pragma once

#include "core/page_fwd.h"

#include <QWidget>

class QVariantAnimation;

namespace kavsar::statistics {

struct GrowthForecastModel;

// The dial of the overall growth: a scale from -100 to 600 running clockwise from 130° to 50°,
// a blue band over the high end and a red-to-amber one over the low end, and a needle that
// moves to its value over a second.
class GrowthGaugeDial : public QWidget {
    Q_OBJECT

public:
    explicit GrowthGaugeDial(double value, QWidget* parent = nullptr);

    static constexpr double kMinimum = -100.0;
    static constexpr double kMaximum = 600.0;
    static constexpr int kNeedleMs = 1000;

    double value() const { return m_value; }
    // Where the needle stands at the end: the value kept on the scale.
    double needleTarget() const;
    double shownValue() const { return m_shown; }
    // The angle of a value on the scale in degrees, 0° pointing right and growing clockwise.
    static double angleOf(double value);

    QSize sizeHint() const override { return {300, 260}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_value;
    double m_shown = kMinimum;
    QVariantAnimation* m_move;
};

// The card of the overall growth: its heading, the dial, the figure and a sentence about it.
class OverallGrowthGaugeWidget : public QWidget {
    Q_OBJECT

public:
    OverallGrowthGaugeWidget(const GrowthForecastModel& forecast, const Tr& tr, QWidget* parent = nullptr);

    double overall() const { return m_overall; }
    // The figure with one decimal and a point, and "%" ("-12.3%").
    static QString overallText(double overall);

private:
    double m_overall;
};

}  // namespace kavsar::statistics

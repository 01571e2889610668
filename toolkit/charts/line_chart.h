#pragma once

// A line chart of a few series over evenly spaced positions 0 .. n-1: smooth lines with dots,
// the areas under them filled, a value axis on the left, position labels along the bottom,
// grid lines, and a tooltip standing at every position. It is drawn straight from its data:
// a paint draws only the exposed part (the positions within it and one each side), so a
// chart many thousand pixels wide in a scroll area costs what the visible part holds.

#include "toolkit/charts/axis_scale.h"
#include "toolkit/charts/chart_mapping.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace toolkit::charts {

struct ChartSeries {
    QString label;
    QColor color;
    QList<double> values;  // one per position; a missing or non-finite value is drawn as 0
    bool operator==(const ChartSeries&) const = default;
};

struct TooltipLine {
    QString text;
    QColor color;
    bool operator==(const TooltipLine&) const = default;
};

class LineChart : public QWidget {
    Q_OBJECT

public:
    explicit LineChart(QWidget* parent = nullptr);

    // The positions are as many as the longest series has values.
    void setSeries(QList<ChartSeries> series);
    const QList<ChartSeries>& series() const { return m_series; }
    int positionCount() const { return m_count; }

    // The value axis runs from `min` to `max` as given (made a positive extent when it is
    // not one, see fixedScale); its ticks and grid lines come at a nice step between them.
    void setValueRange(double min, double max);
    const AxisScale& valueScale() const { return m_scale; }

    // Pixels each position gets at least: the chart asks for that much width per position,
    // and takes more when its parent gives it more.
    void setPositionWidth(int pixels);
    void setChartHeight(int pixels);
    // Room kept for the value labels on the left and the position labels at the bottom.
    void setAxisRoom(int left, int bottom);

    // Texts asked for only when drawn, so a long series costs nothing for the positions
    // not in view. Values without a text function are written by compactNumber; positions
    // without one have no label and no tooltip.
    void setValueLabels(std::function<QString(double value)> text);
    void setPositionLabels(std::function<QString(int position)> text);
    void setTooltips(std::function<QList<TooltipLine>(int position)> lines);
    // Position labels of several lines, each in its own colour, in place of the one-line
    // labels; asked for only when drawn, like them.
    void setPositionLabelLines(std::function<QList<TooltipLine>(int position)> lines);
    QList<TooltipLine> positionLabelLinesAt(int position) const;
    // Straight segments between the points instead of the smooth curve.
    void setStraightLines(bool straight);
    // Tooltip lines in white on their own colour, each at most `maxTextWidth` wide, in place
    // of coloured text on one white box.
    void setFilledTooltips(bool filled, int maxTextWidth = 120);

    // What the chart shows at a position: its label and its tooltip's lines.
    QString positionLabel(int position) const;
    // What the value axis writes at `value`.
    QString valueLabel(double value) const;
    QList<TooltipLine> tooltipAt(int position) const;

    // Where things are drawn, in the widget's coordinates.
    PlotMapping plotMapping() const;
    QPointF pointAt(int series, int position) const;
    double valueAt(int series, int position) const;

    // Draws the part of the chart inside `exposed` (widget coordinates) with `painter`,
    // whose device may hold only that part (translated so that `exposed` lands on it).
    void paintExposed(QPainter& painter, const QRect& exposed) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int kTooltipGap = 8;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The axis and tooltip fonts with their metrics, made once for the widget's font: made
    // anew for every paint, their look-up cost as much as the drawing.
    struct Fonts {
        QFont axis;
        QFont tooltip;
        QFontMetricsF axisMetrics;
        QFontMetricsF tooltipMetrics;
    };
    const Fonts& fonts() const;

    void paintGrid(QPainter& painter, const QRect& exposed, IndexRange shown) const;
    void paintAxisLabels(QPainter& painter, const QRect& exposed, IndexRange shown) const;
    void paintSeries(QPainter& painter, IndexRange shown) const;
    void paintTooltips(QPainter& painter, IndexRange shown) const;
    void paintFilledTooltip(QPainter& painter, const QRectF& box, const QList<TooltipLine>& lines) const;
    QList<QPointF> pointsOf(int series, IndexRange range) const;
    int widthWanted() const;

    QList<ChartSeries> m_series;
    int m_count = 0;
    AxisScale m_scale;
    int m_positionWidth = 60;
    int m_height = 300;
    int m_leftRoom = 40;
    int m_bottomRoom = 36;
    std::function<QString(double)> m_valueText;
    std::function<QString(int)> m_positionText;
    std::function<QList<TooltipLine>(int)> m_tooltip;
    std::function<QList<TooltipLine>(int)> m_positionLines;
    bool m_straight = false;
    bool m_filledTooltips = false;
    int m_tooltipTextWidth = 120;
    mutable std::optional<Fonts> m_fonts;
};

}  // namespace toolkit::charts

#pragma once

// A column chart: one bar per category, rising from a zero line (a negative value hangs below
// it), with the category's name under its bar. The value axis is not drawn: the bars compare.

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

namespace toolkit::charts {

struct Bar {
    QString label;
    double value = 0.0;  // a value that is not finite stands as 0
    QColor color;
    bool operator==(const Bar&) const = default;
};

// Where the bars stand in `area`: the range spans 0 and every value, and each bar takes the
// middle `fill` of its category's width. A bar of 0 (or every bar, when all are 0) is a line
// of no height on the zero line, which lies at the bottom when no value is below 0.
QList<QRectF> barRects(const QList<Bar>& bars, const QRectF& area, double fill = 0.6);

class BarChart : public QWidget {
    Q_OBJECT

public:
    explicit BarChart(QWidget* parent = nullptr);

    void setBars(QList<Bar> bars);
    const QList<Bar>& bars() const { return m_bars; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Bar> m_bars;
};

}  // namespace toolkit::charts

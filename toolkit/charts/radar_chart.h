#pragma once

// A radar: one spoke per axis around a circle, and data sets drawn as filled polygons over
// them, each with a dot at every axis. Titles stand beyond the rim.

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>

namespace toolkit::charts {

struct RadarDataSet {
    QColor color;
    QList<double> values;  // one per axis; a missing, negative or non-finite value is drawn as 0
    bool operator==(const RadarDataSet&) const = default;
};

class RadarChart : public QWidget {
    Q_OBJECT

public:
    explicit RadarChart(QWidget* parent = nullptr);

    // Each title may hold line breaks.
    void setAxes(QStringList titles);
    void setDataSets(QList<RadarDataSet> sets);
    const QStringList& axes() const { return m_axes; }
    const QList<RadarDataSet>& dataSets() const { return m_sets; }

    // The largest value of every set: the rim stands for it. 1 when nothing is above 0.
    double scaleMax() const;
    // Where a set's value on an axis is drawn, in the widget's coordinates; axis 0 points up.
    QPointF pointAt(int set, int axis) const;
    // The rim's radius and centre for the widget's size, leaving room for the titles.
    double radius() const;
    QPointF centre() const;

    bool hasHeightForWidth() const override { return true; }
    // Width to height 1.3, as the cards it sits on are laid out.
    int heightForWidth(int width) const override;
    QSize sizeHint() const override { return {390, 300}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointF spoke(int axis, double fraction) const;

    QStringList m_axes;
    QList<RadarDataSet> m_sets;
};

}  // namespace toolkit::charts

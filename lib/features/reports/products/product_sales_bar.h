#pragma once

#include <QString>
#include <QWidget>

namespace kavsar::reports {

// The share of the track a bar fills: value ÷ top value within 0..1, and 0 when the top value
// is 0 or less.
double barFraction(qint64 value, qint64 topValue);

// One product of the most-profitable panel: its name above a bar 20 high whose blue fill is
// the product's part of the top product's figure, the figure written inside in white.
class ProductSalesBar : public QWidget {
    Q_OBJECT

public:
    ProductSalesBar(qint64 value, qint64 topValue, const QString& name, QWidget* parent = nullptr);

    qint64 value() const { return m_value; }
    qint64 topValue() const { return m_topValue; }
    double fraction() const { return barFraction(m_value, m_topValue); }

private:
    class Track;
    qint64 m_value;
    qint64 m_topValue;
};

}  // namespace kavsar::reports

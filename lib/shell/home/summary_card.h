#pragma once

#include "kit/widgets/widget_fwd.h"
#include "shell/home/home_data_service.h"

#include <QFrame>

namespace kavsar {

class AnimatedPieChart;
class NumberFormatStore;
class Tr;

// The white card of the period's figures: "UZS" over the pie of sales, profit, expenses
// and net profit, or "Ma'lumot topilmadi" when there is nothing to show.
class SummaryCard : public QFrame {
    Q_OBJECT

public:
    // `tr` and `formats` must outlive the card.
    SummaryCard(const Tr& tr, const NumberFormatStore& formats, QWidget* parent = nullptr);

    void setTotals(const Totals& totals);
    // The page's entrance value; the chart grows with it.
    void setEntrance(qreal value);
    bool showsChart() const;
    AnimatedPieChart* chart() const { return m_chart; }

private:
    const Tr& m_tr;
    const NumberFormatStore& m_formats;
    QVBoxLayout* m_body;
    QLabel* m_empty;
    AnimatedPieChart* m_chart = nullptr;
    qreal m_entrance = 1.0;
};

}  // namespace kavsar

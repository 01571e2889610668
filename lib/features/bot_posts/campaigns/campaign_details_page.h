#pragma once

#include "core/page_fwd.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::bot_posts {

struct KpiLine {
    QString title;
    QString caption;
    QString value;

    bool operator==(const KpiLine&) const = default;
};

// A sum of the campaign's currency: two decimals after a point and no grouping, whatever number
// format is chosen, and the code, the som ("UZS") named in the interface language.
QString campaignMoney(double amount, const QString& currency, const Tr& tr);

// The "KPI" lines; none when the budget is 0 and no cost, rate or audience was sent. Money and
// counts are written in the interface language.
QList<KpiLine> campaignKpiLines(const boost::json::object& campaign, const Tr& tr);
QList<KpiLine> campaignConversionLines(const boost::json::object& campaign, const Tr& tr);
QList<KpiLine> campaignRoiLines(const boost::json::object& campaign, const Tr& tr);
// The share of the payback ring: (p + 100) / 200 within 0..1.
double paybackShare(double payback);
// Green from 0, orange above -50, red at -50 and below.
QColor paybackColour(double payback);
// The bar heights: all 0 when none of the three is above 0.
QList<double> profitBarHeights(double budget, double revenue, double profit);
// One row from 821 units of width, one under the other up to 820.
bool chartsSideBySide(int width);

// The economics of one campaign from the record its card holds; it loads nothing.
class CampaignDetailsPage : public QWidget {
    Q_OBJECT

public:
    CampaignDetailsPage(const boost::json::object& campaign, const Tr& tr, QWidget* parent = nullptr);

Q_SIGNALS:
    void backRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeCharts();

    QWidget* m_charts = nullptr;
    QWidget* m_bars = nullptr;
    QWidget* m_side = nullptr;
    bool m_sideBySide = false;
};

}  // namespace kavsar::bot_posts

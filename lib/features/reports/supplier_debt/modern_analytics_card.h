#pragma once

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace kavsar {
class AppNumberFormatter;
}  // namespace kavsar

namespace kavsar::reports {

struct PurchaseAnalyticsResponseDto;

// The share each ring of the totals card shows: the paid and the owed part of the total (0
// without a positive total), and a full ring for a number of purchases above 0.
struct AnalyticsRings {
    double total = 1.0;
    double paid = 0.0;
    double debt = 0.0;
    double count = 0.0;
};
AnalyticsRings analyticsRings(const PurchaseAnalyticsResponseDto& result);

// An amount as the card writes it: the chosen number format, and " so'm" (the unit in the
// interface language).
QString analyticsMoney(const Tr& tr, const AppNumberFormatter& money, double amount);

// One tile of the totals card: a diagonal gradient of its colour, a white ring filled to a
// share around an icon, and a label over a value.
class AnalyticsTile : public QWidget {
    Q_OBJECT

public:
    AnalyticsTile(QColor colour, const QString& icon, double fraction, QWidget* parent = nullptr);
    QColor colour() const { return m_colour; }
    double fraction() const { return m_fraction; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour;
    double m_fraction;
    QLabel* m_icon;
};

// The purchase totals: the whole, the paid part, the debt left and the number of purchases,
// each a tile with a ring. Shows nothing without a result.
class ModernAnalyticsCard : public QWidget {
    Q_OBJECT

public:
    ModernAnalyticsCard(const Tr& tr, const AppNumberFormatter& money,
                        const std::optional<PurchaseAnalyticsResponseDto>& result,
                        QWidget* parent = nullptr);
};

}  // namespace kavsar::reports

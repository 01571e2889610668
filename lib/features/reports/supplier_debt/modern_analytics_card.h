#pragma once

#include <QWidget>

#include <optional>

namespace kavsar {
class Tr;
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

// The purchase totals: the whole, the paid part, the debt left and the number of purchases,
// each a tile with a ring. Shows nothing without a result.
class ModernAnalyticsCard : public QWidget {
public:
    ModernAnalyticsCard(const Tr& tr, const std::optional<PurchaseAnalyticsResponseDto>& result,
                        QWidget* parent = nullptr);
};

}  // namespace kavsar::reports

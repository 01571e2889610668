#include "features/stock_pages/unsold/unsold_figures.h"

#include "core/translation/tr.h"
#include "features/stock_pages/models/stock_values.h"
#include "kit/style/shown_units.h"

#include <algorithm>
#include <cmath>

namespace kavsar::stock_pages {

UnsoldItem UnsoldItem::fromJson(const boost::json::object& item) {
    UnsoldItem read;
    read.name = textAt(item, "name");
    read.amount = numberAt(item, "amount");
    read.buyPrice = numberAt(item, "buyPrice");
    read.sellPrice = numberAt(item, "sellPrice");
    read.lossAmount = numberAt(item, "lossAmount");
    read.currentUnitCost = numberAt(item, "currentUnitCost");
    read.lossMarginPercent = numberAt(item, "lossMarginPercent");
    read.allocatedOutlay = numberAt(item, "allocatedOutlay");
    read.valuePercent = numberAt(item, "valuePercent");
    read.opportunityLoss = numberAt(item, "opportunityLoss");
    const double days = std::trunc(numberAt(item, "daysUnsold"));
    read.daysUnsold = std::abs(days) < 9e15 ? qint64(days) : 0;
    read.measurementName = textAt(item, "measurementName");
    read.lossType = textAt(item, "lossType", QStringLiteral("UNKNOWN"));
    const boost::json::value* loss = item.if_contains("loss");
    read.loss = loss && loss->is_bool() ? loss->get_bool() : true;
    return read;
}

double UnsoldItem::frozenSum() const {
    return amount * buyPrice;
}

double UnsoldItem::costGrowth() const {
    return buyPrice > 0 ? (currentUnitCost - buyPrice) / buyPrice * 100.0 : 0.0;
}

double UnsoldItem::initialMargin() const {
    return sellPrice > 0 ? (sellPrice - buyPrice) / sellPrice * 100.0 : 0.0;
}

double UnsoldItem::marginDrop() const {
    return initialMargin() - lossMarginPercent;
}

double frozenCapital(const QList<UnsoldItem>& items) {
    double sum = 0;
    for (const UnsoldItem& item : items)
        sum += item.frozenSum();
    return sum;
}

QString unsoldMoney(const Tr& tr, double amount) {
    return fixedHalfAway(amount, 0) + u' ' + ShownUnits::som(tr);
}

QString unsoldLossTypeName(const Tr& tr, const QString& lossType) {
    const QString key = QStringLiteral("stock_pages.loss_type.") + lossType;
    const QString name = tr.text(key);
    return name == key ? lossType : name;
}

QString unsoldPercent(double value, const QString& suffix) {
    return fixedHalfAway(value, 1) + suffix;
}

QString unsoldAdvice(const QString& pattern, const UnsoldItem& item, double profitPercent) {
    const QString initial = item.sellPrice > 0 ? shortestDecimal(item.initialMargin()) : QStringLiteral("0");
    // One pass over the pattern: a "%" in a unit name is never read as a place of its own.
    return pattern.arg(shortestDecimal(item.amount), item.measurementName, shortestDecimal(item.frozenSum()),
                       shortestDecimal(item.valuePercent), QString::number(item.daysUnsold),
                       shortestDecimal(item.allocatedOutlay), shortestDecimal(profitPercent),
                       shortestDecimal(item.opportunityLoss), shortestDecimal(item.marginDrop()), initial,
                       shortestDecimal(item.lossMarginPercent), shortestDecimal(item.buyPrice),
                       shortestDecimal(item.currentUnitCost));
}

double dialValue(double profitPercent) {
    return std::clamp(profitPercent, 0.0, 100.0);
}

}  // namespace kavsar::stock_pages

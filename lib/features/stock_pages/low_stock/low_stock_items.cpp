#include "features/stock_pages/low_stock/low_stock_items.h"

#include "features/stock_pages/models/stock_values.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/number_reader.h"

namespace kavsar::stock_pages {

LowStockKey lowStockKey(const boost::json::object& item) {
    return {textAt(item, "barcode"), textAt(item, "branchName")};
}

QString lowStockUnit(const boost::json::object& item) {
    return textAt(item, "measurementName", QStringLiteral("dona"));
}

QString startingQuantity(const boost::json::object& item, int days) {
    return fixedHalfAway(numberAt(item, "recommendedBuyQuantity") * days, 2);
}

const QList<LowStockPeriod>& lowStockPeriods() {
    static const QList<LowStockPeriod> periods{
        {"purchase_recomended.1_day", 1},     {"purchase_recomended.1_week", 7},
        {"purchase_recomended.15_days", 15},  {"purchase_recomended.1_month", 30},
        {"purchase_recomended.3_months", 90}, {"purchase_recomended.6_months", 180},
    };
    return periods;
}

boost::json::array shoppingListLines(const QList<boost::json::object>& items, const PurchaseQuantities& quantities) {
    using toolkit::json::toJsonString;
    boost::json::array lines;
    for (const boost::json::object& item : items) {
        const QString quantity = quantities.value(lowStockKey(item), QStringLiteral("0"));
        const std::optional<double> amount = toolkit::numbers::read(quantity);
        if (!amount)
            throw UnreadableQuantity(quantity);
        if (*amount <= 0)
            continue;
        lines.push_back(boost::json::object{{"name", toJsonString(textAt(item, "name"))},
                                            {"barcode", toJsonString(textAt(item, "barcode"))},
                                            {"quantity", toJsonString(quantity)},
                                            {"unit", toJsonString(lowStockUnit(item))}});
    }
    return lines;
}

}  // namespace kavsar::stock_pages

#pragma once

// The low-stock items as the page keeps them: their key, the purchase quantity each starts
// with, and the lines of the shopping list built from the quantities typed.

#include <QHash>
#include <QList>
#include <QString>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <exception>
#include <optional>

namespace kavsar::stock_pages {

// What a purchase quantity belongs to: a product (by barcode) in one branch. The two texts
// stay apart, so "12" in branch "3A" and "123" in branch "A" are two items.
struct LowStockKey {
    QString barcode;
    QString branchName;
    bool operator==(const LowStockKey&) const = default;
};

inline size_t qHash(const LowStockKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.barcode, key.branchName);
}

using PurchaseQuantities = QHash<LowStockKey, QString>;

LowStockKey lowStockKey(const boost::json::object& item);

// The unit of an item's quantities: "measurementName", "dona" without one.
QString lowStockUnit(const boost::json::object& item);

// "recommendedBuyQuantity" (0 without one) times the period in days, with exactly two
// decimals, halves away from zero: 12 for 7 days is "84.00".
QString startingQuantity(const boost::json::object& item, int days);

// The period choices, in the order offered: translation key and days.
struct LowStockPeriod {
    const char* key;
    int days;
};
const QList<LowStockPeriod>& lowStockPeriods();

// A purchase quantity that does not read as a decimal number.
struct UnreadableQuantity : std::exception {
    explicit UnreadableQuantity(QString typed) : text(std::move(typed)) {}
    const char* what() const noexcept override { return "a purchase quantity is not a number"; }
    QString text;
};

// The shopping-list lines ({"name", "barcode", "quantity", "unit"}) of the items whose
// quantity reads above 0, in list order; the quantity goes as the text typed. Throws
// UnreadableQuantity when a quantity does not read as a decimal number with a
// point (an emptied box, "1,5"), before anything could be sent.
boost::json::array shoppingListLines(const QList<boost::json::object>& items, const PurchaseQuantities& quantities);

// The branch name the shopping list is made for: the selected branch's, "Barcha filiallar"
// for all branches.
inline const QString kAllBranchesName = QStringLiteral("Barcha filiallar");

}  // namespace kavsar::stock_pages

#pragma once

#include <QString>

#include <boost/json.hpp>

namespace kavsar {

// An expense category of purchases, as the purchase editor offers it.
struct PurchaseOutlayCategory {
    QString id;
    QString name;

    // Both keys must hold text: a category without an id or a name fails the whole list.
    static PurchaseOutlayCategory fromJson(const boost::json::value& value);
    bool operator==(const PurchaseOutlayCategory&) const = default;
};

}  // namespace kavsar

#pragma once

// One line of an order to a supplier, the order's body and the rules by which the
// supplier's catalogue and the checkout change the one cart list they share.

#include "core/page_fwd.h"

#include <boost/describe/class.hpp>

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace boost::json {
class object;
}

namespace kavsar::orders {

struct CartItem {
    QString name;
    QString barcode;
    std::optional<QString> productId;           // a line of a good
    std::optional<QString> productTypePriceId;  // a line of a variant
    double salePrice = 0.0;
    qint64 quantity = 0;
    bool subMeasurement = false;
    std::optional<QString> measurementName;

    boost::json::object toJson() const;
    // The same good or variant.
    bool sameLine(const CartItem& other) const {
        return productId == other.productId && productTypePriceId == other.productTypePriceId;
    }
};
// The fields sent as they stand, ahead of the line's total.
BOOST_DESCRIBE_STRUCT(CartItem, (), (productId, productTypePriceId, salePrice, quantity))

// A line reported by a card or a variant: a new line is appended, a known one takes the
// reported quantity, and a quantity of 0 removes it.
void applyCartLine(QList<CartItem>& cart, const CartItem& reported);
// The quantity of a good's line (no variant) or of a variant's line in the cart, 0 when none.
qint64 cartQuantityOfProduct(const QList<CartItem>& cart, const QString& productId);
qint64 cartQuantityOfVariant(const QList<CartItem>& cart, const QString& variantId);

struct SupplierOrder {
    QString userId;
    QString branchId;
    QDateTime deliveryDate;  // local time
    QString description;
};

// The body of POST "partner-waiting/create".
boost::json::object supplierOrderBody(const SupplierOrder& order, const QList<CartItem>& cart);
// Sends the order; true when the server answered 200, false for another answer. Transport
// failures and statuses from 500 up are raised.
QCoro::Task<bool> submitSupplierOrder(ApiClient& client, SupplierOrder order, QList<CartItem> cart);

}  // namespace kavsar::orders

#include "features/orders/checkout/cart_item.h"

#include "core/api_client/api_client.h"
#include "core/api_client/error_model_send.h"
#include "toolkit/json/described.h"
#include "toolkit/numbers/money.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSupplierOrder, "kavsar.distrebution.checkout")

namespace kavsar::orders {

using toolkit::json::put;

boost::json::object CartItem::toJson() const {
    boost::json::object o;
    toolkit::json::putFields(o, *this);
    put(o, "totalPrice", toolkit::numbers::roundMoney(salePrice * static_cast<double>(quantity)));
    put(o, "subMeasurement", subMeasurement);
    put(o, "measurementName", measurementName);
    return o;
}

void applyCartLine(QList<CartItem>& cart, const CartItem& reported) {
    for (qsizetype i = 0; i < cart.size(); ++i) {
        if (!cart[i].sameLine(reported))
            continue;
        if (reported.quantity > 0)
            cart[i] = reported;
        else
            cart.removeAt(i);
        return;
    }
    if (reported.quantity > 0)
        cart.append(reported);
}

qint64 cartQuantityOfProduct(const QList<CartItem>& cart, const QString& productId) {
    for (const CartItem& item : cart) {
        if (item.productId == productId && !item.productTypePriceId)
            return item.quantity;
    }
    return 0;
}

qint64 cartQuantityOfVariant(const QList<CartItem>& cart, const QString& variantId) {
    for (const CartItem& item : cart) {
        if (item.productTypePriceId == variantId && !item.productId)
            return item.quantity;
    }
    return 0;
}

boost::json::object supplierOrderBody(const SupplierOrder& order, const QList<CartItem>& cart) {
    double total = 0.0;
    qint64 quantity = 0;
    boost::json::array lines;
    for (const CartItem& item : cart) {
        total += toolkit::numbers::roundMoney(item.salePrice * static_cast<double>(item.quantity));
        quantity += item.quantity;
        lines.push_back(item.toJson());
    }
    boost::json::object o;
    put(o, "userId", order.userId);
    put(o, "branchId", order.branchId);
    put(o, "deliveryDate", order.deliveryDate.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    put(o, "dollar", QStringLiteral("0"));
    put(o, "gross", QStringLiteral("0"));
    put(o, "description", order.description);
    put(o, "totalSum", toolkit::numbers::roundMoney(total));
    put(o, "quantity", static_cast<double>(quantity));
    o["waitingProductDtoList"] = std::move(lines);
    return o;
}

QCoro::Task<bool> submitSupplierOrder(ApiClient& client, SupplierOrder order, QList<CartItem> cart) {
    const boost::json::object body = supplierOrderBody(order, cart);
    qCInfo(lcSupplierOrder).noquote() << "partner-waiting/create"
                                      << QString::fromStdString(toolkit::json::toText(body));
    HttpRequest request = apiRequest("POST", QStringLiteral("partner-waiting/create"), {}, boost::json::value(body));
    const HttpResponse response = co_await sendInErrorModel(client, std::move(request));
    qCInfo(lcSupplierOrder) << "status" << response.status;
    co_return response.status == 200;
}

}  // namespace kavsar::orders

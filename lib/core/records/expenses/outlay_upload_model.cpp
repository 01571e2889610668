#include "core/records/expenses/outlay_upload_model.h"

#include "core/records/json/copy_with.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

boost::json::object OutlayUploadModel::toJson() const {
    boost::json::object o;
    put(o, "outlayCategoryId", outlayCategoryId);
    put(o, "totalSum", totalSum);
    put(o, "branchId", branchId);
    put(o, "spenderId", spenderId);
    put(o, "paymentMethodId", paymentMethodId);
    put(o, "description", description);
    put(o, "date", date);
    put(o, "dollarOutlay", dollarOutlay);
    put(o, "repaymentDollar", repaymentDollar);
    return o;
}

OutlayUploadModel OutlayUploadModel::copyWith(const Changes& changes) const {
    OutlayUploadModel m = *this;
    takeChange(m.outlayCategoryId, changes.outlayCategoryId);
    takeChange(m.totalSum, changes.totalSum);
    takeChange(m.branchId, changes.branchId);
    takeChange(m.spenderId, changes.spenderId);
    takeChange(m.paymentMethodId, changes.paymentMethodId);
    takeChange(m.description, changes.description);
    takeChange(m.date, changes.date);
    takeChange(m.dollarOutlay, changes.dollarOutlay);
    takeChange(m.repaymentDollar, changes.repaymentDollar);
    return m;
}

boost::json::object OutlayCategoryUploadModel::toJson() const {
    boost::json::object o;
    put(o, "branchId", branchId);
    put(o, "title", title);
    return o;
}

OutlayCategoryUploadModel OutlayCategoryUploadModel::copyWith(const Changes& changes) const {
    OutlayCategoryUploadModel m = *this;
    takeChange(m.branchId, changes.branchId);
    takeChange(m.title, changes.title);
    return m;
}

Product Product::fromJson(const boost::json::value& value) {
    const Reader r(value, "expense item");
    return {r.text("name"), r.decimal("price")};
}

boost::json::object Product::toJson() const {
    boost::json::object o;
    put(o, "name", name);
    put(o, "price", price);
    return o;
}

Product Product::copyWith(const Changes& changes) const {
    Product p = *this;
    takeChange(p.name, changes.name);
    takeChange(p.price, changes.price);
    return p;
}

boost::json::object KitchenUploadModel::toJson() const {
    boost::json::object o;
    put(o, "name", name);
    put(o, "paymentId", paymentId);
    put(o, "branchId", branchId);
    put(o, "dollar", dollar);
    put(o, "status", status);
    put(o, "products", products);
    return o;
}

KitchenUploadModel KitchenUploadModel::copyWith(const Changes& changes) const {
    KitchenUploadModel m = *this;
    takeChange(m.name, changes.name);
    takeChange(m.paymentId, changes.paymentId);
    takeChange(m.branchId, changes.branchId);
    takeChange(m.dollar, changes.dollar);
    takeChange(m.products, changes.products);
    return m;
}

}  // namespace kavsar

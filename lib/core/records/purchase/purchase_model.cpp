#include "core/records/purchase/purchase_model.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

SellerModel SellerModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "seller");
    return {r.text("id"), r.text("username")};
}

boost::json::object SellerModel::toJson() const {
    boost::json::object o;
    put(o, "id", id);
    put(o, "username", username);
    return o;
}

PurchaseModel PurchaseModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "purchase");
    PurchaseModel p;
    p.id = r.text("id");
    p.createdAt = r.integer("createdAt");
    p.supplier = r.record<SupplierModel>("supplier");
    p.seller = r.record<SellerModel>("seller");
    p.purchaseStatus = r.record<PaymentStatusModel>("purchaseStatus");
    p.paymentStatus = r.record<PaymentStatusModel>("paymentStatus");
    p.paymentMethod = r.record<PayMethodModel>("paymentMethod");
    p.branch = r.record<BranchModel>("branch");
    p.date = r.integer("date");
    p.description = r.text("description");
    p.invoice = r.text("invoice");
    p.deliveryPrice = r.decimal("deliveryPrice");
    p.totalSum = r.decimal("totalSum");
    p.paidSum = r.decimal("paidSum");
    p.debtSum = r.decimal("debtSum");
    p.editable = r.boolean("editable");
    return p;
}

boost::json::object PurchaseModel::toJson() const {
    boost::json::object o;
    put(o, "id", id);
    put(o, "createdAt", createdAt);
    put(o, "supplier", supplier);
    put(o, "seller", seller);
    put(o, "purchaseStatus", purchaseStatus);
    put(o, "paymentStatus", paymentStatus);
    put(o, "paymentMethod", paymentMethod);
    put(o, "branch", branch);
    put(o, "date", date);
    put(o, "description", description);
    put(o, "invoice", invoice);
    put(o, "deliveryPrice", deliveryPrice);
    put(o, "totalSum", totalSum);
    put(o, "paidSum", paidSum);
    put(o, "debtSum", debtSum);
    put(o, "editable", editable);
    return o;
}

PurchaseModelPageable PurchaseModelPageable::fromJson(const boost::json::value& value) {
    const Reader r(value, "purchase page");
    PurchaseModelPageable p;
    p.totalItem = r.integer("totalItem");
    p.totalPage = r.integer("totalPage");
    p.list = r.list<PurchaseModel>("list");
    p.currentPage = r.integer("currentPage");
    return p;
}

boost::json::object PurchaseModelPageable::toJson() const {
    boost::json::object o;
    put(o, "totalItem", totalItem);
    put(o, "totalPage", totalPage);
    put(o, "list", list);
    put(o, "currentPage", currentPage);
    return o;
}

}  // namespace kavsar

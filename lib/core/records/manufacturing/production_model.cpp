#include "core/records/manufacturing/production_model.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

ProductionModel ProductionModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "ProductionModel");
    ProductionModel m;
    m.id = r.text("id");
    m.createdAt = r.integer("createdAt");
    m.branch = r.record<BranchModel>("branch");
    m.product = r.optional<ProductInfo>("product");
    m.productTypePrice = r.optional<ProductInfo>("productTypePrice");
    m.date = r.integer("date");
    m.totalQuantity = r.decimal("totalQuantity");
    m.taskPrice = r.decimal("taskPrice");
    m.quantity = r.decimal("quantity");
    m.invalid = r.integer("invalid");
    m.totalPrice = r.decimal("totalPrice");
    m.contentPrice = r.decimal("contentPrice");
    m.cost = r.decimal("cost");
    m.costEachOne = r.boolean("costEachOne");
    m.done = r.boolean("done");
    m.description = r.text("description");
    m.status = r.text("status");
    return m;
}

boost::json::object ProductionModel::toJson() const {
    boost::json::object o;
    o.reserve(17);
    put(o, "id", id);
    put(o, "createdAt", createdAt);
    put(o, "branch", branch);
    put(o, "product", product);
    put(o, "productTypePrice", productTypePrice);
    put(o, "date", date);
    put(o, "totalQuantity", totalQuantity);
    put(o, "taskPrice", taskPrice);
    put(o, "quantity", quantity);
    put(o, "invalid", invalid);
    put(o, "totalPrice", totalPrice);
    put(o, "contentPrice", contentPrice);
    put(o, "cost", cost);
    put(o, "costEachOne", costEachOne);
    put(o, "done", done);
    put(o, "description", description);
    put(o, "status", status);
    return o;
}

ProductionModelPageable ProductionModelPageable::fromJson(const boost::json::value& value) {
    const Reader r(value, "ProductionModelPageable");
    ProductionModelPageable m;
    m.totalItems = r.integer("totalItems");
    m.getAllProduction = r.list<ProductionModel>("getAllProduction");
    m.totalPages = r.integer("totalPages");
    m.currentPage = r.integer("currentPage");
    return m;
}

boost::json::object ProductionModelPageable::toJson() const {
    boost::json::object o;
    o.reserve(4);
    put(o, "totalItems", totalItems);
    put(o, "getAllProduction", getAllProduction);
    put(o, "totalPages", totalPages);
    put(o, "currentPage", currentPage);
    return o;
}

}  // namespace kavsar

#include "core/records/manufacturing/single_production_model_new.h"

#include "core/records/manufacturing/required_fields.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

ProductionModelNew ProductionModelNew::fromJson(const boost::json::value& value) {
    const Reader r(value, "ProductionModelNew");
    ProductionModelNew m;
    m.id = required::text(r, "id");
    m.branch = required::record<BranchModelNew>(r, "branch");
    m.productId = required::text(r, "productId");
    m.productName = required::text(r, "productName");
    m.productBarcode = required::text(r, "productBarcode");
    m.productTypePriceId = r.optional<QString>("productTypePriceId");
    m.date = required::wholeNumber(r, "date");
    m.totalQuantity = required::decimal(r, "totalQuantity");
    m.quantity = required::decimal(r, "quantity");
    m.invalid = required::decimal(r, "invalid");
    m.totalPrice = required::decimal(r, "totalPrice");
    m.contentPrice = required::decimal(r, "contentPrice");
    m.cost = required::decimal(r, "cost");
    m.taskPrice = r.optional<double>("taskPrice");
    m.costEachOne = required::boolean(r, "costEachOne");
    m.done = required::boolean(r, "done");
    m.description = required::text(r, "description");
    m.status = required::text(r, "status");
    return m;
}

boost::json::object ProductionModelNew::toJson() const {
    boost::json::object o;
    o.reserve(18);
    put(o, "id", id);
    put(o, "branch", branch);
    put(o, "productId", productId);
    put(o, "productName", productName);
    put(o, "productBarcode", productBarcode);
    put(o, "productTypePriceId", productTypePriceId);
    put(o, "date", date);
    put(o, "totalQuantity", totalQuantity);
    put(o, "quantity", quantity);
    put(o, "invalid", invalid);
    put(o, "totalPrice", totalPrice);
    put(o, "contentPrice", contentPrice);
    put(o, "cost", cost);
    put(o, "taskPrice", taskPrice);
    put(o, "costEachOne", costEachOne);
    put(o, "done", done);
    put(o, "description", description);
    put(o, "status", status);
    return o;
}

SingleProductionModelNew SingleProductionModelNew::fromJson(const boost::json::value& value) {
    const Reader r(value, "SingleProductionModelNew");
    SingleProductionModelNew m;
    m.production = required::record<ProductionModelNew>(r, "production");
    m.costGetDtoList = r.list<CostGetDto>("costGetDtoList");
    m.contentProductList = r.list<ContentProductModelNew>("contentProductList");
    return m;
}

boost::json::object SingleProductionModelNew::toJson() const {
    boost::json::object o;
    o.reserve(3);
    put(o, "production", production);
    put(o, "costGetDtoList", costGetDtoList);
    put(o, "contentProductList", contentProductList);
    return o;
}

}  // namespace kavsar

#include "core/records/products/product_info.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

ProductInfo ProductInfo::fromJson(const boost::json::value& value) {
    const Reader r(value, "ProductInfo");
    ProductInfo m;
    m.id = r.text("id");
    m.createdAt = r.integer("createdAt");
    m.updateAt = r.integer("updateAt");
    m.name = r.text("name");
    m.salePrice = r.decimal("salePrice");
    m.salePriceDollar = r.decimal("salePriceDollar");
    m.dueDate = r.decimal("dueDate");
    m.active = r.boolean("active");
    m.profitPercent = r.decimal("profitPercent");
    m.tax = r.decimal("tax");
    m.buyPrice = r.decimal("buyPrice");
    m.grossPrice = r.decimal("grossPrice");
    m.grossPriceDollar = r.decimal("grossPriceDollar");
    m.grossPriceMyControl = r.decimal("grossPriceMyControl");
    m.buyPriceDollar = r.decimal("buyPriceDollar");
    m.buyDollar = r.boolean("buyDollar");
    m.saleDollar = r.boolean("saleDollar");
    m.kpiPercent = r.boolean("kpiPercent");
    m.kpi = r.decimal("kpi");
    m.expireDate = r.decimal("expireDate");
    m.barcode = r.text("barcode");
    m.minQuantity = r.decimal("minQuantity");
    m.type = r.text("type");
    m.brand = r.optional<BrandModel>("brand");
    m.category = r.optional<CategoryModel>("category");
    m.measurementName = r.optional<QString>("measurementName");
    m.photo = r.optional<ImageModel>("photo");
    m.webCategoryId = r.text("webCategoryId");
    m.webSubCategoryId = r.text("webSubCategoryId");
    m.branch = r.list<BranchModel>("branch");
    m.warehouseCount = r.decimal("warehouseCount");
    m.quantity = r.decimal("quantity");
    return m;
}

boost::json::object ProductInfo::toJson() const {
    boost::json::object o;
    o.reserve(32);
    put(o, "id", id);
    put(o, "createdAt", createdAt);
    put(o, "updateAt", updateAt);
    put(o, "name", name);
    put(o, "salePrice", salePrice);
    put(o, "salePriceDollar", salePriceDollar);
    put(o, "dueDate", dueDate);
    put(o, "active", active);
    put(o, "profitPercent", profitPercent);
    put(o, "tax", tax);
    put(o, "buyPrice", buyPrice);
    put(o, "grossPrice", grossPrice);
    put(o, "grossPriceDollar", grossPriceDollar);
    put(o, "grossPriceMyControl", grossPriceMyControl);
    put(o, "buyPriceDollar", buyPriceDollar);
    put(o, "buyDollar", buyDollar);
    put(o, "saleDollar", saleDollar);
    put(o, "kpiPercent", kpiPercent);
    put(o, "kpi", kpi);
    put(o, "expireDate", expireDate);
    put(o, "barcode", barcode);
    put(o, "minQuantity", minQuantity);
    put(o, "type", type);
    put(o, "brand", brand);
    put(o, "category", category);
    put(o, "measurement", measurementName);
    put(o, "photo", photo);
    put(o, "branch", branch);
    put(o, "warehouseCount", warehouseCount);
    put(o, "quantity", quantity);
    put(o, "webCategoryId", webCategoryId);
    put(o, "webSubCategoryId", webSubCategoryId);
    return o;
}

}  // namespace kavsar

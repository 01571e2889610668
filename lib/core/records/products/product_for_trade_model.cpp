#include "core/records/products/product_for_trade_model.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

ProductForTradeModel ProductForTradeModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "ProductForTradeModel");
    ProductForTradeModel m;
    m.productId = r.text("productId");
    m.productTypePriceId = r.text("productTypePriceId");
    m.type = r.text("type");
    m.name = r.text("name");
    m.barcode = r.text("barcode");
    m.buyPrice = r.decimal("buyPrice");
    m.salePrice = r.decimal("salePrice");
    m.buyPriceDollar = r.decimal("buyPriceDollar");
    m.buyDollar = r.boolean("buyDollar");
    m.salePriceDollar = r.decimal("salePriceDollar");
    m.saleDollar = r.boolean("saleDollar");
    m.grossPrice = r.decimal("grossPrice");
    m.grossPriceDollar = r.decimal("grossPriceDollar");
    m.amount = r.decimal("amount");
    m.profitPercent = r.decimal("profitPercent");
    m.measurementName = r.text("measurementName");
    m.minQuantity = r.decimal("minQuantity");
    m.photoId = r.text("photoId");
    m.categoryId = r.text("categoryId");
    return m;
}

boost::json::object ProductForTradeModel::toJson() const {
    boost::json::object o;
    o.reserve(19);
    put(o, "productId", productId);
    put(o, "productTypePriceId", productTypePriceId);
    put(o, "type", type);
    put(o, "name", name);
    put(o, "barcode", barcode);
    put(o, "buyPrice", buyPrice);
    put(o, "salePrice", salePrice);
    put(o, "buyPriceDollar", buyPriceDollar);
    put(o, "buyDollar", buyDollar);
    put(o, "salePriceDollar", salePriceDollar);
    put(o, "saleDollar", saleDollar);
    put(o, "grossPrice", grossPrice);
    put(o, "grossPriceDollar", grossPriceDollar);
    put(o, "amount", amount);
    put(o, "profitPercent", profitPercent);
    put(o, "measurementName", measurementName);
    put(o, "minQuantity", minQuantity);
    put(o, "photoId", photoId);
    put(o, "categoryId", categoryId);
    return o;
}

}  // namespace kavsar

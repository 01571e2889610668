#include "core/records/purchase/purchase_view_model.h"

namespace kavsar {

using toolkit::json::JsonTypeError;
using toolkit::json::put;
using toolkit::json::Reader;

PurchaseProductGetDtoList PurchaseProductGetDtoList::fromJson(const boost::json::value& value) {
    const Reader r(value, "purchase line");
    PurchaseProductGetDtoList l;
    l.productId = r.optional<QString>("productId");
    l.productTypePriceId = r.optional<QString>("productTypePriceId");
    l.name = r.text("name");
    l.measurement = r.text("measurement");
    l.quantity = r.decimal("quantity");
    l.buyPrice = r.decimal("buyPrice");
    l.salePrice = r.decimal("salePrice");
    l.totalSum = r.decimal("totalSum");
    l.soldQuantity = r.decimal("soldQuantity");
    l.profit = r.decimal("profit");
    l.buyPriceDollar = r.decimal("buyPriceDollar");
    l.salePriceDollar = r.decimal("salePriceDollar");
    l.buyPriceDollarCheck = r.boolean("buyPriceDollarCheck");
    l.salePriceDollarCheck = r.boolean("salePriceDollarCheck");
    return l;
}

boost::json::object PurchaseProductGetDtoList::toJson() const {
    boost::json::object o;
    put(o, "productId", productId);
    put(o, "productTypePriceId", productTypePriceId);
    put(o, "name", name);
    put(o, "measurement", measurement);
    put(o, "quantity", quantity);
    put(o, "buyPrice", buyPrice);
    put(o, "salePrice", salePrice);
    put(o, "totalSum", totalSum);
    put(o, "soldQuantity", soldQuantity);
    put(o, "profit", profit);
    put(o, "buyPriceDollar", buyPriceDollar);
    put(o, "salePriceDollar", salePriceDollar);
    put(o, "buyPriceDollarCheck", buyPriceDollarCheck);
    put(o, "salePriceDollarCheck", salePriceDollarCheck);
    return o;
}

PurchaseViewModel PurchaseViewModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "purchase view");
    for (const std::string_view key : {std::string_view("purchase"), std::string_view("purchaseProductGetDtoList")}) {
        if (!r.has(key))
            throw JsonTypeError(std::string(key), "required value", r.object().contains(key) ? "null" : "nothing");
    }
    PurchaseViewModel m;
    m.purchase = r.record<PurchaseModel>("purchase");
    m.purchaseProductGetDtoList = r.list<PurchaseProductGetDtoList>("purchaseProductGetDtoList");
    return m;
}

boost::json::object PurchaseViewModel::toJson() const {
    boost::json::object o;
    put(o, "purchase", purchase);
    put(o, "purchaseProductGetDtoList", purchaseProductGetDtoList);
    return o;
}

}  // namespace kavsar

#include "core/records/purchase/single_purchase_model.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

PurchaseProductList PurchaseProductList::fromJson(const boost::json::value& value) {
    const Reader r(value, "purchase line");
    PurchaseProductList l;
    l.id = r.text("id");
    l.createdAt = r.integer("createdAt");
    l.purchase = r.record<PurchaseModel>("purchase");
    l.product = r.optional<ProductInfo>("product");
    l.productTypePrice = r.optional<ProductInfo>("productTypePrice");
    l.purchasedQuantity = r.decimal("purchasedQuantity");
    l.buyPrice = r.decimal("buyPrice");
    l.salePrice = r.decimal("salePrice");
    l.totalSum = r.decimal("totalSum");
    l.buyPriceDollar = r.decimal("buyPriceDollar");
    l.salePriceDollar = r.decimal("salePriceDollar");
    l.buyPriceDollarCheck = r.boolean("buyPriceDollarCheck");
    l.salePriceDollarCheck = r.boolean("salePriceDollarCheck");
    return l;
}

boost::json::object PurchaseProductList::toJson() const {
    boost::json::object o;
    put(o, "id", id);
    put(o, "createdAt", createdAt);
    put(o, "purchase", purchase);
    put(o, "product", product);
    put(o, "productTypePrice", productTypePrice);
    put(o, "purchasedQuantity", purchasedQuantity);
    put(o, "buyPrice", buyPrice);
    put(o, "salePrice", salePrice);
    put(o, "totalSum", totalSum);
    return o;
}

SinglePurchaseModel SinglePurchaseModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "purchase");
    SinglePurchaseModel m;
    m.purchase = r.record<PurchaseModel>("purchase");
    m.purchaseProductList = r.list<PurchaseProductList>("purchaseProductList");
    return m;
}

boost::json::object SinglePurchaseModel::toJson() const {
    boost::json::object o;
    put(o, "purchase", purchase);
    put(o, "purchaseProductList", purchaseProductList);
    return o;
}

PurchaseUploadModel SinglePurchaseModel::covertToUpload() const {
    PurchaseUploadModel upload;
    upload.purchaseProductsDto.reserve(purchaseProductList.size());
    for (const PurchaseProductList& line : purchaseProductList) {
        const std::optional<ProductInfo>& source = line.product ? line.product : line.productTypePrice;
        PurchaseProductsDto d;
        d.buyPrice = line.buyPriceDollarCheck ? line.buyPriceDollar : line.buyPrice;
        d.buyPriceDollar = line.buyPriceDollar;
        d.salePriceDollar = line.salePriceDollar;
        d.salePrice = line.salePriceDollarCheck ? line.salePriceDollar : line.salePrice;
        d.productId = line.product ? line.product->id : QString();
        d.productTypePriceId = line.productTypePrice ? line.productTypePrice->id : QString();
        d.purchaseProductId = line.id;
        d.purchasedQuantity = line.purchasedQuantity;
        d.totalSum = line.totalSum;
        d.productName = source ? source->name : QStringLiteral("Noma’lum mahsulot");
        d.measurementName = source ? source->measurementName.value_or(QString()) : QString();
        d.isBuyPriceDollar = line.buyPriceDollarCheck;
        d.isSalePriceDollar = line.salePriceDollarCheck;
        d.barcode = source ? source->barcode : QString();
        d.amount = source ? source->quantity : 0.0;
        upload.purchaseProductsDto.push_back(d);
    }
    return upload;
}

}  // namespace kavsar

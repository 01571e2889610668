#include "core/records/purchase/single_purchase_model.h"

#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::Reader;
using toolkit::json::readFields;
using toolkit::json::writeDescribed;

PurchaseProductList PurchaseProductList::fromJson(const boost::json::value& value) {
    const Reader r(value, "purchase line");
    PurchaseProductList l;
    readFields(r, l);
    l.buyPriceDollar = r.decimal("buyPriceDollar");
    l.salePriceDollar = r.decimal("salePriceDollar");
    l.buyPriceDollarCheck = r.boolean("buyPriceDollarCheck");
    l.salePriceDollarCheck = r.boolean("salePriceDollarCheck");
    return l;
}

boost::json::object PurchaseProductList::toJson() const {
    return writeDescribed(*this);
}

TOOLKIT_JSON_DESCRIBED_RECORD(SinglePurchaseModel, "purchase")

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

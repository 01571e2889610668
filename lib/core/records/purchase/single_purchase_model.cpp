#include "core/records/purchase/single_purchase_model.h"

#include "core/records/json/fields_except.h"

namespace kavsar {

using toolkit::json::readDescribed;

PurchaseProductList PurchaseProductList::fromJson(const boost::json::value& value) {
    return readDescribed<PurchaseProductList>(value, "purchase line");
}

// The dollar prices and their flags are read, not written back.
boost::json::object PurchaseProductList::toJson() const {
    return writeDescribedExcept(*this,
                                {"buyPriceDollar", "salePriceDollar", "buyPriceDollarCheck", "salePriceDollarCheck"});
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

#include "core/records/purchase/purchase_upload_model.h"

#include "core/records/json/copy_with.h"
#include "core/records/json/json_converters.h"
#include "toolkit/json/described.h"
#include "toolkit/json/required_value.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;
using toolkit::json::readFields;
using toolkit::json::requiredEntry;

namespace {

// A number, or a number written as text; anything else gives 0 and never fails.
double decimalOrZero(const boost::json::value& value) {
    if (value.is_number())
        return value.to_number<double>();
    if (const boost::json::string* text = value.if_string())
        return parseDecimalText(toolkit::json::toQString(*text)).value_or(0.0);
    return 0.0;
}

double decimalOrZero(const Reader& r, std::string_view key) {
    const boost::json::value* value = r.find(key);
    return value ? decimalOrZero(*value) : 0.0;
}

}  // namespace

PurchaseProductsDto PurchaseProductsDto::fromJson(const boost::json::value& value) {
    const Reader r(value, "purchase line");
    PurchaseProductsDto d;
    readFields(r, d);
    d.buyPrice = decimalOrZero(r, "buyPrice");
    d.buyPriceDollar = decimalOrZero(r, "buyPriceDollar");
    d.salePriceDollar = decimalOrZero(r, "salePriceDollar");
    d.salePrice = decimalOrZero(r, "salePrice");
    if (const boost::json::value* basePrice = r.find("basePrice"))
        d.basePrice = decimalOrZero(*basePrice);
    d.delete_ = r.boolean("delete");
    d.purchasedQuantity = decimalOrZero(r, "purchasedQuantity");
    d.totalSum = decimalOrZero(r, "totalSum");
    d.outlayAmount = decimalOrZero(r, "outlayAmount");
    d.expirationDate = readDateTime(r, "expirationDate");
    d.amount = decimalOrZero(r, "amount");
    return d;
}

boost::json::object PurchaseProductsDto::toJson() const {
    const bool namesVariant = productTypePriceId && !productTypePriceId->isEmpty();
    boost::json::object o;
    put(o, "buyPrice", buyPrice);
    put(o, "buyPriceDollar", buyPriceDollar);
    put(o, "salePriceDollar", salePriceDollar);
    put(o, "salePrice", salePrice);
    put(o, "basePrice", basePrice);
    put(o, "delete", delete_);
    put(o, "productId", namesVariant ? boost::json::value(nullptr) : toolkit::json::toValue(productId));
    put(o, "productTypePriceId", productTypePriceId);
    put(o, "purchaseProductId", purchaseProductId);
    put(o, "purchasedQuantity", purchasedQuantity);
    put(o, "totalSum", totalSum);
    put(o, "outlayAmount", outlayAmount);
    put(o, "expirationDate",
        expirationDate ? boost::json::value(expirationDate->toMSecsSinceEpoch()) : boost::json::value(nullptr));
    put(o, "isBuyPriceDollar", isBuyPriceDollar);
    put(o, "isSalePriceDollar", isSalePriceDollar);
    put(o, "productName", productName);
    put(o, "barcode", barcode);
    put(o, "measurementName", measurementName);
    put(o, "amount", amount);
    return o;
}

PurchaseProductsDto PurchaseProductsDto::copyWith(const Changes& changes) const {
    PurchaseProductsDto d = *this;
    takeChange(d.buyPrice, changes.buyPrice);
    takeChange(d.buyPriceDollar, changes.buyPriceDollar);
    takeChange(d.salePriceDollar, changes.salePriceDollar);
    takeChange(d.salePrice, changes.salePrice);
    takeChange(d.basePrice, changes.basePrice);
    takeChange(d.delete_, changes.delete_);
    takeChange(d.productId, changes.productId);
    takeChange(d.productTypePriceId, changes.productTypePriceId);
    takeChange(d.purchaseProductId, changes.purchaseProductId);
    takeChange(d.purchasedQuantity, changes.purchasedQuantity);
    takeChange(d.totalSum, changes.totalSum);
    takeChange(d.outlayAmount, changes.outlayAmount);
    takeChange(d.expirationDate, changes.expirationDate);
    takeChange(d.isBuyPriceDollar, changes.isBuyPriceDollar);
    takeChange(d.isSalePriceDollar, changes.isSalePriceDollar);
    takeChange(d.productName, changes.productName);
    takeChange(d.barcode, changes.barcode);
    takeChange(d.measurementName, changes.measurementName);
    takeChange(d.amount, changes.amount);
    return d;
}

PurchaseOutlayDto PurchaseOutlayDto::fromJson(const boost::json::value& value) {
    const Reader r(value, "purchase cost");
    PurchaseOutlayDto d;
    d.businessId = requiredEntry<QString>(r, "businessId");
    d.categoryId = requiredEntry<QString>(r, "categoryId");
    d.categoryName = requiredEntry<QString>(r, "categoryName");
    d.id = requiredEntry<QString>(r, "id");
    d.purchaseId = requiredEntry<QString>(r, "purchaseId");
    d.totalPrice = requiredEntry<double>(r, "totalPrice");
    d.isDollar = requiredEntry<bool>(r, "isDollar");
    d.payMethodId = r.optional<QString>("payMethodId");
    return d;
}

boost::json::object PurchaseOutlayDto::toJson() const {
    return toolkit::json::writeDescribed(*this);
}

PurchaseOutlayDto PurchaseOutlayDto::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
}

TOOLKIT_JSON_DESCRIBED_RECORD(PaymentPurchaseDto, "purchase payment")

PaymentPurchaseDto PaymentPurchaseDto::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
}

PurchaseUploadModel PurchaseUploadModel::fromJson(const boost::json::value& value) {
    return toolkit::json::readDescribed<PurchaseUploadModel>(value, "purchase");
}

boost::json::object PurchaseUploadModel::toJson() const {
    boost::json::object o = toolkit::json::writeDescribed(*this);
    // The server takes the purchase's pay method from its first payment.
    put(o, "paymentMethodId",
        paymentPurchaseDtoList.isEmpty() ? QString() : paymentPurchaseDtoList.front().paymentMethodId);
    return o;
}

PurchaseUploadModel PurchaseUploadModel::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
}

}  // namespace kavsar

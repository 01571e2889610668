#include "core/records/purchase/purchase_upload_model.h"

#include "core/records/json/copy_with.h"
#include "core/records/json/fields_except.h"
#include "core/records/json/json_converters.h"
#include "toolkit/json/required_value.h"

#include <type_traits>

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;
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
    forFields(d, [&]<typename Field>(std::string_view key, Field& field) {
        if constexpr (std::is_same_v<Field, double>) {
            field = decimalOrZero(r, key);
        } else if constexpr (std::is_same_v<Field, std::optional<double>>) {
            if (const boost::json::value* found = r.find(key))
                field = decimalOrZero(*found);
        } else if constexpr (std::is_same_v<Field, std::optional<QDateTime>>) {
            field = readDateTime(r, key);
        } else {
            toolkit::json::readField(r, key, field);
        }
    });
    return d;
}

boost::json::object PurchaseProductsDto::toJson() const {
    boost::json::object o;
    forFields(*this, [&]<typename Field>(std::string_view key, const Field& field) {
        if constexpr (std::is_same_v<Field, std::optional<QDateTime>>)
            put(o, key, field ? boost::json::value(field->toMSecsSinceEpoch()) : boost::json::value(nullptr));
        else
            put(o, key, field);
    });
    if (productTypePriceId && !productTypePriceId->isEmpty())
        put(o, "productId", boost::json::value(nullptr));
    return o;
}

PurchaseProductsDto PurchaseProductsDto::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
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

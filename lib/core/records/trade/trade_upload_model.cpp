#include "core/records/trade/trade_upload_model.h"

#include "core/records/json/copy_with.h"

namespace kavsar {

using toolkit::json::put;

boost::json::object ProductTraderDto::toJson() const {
    boost::json::object o;
    put(o, "tradeProductId", tradeProductId);
    put(o, "delete", delete_);
    put(o, "name", name);
    put(o, "productId", productId);
    put(o, "productTypePriceId", productTypePriceId);
    put(o, "barcode", barcode);
    put(o, "subMeasurement", subMeasurement);
    put(o, "selectMeasurement", selectMeasurement);
    put(o, "subMeasurementValue", subMeasurementValue);
    put(o, "salePrice", salePrice);
    put(o, "salePriceDollar", salePriceDollar);
    put(o, "totalSalePrice", totalSalePrice);
    put(o, "tradedQuantity", tradedQuantity);
    put(o, "type", type);
    put(o, "amount", amount);
    put(o, "backing", backing);
    put(o, "buyPrice", buyPrice);
    put(o, "buyPriceDollar", buyPriceDollar);
    put(o, "selectedQuantity", selectedQuantity);
    put(o, "grossPrice", grossPrice);
    put(o, "grossPriceDollar", grossPriceDollar);
    return o;
}

ProductTraderDto ProductTraderDto::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
}

boost::json::object TradeUploadModel::toJson() const {
    boost::json::object o;
    put(o, "firstPaymentIsDollar", firstPaymentIsDollar);
    put(o, "backing", backing);
    put(o, "customerId", customerId);
    put(o, "userId", userId);
    put(o, "dollar", dollar);
    put(o, "gross", gross);
    put(o, "productTraderDto", productTraderDto);
    put(o, "payDate", payDate);
    put(o, "branchId", branchId);
    put(o, "paymentDtoList", paymentDtoList);
    put(o, "paidSumDollar", paidSumDollar);
    put(o, "differentPayment", differentPayment);
    put(o, "paidSum", paidSum);
    put(o, "totalSum", totalSum);
    put(o, "paymentStatusId", paymentStatusId);
    put(o, "dollarTrade", dollarTrade);
    put(o, "dollarPrice", dollarPrice);
    put(o, "debdSum", debdSum);
    put(o, "isSuccess", isSuccess);
    put(o, "tradeDescription", tradeDescription);
    put(o, "invoice", invoice);
    put(o, "discountPercent", discountPercent);
    // The server expects this object on every sale; it carries nothing of the sale.
    boost::json::object debtCanculs;
    put(debtCanculs, "tradeId", QString());
    put(debtCanculs, "dollarPrice", 0.0);
    put(debtCanculs, "debtPrice", 0.0);
    put(o, "debtCanculs", debtCanculs);
    return o;
}

TradeUploadModel TradeUploadModel::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
}

}  // namespace kavsar

#pragma once

#include "core/records/json/record_fields.h"
#include "core/records/payment/payment_upload_model.h"
#include "core/records/products/product_info.h"
#include "core/records/trade/trade_model.h"
#include "core/records/trade/trade_upload_model.h"
#include "toolkit/json/json.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace kavsar {

// The value of a product variant; it may name the variant type it belongs to, a value of
// the same shape.
struct ProductTypeValue {
    QString id;
    QString type;
    std::shared_ptr<const ProductTypeValue> productType;  // none when missing or null

    static ProductTypeValue fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductTypeValue& other) const;
};

#define KAVSAR_PRODUCT_TYPE_PRICE_FIELDS(FIELD)                          \
    FIELD(QString, id, {})                                               \
    FIELD(QString, name, {})                                             \
    FIELD(ProductInfo, product, {}) /* the empty product when missing */ \
    FIELD(ProductTypeValue, productTypeValue, {})                        \
    FIELD(QString, barcode, {})                                          \
    FIELD(double, buyPrice, 0.0)                                         \
    FIELD(double, salePrice, 0.0)                                        \
    FIELD(double, buyPriceDollar, 0.0)                                   \
    FIELD(double, salePriceDollar, 0.0)                                  \
    FIELD(double, grossPrice, 0.0)                                       \
    FIELD(double, grossPriceDollar, 0.0)                                 \
    FIELD(double, profitPercent, 0.0)                                    \
    FIELD(bool, active, false)                                           \
    FIELD(double, warehouseCount, 0.0)

// The price variant a sale line refers to.
struct ProductTypePrice {
    KAVSAR_PRODUCT_TYPE_PRICE_FIELDS(KAVSAR_RECORD_MEMBER)

    static ProductTypePrice fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductTypePrice&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(ProductTypePrice, (), KAVSAR_PRODUCT_TYPE_PRICE_FIELDS)

#define KAVSAR_TRADE_PRODUCT_LIST_FIELDS(FIELD)                                                 \
    FIELD(QString, id, {})                                                                      \
    FIELD(std::optional<ProductInfo>, product, {})                                              \
    FIELD(std::optional<ProductTypePrice>, productTypePrice, {})                                \
    FIELD(QString, type, {})                                                                    \
    FIELD(double, tradedQuantity, 0.0)                                                          \
    FIELD(double, totalSalePrice, 0.0)                                                          \
    FIELD(double, totalSalePriceDollar, 0.0)                                                    \
    FIELD(double, remainQuantity, 0.0)                                                          \
    FIELD(double, profit, 0.0, Kept, Unlisted) /* 0 when the server sends a non-numeric text */ \
    FIELD(std::optional<QString>, photoId, {}, Kept, Unlisted)

// One line of a stored sale: a product without variants carries `product`, a variant
// `productTypePrice`.
struct TradeProductList {
    KAVSAR_TRADE_PRODUCT_LIST_FIELDS(KAVSAR_RECORD_MEMBER)

    static TradeProductList fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const TradeProductList&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(TradeProductList, (), KAVSAR_TRADE_PRODUCT_LIST_FIELDS)

#define KAVSAR_TRADE_INFO_MODEL_FIELDS(FIELD)            \
    FIELD(TradeContent, trade, {})                       \
    FIELD(QList<TradeProductList>, tradeProductList, {}) \
    FIELD(QList<PaymentUploadModel>, paymentDtoList, {})

// One stored sale with its lines and payments, and its conversion back into a sale to send.
struct TradeInfoModel {
    KAVSAR_TRADE_INFO_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    static TradeInfoModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const TradeInfoModel&) const = default;

    // The lines as upload lines; the type is "single" without a variant, else "many".
    // Throws std::runtime_error for a line with neither product nor variant.
    QList<ProductTraderDto> getProductTraderDto() const;

    // The whole sale as a sale to send; the lines' type is "many" without a product, else
    // "single". Throws std::runtime_error for a line with neither product nor variant.
    TradeUploadModel getTradeUploadModel() const;

    // The stored payments; without any, one payment made of the header's sums and pay method
    // (none when the pay method has no id).
    QList<PaymentUploadModel> getPaymentUploadModels() const;
};
KAVSAR_DESCRIBE_FIELDS(TradeInfoModel, (), KAVSAR_TRADE_INFO_MODEL_FIELDS)

}  // namespace kavsar

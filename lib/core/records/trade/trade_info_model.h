#pragma once

#include "core/records/payment/payment_upload_model.h"
#include "core/records/products/product_info.h"
#include "core/records/trade/trade_model.h"
#include "core/records/trade/trade_upload_model.h"
#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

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

// The price variant a sale line refers to.
struct ProductTypePrice {
    QString id;
    QString name;
    ProductInfo product;  // the empty product when missing
    ProductTypeValue productTypeValue;
    QString barcode;
    double buyPrice = 0.0;
    double salePrice = 0.0;
    double buyPriceDollar = 0.0;
    double salePriceDollar = 0.0;
    double grossPrice = 0.0;
    double grossPriceDollar = 0.0;
    double profitPercent = 0.0;
    bool active = false;
    double warehouseCount = 0.0;

    static ProductTypePrice fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductTypePrice&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductTypePrice, (),
                      (id, name, product, productTypeValue, barcode, buyPrice, salePrice, buyPriceDollar,
                       salePriceDollar, grossPrice, grossPriceDollar, profitPercent, active, warehouseCount))

// One line of a stored sale: a product without variants carries `product`, a variant
// `productTypePrice`.
struct TradeProductList {
    QString id;
    std::optional<ProductInfo> product;
    std::optional<ProductTypePrice> productTypePrice;
    QString type;
    double tradedQuantity = 0.0;
    double totalSalePrice = 0.0;
    double totalSalePriceDollar = 0.0;
    double remainQuantity = 0.0;
    double profit = 0.0;  // 0 when the server sends a non-numeric text
    std::optional<QString> photoId;

    static TradeProductList fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const TradeProductList&) const = default;
};
BOOST_DESCRIBE_STRUCT(TradeProductList, (),
                      (id, product, productTypePrice, type, tradedQuantity, totalSalePrice, totalSalePriceDollar,
                       remainQuantity))

// One stored sale with its lines and payments, and its conversion back into a sale to send.
struct TradeInfoModel {
    TradeContent trade;
    QList<TradeProductList> tradeProductList;
    QList<PaymentUploadModel> paymentDtoList;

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
BOOST_DESCRIBE_STRUCT(TradeInfoModel, (), (trade, tradeProductList, paymentDtoList))

}  // namespace kavsar

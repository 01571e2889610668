#pragma once

#include "core/records/json/record_fields.h"
#include "core/records/payment/payment_upload_model.h"
#include "toolkit/json/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

#define KAVSAR_PRODUCT_TRADER_DTO_FIELDS(FIELD)                                                          \
    FIELD(QString, tradeProductId, {}, Given) /* empty for a new line */                                 \
    FIELD(QString, name, {}, Given)                                                                      \
    FIELD(QString, productId, {}, Given)                                                                 \
    FIELD(QString, productTypePriceId, {}, Given) /* empty for a product without variants */             \
    FIELD(QString, barcode, {}, Given)                                                                   \
    FIELD(bool, subMeasurement, false, Given)                                                            \
    FIELD(QString, selectMeasurement, {}, Given)                                                         \
    FIELD(qint64, subMeasurementValue, 0, Given)                                                         \
    FIELD(double, salePrice, 0.0, Given)                                                                 \
    FIELD(double, salePriceDollar, 0.0, Given)                                                           \
    FIELD(double, totalSalePrice, 0.0, Given) /* kept by whoever builds the line; never computed here */ \
    FIELD(double, tradedQuantity, 0.0, Given)                                                            \
    FIELD(QString, type, {}, Given)                                                                      \
    FIELD(double, amount, 0.0, Given)                                                                    \
    FIELD(double, buyPrice, 0.0, Given)                                                                  \
    FIELD(double, buyPriceDollar, 0.0, Given)                                                            \
    FIELD(double, grossPrice, 0.0, Given)                                                                \
    FIELD(double, grossPriceDollar, 0.0, Given)

// One line of a sale to send. "delete", "backing" and "selectedQuantity" are fixed on the
// wire (false, 0.0, 1.0) and cannot be set.
struct ProductTraderDto {
    static constexpr bool delete_ = false;
    static constexpr double backing = 0.0;
    static constexpr double selectedQuantity = 1.0;

    KAVSAR_PRODUCT_TRADER_DTO_FIELDS(KAVSAR_RECORD_MEMBER)

    struct Changes {
        KAVSAR_PRODUCT_TRADER_DTO_FIELDS(KAVSAR_RECORD_CHANGE)
    };

    boost::json::object toJson() const;
    ProductTraderDto copyWith(const Changes& changes) const;
    bool operator==(const ProductTraderDto&) const = default;
};
// The fields a line is copied by; the wire keeps its own order, written by hand.
KAVSAR_DESCRIBE_RECORD(ProductTraderDto, (), KAVSAR_PRODUCT_TRADER_DTO_FIELDS)

#define KAVSAR_TRADE_UPLOAD_MODEL_FIELDS(FIELD)                                   \
    FIELD(bool, backing, false, Given)    /* the body replaces a stored sale */   \
    FIELD(QString, customerId, {}, Given) /* empty for a sale without customer */ \
    FIELD(QString, userId, {}, Given)                                             \
    FIELD(QString, dollar, QStringLiteral("SOM"), Given)                          \
    FIELD(QString, gross, QStringLiteral("DONA"), Given)                          \
    FIELD(QList<ProductTraderDto>, productTraderDto, {}, Given)                   \
    FIELD(QString, payDate, {}, Given)                                            \
    FIELD(QString, branchId, {}, Given)                                           \
    FIELD(QList<PaymentUploadModel>, paymentDtoList, {}, Given)                   \
    FIELD(double, paidSumDollar, 0.0, Given)                                      \
    FIELD(double, paidSum, 0.0, Given)                                            \
    FIELD(double, totalSum, 0.0, Given)                                           \
    FIELD(QString, paymentStatusId, {}, Given)                                    \
    FIELD(bool, dollarTrade, false, Given)                                        \
    FIELD(QString, dollarPrice, {}, Given)                                        \
    FIELD(double, debdSum, 0.0, Given)                                            \
    FIELD(bool, isSuccess, false, Given)                                          \
    FIELD(QString, tradeDescription, {}, Given)                                   \
    FIELD(QString, invoice, {}, Given)                                            \
    FIELD(double, discountPercent, 0.0, Given)                                    \
    FIELD(double, debtSum, 0.0, Given)

// A sale to send: the body of a new sale and of an edited one. "firstPaymentIsDollar" and
// "differentPayment" are always sent as false; `debtSum` stays with the point of sale and is
// not sent (the server's "debdSum" is a field of its own).
struct TradeUploadModel {
    static constexpr bool firstPaymentIsDollar = false;
    static constexpr bool differentPayment = false;

    KAVSAR_TRADE_UPLOAD_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    struct Changes {
        KAVSAR_TRADE_UPLOAD_MODEL_FIELDS(KAVSAR_RECORD_CHANGE)
    };

    boost::json::object toJson() const;
    TradeUploadModel copyWith(const Changes& changes) const;
    bool operator==(const TradeUploadModel&) const = default;
};
// The fields a sale is copied by; the wire keeps its own order, written by hand.
KAVSAR_DESCRIBE_RECORD(TradeUploadModel, (), KAVSAR_TRADE_UPLOAD_MODEL_FIELDS)

}  // namespace kavsar

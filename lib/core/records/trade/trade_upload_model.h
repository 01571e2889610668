#pragma once

#include "core/records/payment/payment_upload_model.h"
#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

// One line of a sale to send. "delete", "backing" and "selectedQuantity" are fixed on the
// wire (false, 0.0, 1.0) and cannot be set.
struct ProductTraderDto {
    static constexpr bool delete_ = false;
    static constexpr double backing = 0.0;
    static constexpr double selectedQuantity = 1.0;

    QString tradeProductId;  // empty for a new line
    QString name;
    QString productId;
    QString productTypePriceId;  // empty for a product without variants
    QString barcode;
    bool subMeasurement = false;
    QString selectMeasurement;
    qint64 subMeasurementValue = 0;
    double salePrice = 0.0;
    double salePriceDollar = 0.0;
    double totalSalePrice = 0.0;  // kept by whoever builds the line; never computed here
    double tradedQuantity = 0.0;
    QString type;
    double amount = 0.0;
    double buyPrice = 0.0;
    double buyPriceDollar = 0.0;
    double grossPrice = 0.0;
    double grossPriceDollar = 0.0;

    struct Changes {
        std::optional<QString> tradeProductId{};
        std::optional<QString> name{};
        std::optional<QString> productId{};
        std::optional<QString> productTypePriceId{};
        std::optional<QString> barcode{};
        std::optional<bool> subMeasurement{};
        std::optional<QString> selectMeasurement{};
        std::optional<qint64> subMeasurementValue{};
        std::optional<double> salePrice{};
        std::optional<double> salePriceDollar{};
        std::optional<double> totalSalePrice{};
        std::optional<double> tradedQuantity{};
        std::optional<QString> type{};
        std::optional<double> amount{};
        std::optional<double> buyPrice{};
        std::optional<double> buyPriceDollar{};
        std::optional<double> grossPrice{};
        std::optional<double> grossPriceDollar{};
    };

    boost::json::object toJson() const;
    ProductTraderDto copyWith(const Changes& changes) const;
    bool operator==(const ProductTraderDto&) const = default;
};
// The fields a line is copied by; the wire keeps its own order, written by hand.
BOOST_DESCRIBE_STRUCT(ProductTraderDto, (),
                      (tradeProductId, name, productId, productTypePriceId, barcode, subMeasurement, selectMeasurement,
                       subMeasurementValue, salePrice, salePriceDollar, totalSalePrice, tradedQuantity, type, amount,
                       buyPrice, buyPriceDollar, grossPrice, grossPriceDollar))
BOOST_DESCRIBE_STRUCT(ProductTraderDto::Changes, (),
                      (tradeProductId, name, productId, productTypePriceId, barcode, subMeasurement, selectMeasurement,
                       subMeasurementValue, salePrice, salePriceDollar, totalSalePrice, tradedQuantity, type, amount,
                       buyPrice, buyPriceDollar, grossPrice, grossPriceDollar))

// A sale to send: the body of a new sale and of an edited one. "firstPaymentIsDollar" and
// "differentPayment" are always sent as false; `debtSum` stays with the point of sale and is
// not sent (the server's "debdSum" is a field of its own).
struct TradeUploadModel {
    static constexpr bool firstPaymentIsDollar = false;
    static constexpr bool differentPayment = false;

    bool backing = false;  // the body replaces a stored sale
    QString customerId;    // empty for a sale without customer
    QString userId;
    QString dollar = QStringLiteral("SOM");
    QString gross = QStringLiteral("DONA");
    QList<ProductTraderDto> productTraderDto;
    QString payDate;
    QString branchId;
    QList<PaymentUploadModel> paymentDtoList;
    double paidSumDollar = 0.0;
    double paidSum = 0.0;
    double totalSum = 0.0;
    QString paymentStatusId;
    bool dollarTrade = false;
    QString dollarPrice;
    double debdSum = 0.0;
    bool isSuccess = false;
    QString tradeDescription;
    QString invoice;
    double discountPercent = 0.0;
    double debtSum = 0.0;

    struct Changes {
        std::optional<bool> backing{};
        std::optional<QString> customerId{};
        std::optional<QString> userId{};
        std::optional<QString> dollar{};
        std::optional<QString> gross{};
        std::optional<QList<ProductTraderDto>> productTraderDto{};
        std::optional<QString> payDate{};
        std::optional<QString> branchId{};
        std::optional<QList<PaymentUploadModel>> paymentDtoList{};
        std::optional<double> paidSumDollar{};
        std::optional<double> paidSum{};
        std::optional<double> totalSum{};
        std::optional<QString> paymentStatusId{};
        std::optional<bool> dollarTrade{};
        std::optional<QString> dollarPrice{};
        std::optional<double> debdSum{};
        std::optional<bool> isSuccess{};
        std::optional<QString> tradeDescription{};
        std::optional<QString> invoice{};
        std::optional<double> discountPercent{};
        std::optional<double> debtSum{};
    };

    boost::json::object toJson() const;
    TradeUploadModel copyWith(const Changes& changes) const;
    bool operator==(const TradeUploadModel&) const = default;
};
// The fields a sale is copied by; the wire keeps its own order, written by hand.
BOOST_DESCRIBE_STRUCT(TradeUploadModel, (),
                      (backing, customerId, userId, dollar, gross, productTraderDto, payDate, branchId, paymentDtoList,
                       paidSumDollar, paidSum, totalSum, paymentStatusId, dollarTrade, dollarPrice, debdSum, isSuccess,
                       tradeDescription, invoice, discountPercent, debtSum))
BOOST_DESCRIBE_STRUCT(TradeUploadModel::Changes, (),
                      (backing, customerId, userId, dollar, gross, productTraderDto, payDate, branchId, paymentDtoList,
                       paidSumDollar, paidSum, totalSum, paymentStatusId, dollarTrade, dollarPrice, debdSum, isSuccess,
                       tradeDescription, invoice, discountPercent, debtSum))

}  // namespace kavsar

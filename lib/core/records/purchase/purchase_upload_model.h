#pragma once

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

// One purchase line. Its decimal keys are read leniently (numbers written as text are
// taken, anything unreadable gives 0); a line naming a variant is sent by the variant alone.
struct PurchaseProductsDto {
    double buyPrice = 0.0;
    double buyPriceDollar = 0.0;
    double salePriceDollar = 0.0;
    double salePrice = 0.0;
    std::optional<double> basePrice;  // the buy price before the line's share of extra costs
    bool delete_ = false;             // key "delete"
    QString productId;                // written as null when productTypePriceId is not empty
    std::optional<QString> productTypePriceId;
    std::optional<QString> purchaseProductId;  // the stored line this line edits
    double purchasedQuantity = 0.0;
    double totalSum = 0.0;
    double outlayAmount = 0.0;                // the line's share of the extra costs
    std::optional<QDateTime> expirationDate;  // written as epoch milliseconds
    bool isBuyPriceDollar = false;
    bool isSalePriceDollar = false;
    QString productName;
    QString barcode;
    QString measurementName;
    double amount = 0.0;  // stock on hand when the product was chosen

    struct Changes {
        std::optional<double> buyPrice{};
        std::optional<double> buyPriceDollar{};
        std::optional<double> salePriceDollar{};
        std::optional<double> salePrice{};
        std::optional<double> basePrice{};
        std::optional<bool> delete_{};
        std::optional<QString> productId{};
        std::optional<QString> productTypePriceId{};
        std::optional<QString> purchaseProductId{};
        std::optional<double> purchasedQuantity{};
        std::optional<double> totalSum{};
        std::optional<double> outlayAmount{};
        std::optional<QDateTime> expirationDate{};
        std::optional<bool> isBuyPriceDollar{};
        std::optional<bool> isSalePriceDollar{};
        std::optional<QString> productName{};
        std::optional<QString> barcode{};
        std::optional<QString> measurementName{};
        std::optional<double> amount{};
    };

    static PurchaseProductsDto fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    PurchaseProductsDto copyWith(const Changes& changes) const;
    bool operator==(const PurchaseProductsDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(PurchaseProductsDto, (),
                      (buyPrice, buyPriceDollar, salePriceDollar, salePrice, basePrice, delete_, productId, productTypePriceId,
                       purchaseProductId, purchasedQuantity, totalSum, outlayAmount, expirationDate, isBuyPriceDollar,
                       isSalePriceDollar, productName, barcode, measurementName, amount))
BOOST_DESCRIBE_STRUCT(PurchaseProductsDto::Changes, (),
                      (buyPrice, buyPriceDollar, salePriceDollar, salePrice, basePrice, delete_, productId, productTypePriceId,
                       purchaseProductId, purchasedQuantity, totalSum, outlayAmount, expirationDate, isBuyPriceDollar,
                       isSalePriceDollar, productName, barcode, measurementName, amount))

// One extra cost of a purchase. Every key but "payMethodId" is required.
struct PurchaseOutlayDto {
    QString businessId;
    QString categoryId;
    QString categoryName;
    QString id;
    QString purchaseId;
    double totalPrice = 0.0;
    bool isDollar = false;
    std::optional<QString> payMethodId;

    struct Changes {
        std::optional<QString> businessId{};
        std::optional<QString> categoryId{};
        std::optional<QString> categoryName{};
        std::optional<QString> id{};
        std::optional<QString> purchaseId{};
        std::optional<double> totalPrice{};
        std::optional<bool> isDollar{};
        std::optional<QString> payMethodId{};
    };

    static PurchaseOutlayDto fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    PurchaseOutlayDto copyWith(const Changes& changes) const;
    bool operator==(const PurchaseOutlayDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(PurchaseOutlayDto, (),
                      (businessId, categoryId, categoryName, id, purchaseId, totalPrice, isDollar, payMethodId))
BOOST_DESCRIBE_STRUCT(PurchaseOutlayDto::Changes, (),
                      (businessId, categoryId, categoryName, id, purchaseId, totalPrice, isDollar, payMethodId))

// One payment to the supplier made with the purchase.
struct PaymentPurchaseDto {
    bool isDollar = false;
    double paidSum = 0.0;        // som; a dollar payment times the rate
    double paidSumDollar = 0.0;  // 0 for a som payment
    QString paymentMethodId;
    QString purchaseId;

    struct Changes {
        std::optional<bool> isDollar{};
        std::optional<double> paidSum{};
        std::optional<double> paidSumDollar{};
        std::optional<QString> paymentMethodId{};
        std::optional<QString> purchaseId{};
    };

    static PaymentPurchaseDto fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    PaymentPurchaseDto copyWith(const Changes& changes) const;
    bool operator==(const PaymentPurchaseDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(PaymentPurchaseDto, (), (isDollar, paidSum, paidSumDollar, paymentMethodId, purchaseId))
BOOST_DESCRIBE_STRUCT(PaymentPurchaseDto::Changes, (), (isDollar, paidSum, paidSumDollar, paymentMethodId, purchaseId))

// A purchase of goods from a supplier, as sent and as kept in the editor's draft.
// "paymentMethodId" is written from the first payment, never from the field.
struct PurchaseUploadModel {
    QString branchId;
    qint64 date = 0;
    double debtSum = 0.0;
    double paidSumDollar = 0.0;
    double deliveryPrice = 0.0;
    QString description;
    double paidSum = 0.0;
    QString paymentMethodId;
    QString paymentStatusId;
    QList<PurchaseProductsDto> purchaseProductsDto;
    QList<PurchaseOutlayDto> purchaseOutlayDtoList;
    QList<PaymentPurchaseDto> paymentPurchaseDtoList;
    QString purchaseStatusId;
    QString seller;
    QString supplerId;
    double totalSum = 0.0;
    std::optional<QString> id;  // none for a new purchase

    struct Changes {
        std::optional<QString> branchId{};
        std::optional<qint64> date{};
        std::optional<double> debtSum{};
        std::optional<double> paidSumDollar{};
        std::optional<double> deliveryPrice{};
        std::optional<QString> description{};
        std::optional<double> paidSum{};
        std::optional<QString> paymentMethodId{};
        std::optional<QString> paymentStatusId{};
        std::optional<QList<PurchaseProductsDto>> purchaseProductsDto{};
        std::optional<QList<PurchaseOutlayDto>> purchaseOutlayDtoList{};
        std::optional<QList<PaymentPurchaseDto>> paymentPurchaseDtoList{};
        std::optional<QString> purchaseStatusId{};
        std::optional<QString> seller{};
        std::optional<QString> supplerId{};
        std::optional<double> totalSum{};
        std::optional<QString> id{};
    };

    static PurchaseUploadModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    PurchaseUploadModel copyWith(const Changes& changes) const;
    bool operator==(const PurchaseUploadModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(PurchaseUploadModel, (),
                      (branchId, date, debtSum, paidSumDollar, deliveryPrice, description, paidSum, paymentMethodId,
                       paymentStatusId, purchaseProductsDto, purchaseOutlayDtoList, paymentPurchaseDtoList,
                       purchaseStatusId, seller, supplerId, totalSum, id))
BOOST_DESCRIBE_STRUCT(PurchaseUploadModel::Changes, (),
                      (branchId, date, debtSum, paidSumDollar, deliveryPrice, description, paidSum, paymentMethodId,
                       paymentStatusId, purchaseProductsDto, purchaseOutlayDtoList, paymentPurchaseDtoList,
                       purchaseStatusId, seller, supplerId, totalSum, id))

}  // namespace kavsar

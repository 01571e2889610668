#pragma once

#include "core/records/json/record_fields.h"
#include "toolkit/json/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

#define KAVSAR_PURCHASE_PRODUCTS_DTO_FIELDS(FIELD)                                                                 \
    FIELD(double, buyPrice, 0.0, Given)                                                                            \
    FIELD(double, buyPriceDollar, 0.0, Given)                                                                      \
    FIELD(double, salePriceDollar, 0.0, Given)                                                                     \
    FIELD(double, salePrice, 0.0, Given)                                                                           \
    FIELD(std::optional<double>, basePrice, {}, Filled) /* the buy price before the line's share of extra costs */ \
    FIELD(bool, delete_, false, Given)                  /* key "delete" */                                         \
    FIELD(QString, productId, {}, Given)                /* written as null when productTypePriceId is not empty */ \
    FIELD(std::optional<QString>, productTypePriceId, {}, Filled)                                                  \
    FIELD(std::optional<QString>, purchaseProductId, {}, Filled) /* the stored line this line edits */             \
    FIELD(double, purchasedQuantity, 0.0, Given)                                                                   \
    FIELD(double, totalSum, 0.0, Given)                                                                            \
    FIELD(double, outlayAmount, 0.0, Given)                     /* the line's share of the extra costs */          \
    FIELD(std::optional<QDateTime>, expirationDate, {}, Filled) /* written as epoch milliseconds */                \
    FIELD(bool, isBuyPriceDollar, false, Given)                                                                    \
    FIELD(bool, isSalePriceDollar, false, Given)                                                                   \
    FIELD(QString, productName, {}, Given)                                                                         \
    FIELD(QString, barcode, {}, Given)                                                                             \
    FIELD(QString, measurementName, {}, Given)                                                                     \
    FIELD(double, amount, 0.0, Given) /* stock on hand when the product was chosen */

// One purchase line. Its decimal keys are read leniently (numbers written as text are
// taken, anything unreadable gives 0); a line naming a variant is sent by the variant alone.
struct PurchaseProductsDto {
    KAVSAR_PURCHASE_PRODUCTS_DTO_FIELDS(KAVSAR_RECORD_MEMBER)

    struct Changes {
        KAVSAR_PURCHASE_PRODUCTS_DTO_FIELDS(KAVSAR_RECORD_CHANGE)
    };

    static PurchaseProductsDto fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    PurchaseProductsDto copyWith(const Changes& changes) const;
    bool operator==(const PurchaseProductsDto&) const = default;
};
KAVSAR_DESCRIBE_RECORD(PurchaseProductsDto, (), KAVSAR_PURCHASE_PRODUCTS_DTO_FIELDS)

#define KAVSAR_PURCHASE_OUTLAY_DTO_FIELDS(FIELD) \
    FIELD(QString, businessId, {}, Given)        \
    FIELD(QString, categoryId, {}, Given)        \
    FIELD(QString, categoryName, {}, Given)      \
    FIELD(QString, id, {}, Given)                \
    FIELD(QString, purchaseId, {}, Given)        \
    FIELD(double, totalPrice, 0.0, Given)        \
    FIELD(bool, isDollar, false, Given)          \
    FIELD(std::optional<QString>, payMethodId, {}, Filled)

// One extra cost of a purchase. Every key but "payMethodId" is required.
struct PurchaseOutlayDto {
    KAVSAR_PURCHASE_OUTLAY_DTO_FIELDS(KAVSAR_RECORD_MEMBER)

    struct Changes {
        KAVSAR_PURCHASE_OUTLAY_DTO_FIELDS(KAVSAR_RECORD_CHANGE)
    };

    static PurchaseOutlayDto fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    PurchaseOutlayDto copyWith(const Changes& changes) const;
    bool operator==(const PurchaseOutlayDto&) const = default;
};
KAVSAR_DESCRIBE_RECORD(PurchaseOutlayDto, (), KAVSAR_PURCHASE_OUTLAY_DTO_FIELDS)

#define KAVSAR_PAYMENT_PURCHASE_DTO_FIELDS(FIELD)                                       \
    FIELD(bool, isDollar, false, Given)                                                 \
    FIELD(double, paidSum, 0.0, Given)       /* som; a dollar payment times the rate */ \
    FIELD(double, paidSumDollar, 0.0, Given) /* 0 for a som payment */                  \
    FIELD(QString, paymentMethodId, {}, Given)                                          \
    FIELD(QString, purchaseId, {}, Given)

// One payment to the supplier made with the purchase.
struct PaymentPurchaseDto {
    KAVSAR_PAYMENT_PURCHASE_DTO_FIELDS(KAVSAR_RECORD_MEMBER)

    struct Changes {
        KAVSAR_PAYMENT_PURCHASE_DTO_FIELDS(KAVSAR_RECORD_CHANGE)
    };

    static PaymentPurchaseDto fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    PaymentPurchaseDto copyWith(const Changes& changes) const;
    bool operator==(const PaymentPurchaseDto&) const = default;
};
KAVSAR_DESCRIBE_RECORD(PaymentPurchaseDto, (), KAVSAR_PAYMENT_PURCHASE_DTO_FIELDS)

#define KAVSAR_PURCHASE_UPLOAD_MODEL_FIELDS(FIELD)                      \
    FIELD(QString, branchId, {}, Given)                                 \
    FIELD(qint64, date, 0, Given)                                       \
    FIELD(double, debtSum, 0.0, Given)                                  \
    FIELD(double, paidSumDollar, 0.0, Given)                            \
    FIELD(double, deliveryPrice, 0.0, Given)                            \
    FIELD(QString, description, {}, Given)                              \
    FIELD(double, paidSum, 0.0, Given)                                  \
    FIELD(QString, paymentMethodId, {}, Given)                          \
    FIELD(QString, paymentStatusId, {}, Given)                          \
    FIELD(QList<PurchaseProductsDto>, purchaseProductsDto, {}, Given)   \
    FIELD(QList<PurchaseOutlayDto>, purchaseOutlayDtoList, {}, Given)   \
    FIELD(QList<PaymentPurchaseDto>, paymentPurchaseDtoList, {}, Given) \
    FIELD(QString, purchaseStatusId, {}, Given)                         \
    FIELD(QString, seller, {}, Given)                                   \
    FIELD(QString, supplerId, {}, Given)                                \
    FIELD(double, totalSum, 0.0, Given)                                 \
    FIELD(std::optional<QString>, id, {}, Filled) /* none for a new purchase */

// A purchase of goods from a supplier, as sent and as kept in the editor's draft.
// "paymentMethodId" is written from the first payment, never from the field.
struct PurchaseUploadModel {
    KAVSAR_PURCHASE_UPLOAD_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    struct Changes {
        KAVSAR_PURCHASE_UPLOAD_MODEL_FIELDS(KAVSAR_RECORD_CHANGE)
    };

    static PurchaseUploadModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    PurchaseUploadModel copyWith(const Changes& changes) const;
    bool operator==(const PurchaseUploadModel&) const = default;
};
KAVSAR_DESCRIBE_RECORD(PurchaseUploadModel, (), KAVSAR_PURCHASE_UPLOAD_MODEL_FIELDS)

}  // namespace kavsar

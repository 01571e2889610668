#pragma once

// The records the product editor sends to create or change a product.

#include "core/records/json/record_fields.h"
#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavsar {

#define KAVSAR_HALOL_NASIYA_OPTION_FIELDS(FIELD) \
    FIELD(double, downPaymentPercent, 0.0)       \
    /* Twelve when the server leaves it out. */  \
    FIELD(qint64, termMonths, 12)                \
    FIELD(double, price, 0.0)

// One instalment offer of the online shop; read with the product for editing, shown by the
// editor, never sent with the product.
struct HalolNasiyaOption {
    KAVSAR_HALOL_NASIYA_OPTION_FIELDS(KAVSAR_RECORD_MEMBER)

    static HalolNasiyaOption fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const HalolNasiyaOption&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(HalolNasiyaOption, (), KAVSAR_HALOL_NASIYA_OPTION_FIELDS)

#define KAVSAR_PRODUCT_TYPE_COMBO_DTO_LIST_FIELDS(FIELD) \
    /* How many of the component go into one combo. */   \
    FIELD(double, amount, 0.0, Given)                    \
    FIELD(double, buyPrice, 0.0, Given)                  \
    FIELD(QString, comboId, {}, Given)                   \
    /* The component's product or variant. */            \
    FIELD(QString, contentProductId, {}, Given)          \
    /* Always empty. */                                  \
    FIELD(QString, mainProductId, {}, Given)             \
    FIELD(double, salePrice, 0.0, Given)                 \
    /* For display; not sent. */                         \
    FIELD(QString, productName, {}, Given)

// One component of a combo product, sent back as it was read.
struct ProductTypeComboDtoList {
    KAVSAR_PRODUCT_TYPE_COMBO_DTO_LIST_FIELDS(KAVSAR_RECORD_MEMBER)

    // The fields a copy may change; a field given no value keeps the current one.
    struct Changes {
        KAVSAR_PRODUCT_TYPE_COMBO_DTO_LIST_FIELDS(KAVSAR_RECORD_CHANGE)
    };

    boost::json::object toJson() const;
    ProductTypeComboDtoList copyWith(const Changes& changes) const;
    bool operator==(const ProductTypeComboDtoList&) const = default;
};
KAVSAR_DESCRIBE_RECORD(ProductTypeComboDtoList, (), KAVSAR_PRODUCT_TYPE_COMBO_DTO_LIST_FIELDS)

#define KAVSAR_PRODUCT_TYPE_PRICE_POST_DTO_LIST_FIELDS(FIELD)                    \
    FIELD(QString, barcode, {}, Given)                                           \
    FIELD(double, buyPrice, 0.0, Given)                                          \
    FIELD(double, grossPrice, 0.0, Given)                                        \
    FIELD(QString, photoId, {}, Given)                                           \
    /* The stored variant; empty for one added in this edit. */                  \
    FIELD(QString, productTypePriceId, {}, Kept)                                 \
    /* The first variant type; not sent. */                                      \
    FIELD(QString, productTypeId, {}, Given)                                     \
    FIELD(QString, productTypeValueId, {}, Given)                                \
    /* The second variant type, none when the variant has one type; not sent. */ \
    FIELD(std::optional<QString>, subProductTypeId, {}, Filled)                  \
    /* Sent as null when there is no second type. */                             \
    FIELD(std::optional<QString>, subProductTypeValueId, {}, Filled)             \
    FIELD(double, profitPercent, 0.0, Kept)                                      \
    FIELD(double, salePrice, 0.0, Given)                                         \
    FIELD(double, warehouseCount, 0.0, Kept)                                     \
    /* Always 0. */                                                              \
    FIELD(double, taxPrice, 0.0, Kept)                                           \
    /* Not sent. */                                                              \
    FIELD(QString, productTypeName, {}, Given)                                   \
    FIELD(QString, productTypeValueName, {}, Given)                              \
    /* Not sent, nor is the second type's value name. */                         \
    FIELD(QString, subProductTypeName, {}, Given)                                \
    FIELD(QString, subProductTypeValueName, {}, Given)                           \
    /* Always false. */                                                          \
    FIELD(bool, update, false, Kept)                                             \
    /* The prices entered in dollars; not sent. */                               \
    FIELD(bool, saleDollar, false, Given)                                        \
    FIELD(bool, buyDollar, false, Given)                                         \
    FIELD(bool, grossDollar, false, Given)

// One variant of the product, with its own code and prices. The fields marked "not sent" serve
// the editor only.
struct ProductTypePricePostDtoList {
    KAVSAR_PRODUCT_TYPE_PRICE_POST_DTO_LIST_FIELDS(KAVSAR_RECORD_MEMBER)

    // The fields a copy may change; a field given no value keeps the current one.
    struct Changes {
        KAVSAR_PRODUCT_TYPE_PRICE_POST_DTO_LIST_FIELDS(KAVSAR_RECORD_CHANGE)
    };

    boost::json::object toJson() const;
    ProductTypePricePostDtoList copyWith(const Changes& changes) const;
    bool operator==(const ProductTypePricePostDtoList&) const = default;
};
KAVSAR_DESCRIBE_RECORD(ProductTypePricePostDtoList, (), KAVSAR_PRODUCT_TYPE_PRICE_POST_DTO_LIST_FIELDS)

using BranchStockAmounts = QMap<QString, double>;

#define KAVSAR_PRODUCT_UPLOAD_VALUES_FIELDS(FIELD)                                                  \
    FIELD(QString, agreementExportsId, {}, Given)                                                   \
    FIELD(QString, agreementExportsPid, {}, Given)                                                  \
    FIELD(QString, agreementLocalId, {}, Given)                                                     \
    FIELD(QString, agreementLocalPid, {}, Given)                                                    \
    FIELD(QString, attributes, {}, Given)                                                           \
    FIELD(QString, barcode, {}, Given)                                                              \
    /* The branches the product is saved for. */                                                    \
    FIELD(QStringList, branchId, {}, Given)                                                         \
    /* Stock entered per branch: branch identifier to quantity. */                                  \
    FIELD(BranchStockAmounts, branchStockAmounts, {}, Given)                                        \
    /* Empty for no brand. */                                                                       \
    FIELD(QString, brandId, {}, Given)                                                              \
    FIELD(QString, briefDescription, {}, Given)                                                     \
    FIELD(QString, businessId, {}, Given)                                                           \
    FIELD(bool, buyDollar, false, Given)                                                            \
    FIELD(double, buyPrice, 0.0, Given)                                                             \
    FIELD(QString, categoryId, {}, Given)                                                           \
    FIELD(QString, childCategoryId, {}, Given)                                                      \
    FIELD(QString, webCategoryId, {}, Given)                                                        \
    FIELD(QString, subWebCategoryId, {}, Given)                                                     \
    /* Always sent empty. */                                                                        \
    FIELD(QString, dueDate, {}, Given)                                                              \
    /* ISO-8601 local date-time text. */                                                            \
    FIELD(QString, expireDate, {}, Given)                                                           \
    /* Sold online: shown in the web-site catalogue. */                                             \
    FIELD(bool, global, false, Given)                                                               \
    FIELD(double, onlineDiscountPercent, 0.0, Given)                                                \
    /* The instalment price and offers the editor shows; not sent. */                               \
    FIELD(double, halolNasiyaPrice, 0.0, Given)                                                     \
    FIELD(QList<HalolNasiyaOption>, halolNasiyaOptions, {}, Given)                                  \
    /* One day unless set. */                                                                       \
    FIELD(qint64, onlineDeliveryTimeMinutes, 1440, Given)                                           \
    FIELD(bool, grossDollar, false, Given)                                                          \
    FIELD(double, grossPrice, 0.0, Given)                                                           \
    /* The wholesale quantity. */                                                                   \
    FIELD(double, grossPriceControl, 0.0, Given)                                                    \
    FIELD(double, height, 0.0, Given)                                                               \
    /* The product form's arrival day. */                                                           \
    FIELD(QString, hsCode12, {}, Given)                                                             \
    /* The product form's minimum quantity. */                                                      \
    FIELD(QString, hsCode22, {}, Given)                                                             \
    FIELD(QString, hsCode32, {}, Given)                                                             \
    FIELD(QString, hsCode44, {}, Given)                                                             \
    FIELD(bool, inStock, false, Given)                                                              \
    FIELD(QString, keyWord, {}, Given)                                                              \
    /* The seller's share for selling the product: a percentage when kpiPercent, else an amount. */ \
    FIELD(double, kpi, 0.0, Given)                                                                  \
    FIELD(bool, kpiPercent, false, Given)                                                           \
    FIELD(QString, langGroup, {}, Given)                                                            \
    FIELD(QString, language, {}, Given)                                                             \
    FIELD(double, length, 0.0, Given)                                                               \
    FIELD(QString, longDescription, {}, Given)                                                      \
    FIELD(QString, measurementId, {}, Given)                                                        \
    /* The low-stock warning quantity. */                                                           \
    FIELD(double, minQuantity, 0.0, Given)                                                          \
    FIELD(QString, name, {}, Given)                                                                 \
    /* Attachment identifiers of the main photo and of the online shop's photos. */                 \
    FIELD(QString, photoId, {}, Given)                                                              \
    FIELD(QStringList, onlinePhotoIds, {}, Given)                                                   \
    /* The reference image for generating online photos; not sent. */                               \
    FIELD(QString, referenceImageId, {}, Given)                                                     \
    /* The instruction for the AI that writes about the product. */                                 \
    FIELD(QString, aiPrompt, {}, Given)                                                             \
    FIELD(bool, preorder, false, Given)

// The first fields of a product upload, in the order they are sent: more fields than one
// description holds, so the upload keeps them in this base and adds the rest after.
struct ProductUploadValues {
    KAVSAR_PRODUCT_UPLOAD_VALUES_FIELDS(KAVSAR_RECORD_MEMBER)

    bool operator==(const ProductUploadValues&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(ProductUploadValues, (), KAVSAR_PRODUCT_UPLOAD_VALUES_FIELDS)

#define KAVSAR_PRODUCT_UPLOAD_MODEL_FIELDS(FIELD)                                     \
    FIELD(QList<ProductTypeComboDtoList>, productTypeComboDtoList, {}, Given)         \
    FIELD(QList<ProductTypePricePostDtoList>, productTypePricePostDtoList, {}, Given) \
    FIELD(double, profitPercent, 0.0, Given)                                          \
    FIELD(bool, saleDollar, false, Given)                                             \
    FIELD(double, salePrice, 0.0, Given)                                              \
    FIELD(QString, shippingClass, {}, Given)                                          \
    FIELD(bool, soldIndividualy, false, Given)                                        \
    /* The sum of branchStockAmounts when stock is entered per branch. */             \
    FIELD(double, stockAmount, 0.0, Given)                                            \
    /* Always sent empty. */                                                          \
    FIELD(QString, subChildCategoryId, {}, Given)                                     \
    FIELD(double, tax, 0.0, Given)                                                    \
    /* The kind of variants as the server names it ("SINGLE" for none). */            \
    FIELD(QString, type, {}, Given)                                                   \
    FIELD(QString, uniqueSku, {}, Given)                                              \
    FIELD(double, warehouseCount, 0.0, Given)                                         \
    FIELD(double, weight, 0.0, Given)                                                 \
    FIELD(double, width, 0.0, Given)                                                  \
    /* "AMOUNT" (cashbackValue is a sum) or "PERCENT". */                             \
    FIELD(QString, cashbackType, QStringLiteral("AMOUNT"), Given)                     \
    FIELD(double, cashbackValue, 0.0, Given)                                          \
    FIELD(bool, subscription, false, Given)                                           \
    FIELD(bool, rawMaterial, false, Given)                                            \
    FIELD(bool, finishedProduct, false, Given)

// The product editor's working copy of a product and the body of POST "product" and
// PUT "product/{id}". Every price is in som; a dollar flag only says the user entered that
// price in dollars. The editor keeps the kind flags consistent (a subscription is neither raw
// material nor finished product); the record does not.
struct ProductUploadModel : ProductUploadValues {
    KAVSAR_PRODUCT_UPLOAD_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    // The fields a copy may change; a field given no value keeps the current one.
    struct Changes {
        KAVSAR_PRODUCT_UPLOAD_VALUES_FIELDS(KAVSAR_RECORD_CHANGE)
        KAVSAR_PRODUCT_UPLOAD_MODEL_FIELDS(KAVSAR_RECORD_CHANGE)
    };

    boost::json::object toJson() const;
    ProductUploadModel copyWith(const Changes& changes) const;
    bool operator==(const ProductUploadModel&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(ProductUploadModel, (ProductUploadValues), KAVSAR_PRODUCT_UPLOAD_MODEL_FIELDS)

}  // namespace kavsar

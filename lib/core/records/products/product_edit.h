#pragma once

// A stored product as the product editor reads it before the user changes it.

#include "core/records/branch/branch_model.h"
#include "core/records/brand/brand_model.h"
#include "core/records/business/business_model.h"
#include "core/records/category/category_model.h"
#include "core/records/image/image_model.h"
#include "core/records/json/record_fields.h"
#include "core/records/measurement/measurement_model.h"
#include "core/records/products/product_upload_model.h"

#include "toolkit/json/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

#define KAVSAR_EDITED_PRODUCT_VALUES_FIELDS(FIELD)                                            \
    FIELD(QString, id, {})                                                                    \
    /* Epoch milliseconds. */                                                                 \
    FIELD(qint64, createdAt, 0)                                                               \
    FIELD(qint64, updateAt, 0)                                                                \
    FIELD(QString, name, {})                                                                  \
    FIELD(QString, uniqueSku, {})                                                             \
    FIELD(double, salePrice, 0.0)                                                             \
    FIELD(double, salePriceDollar, 0.0)                                                       \
    FIELD(QString, language, {})                                                              \
    FIELD(double, stockAmount, 0.0)                                                           \
    FIELD(bool, inStock, false)                                                               \
    FIELD(bool, preorder, false)                                                              \
    FIELD(double, length, 0.0)                                                                \
    FIELD(double, width, 0.0)                                                                 \
    FIELD(double, height, 0.0)                                                                \
    FIELD(double, weight, 0.0)                                                                \
    FIELD(QString, hsCode12, {})                                                              \
    FIELD(QString, hsCode22, {})                                                              \
    FIELD(QString, hsCode32, {})                                                              \
    FIELD(QString, hsCode44, {})                                                              \
    FIELD(QString, keyWord, {})                                                               \
    FIELD(QString, briefDescription, {})                                                      \
    FIELD(QString, longDescription, {})                                                       \
    FIELD(QString, agreementExportsId, {})                                                    \
    FIELD(QString, agreementExportsPid, {})                                                   \
    FIELD(QString, agreementLocalId, {})                                                      \
    FIELD(QString, agreementLocalPid, {})                                                     \
    FIELD(QString, langGroup, {})                                                             \
    FIELD(QString, shippingClass, {})                                                         \
    FIELD(QString, attributes, {})                                                            \
    FIELD(bool, soldIndividualy, false)                                                       \
    /* A number here; the upload record sends text. */                                        \
    FIELD(double, dueDate, 0.0)                                                               \
    FIELD(bool, active, false)                                                                \
    FIELD(double, profitPercent, 0.0)                                                         \
    FIELD(double, tax, 0.0)                                                                   \
    FIELD(double, buyPrice, 0.0)                                                              \
    FIELD(double, grossPrice, 0.0)                                                            \
    FIELD(double, grossPriceDollar, 0.0)                                                      \
    FIELD(double, grossPriceMyControl, 0.0)                                                   \
    FIELD(double, buyPriceDollar, 0.0)                                                        \
    FIELD(bool, buyDollar, false)                                                             \
    FIELD(bool, saleDollar, false)                                                            \
    /* The wholesale price was entered in US dollars; false when the server leaves it out. */ \
    FIELD(bool, grossDollar, false)                                                           \
    FIELD(bool, kpiPercent, false)                                                            \
    FIELD(double, kpi, 0.0)                                                                   \
    /* Epoch milliseconds. */                                                                 \
    FIELD(qint64, expireDate, 0)                                                              \
    FIELD(QString, barcode, {})                                                               \
    FIELD(double, minQuantity, 0.0)                                                           \
    FIELD(QString, type, {})

// The product's own values as a stored product lists them first: more fields than one
// description holds, so the product keeps them in this base and adds its links after.
struct EditedProductValues {
    KAVSAR_EDITED_PRODUCT_VALUES_FIELDS(KAVSAR_RECORD_MEMBER)

    bool operator==(const EditedProductValues&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(EditedProductValues, (), KAVSAR_EDITED_PRODUCT_VALUES_FIELDS)

#define KAVSAR_EDITED_PRODUCT_FIELDS(FIELD)                    \
    FIELD(std::optional<BrandModel>, brand, {})                \
    FIELD(std::optional<CategoryModel>, category, {})          \
    FIELD(std::optional<CategoryModel>, childCategory, {})     \
    /* The empty unit when the server sends none. */           \
    FIELD(MeasurementModel, measurement, {})                   \
    FIELD(std::optional<ImageModel>, photo, {})                \
    FIELD(QList<ImageModel>, onlinePhotos, {})                 \
    FIELD(QString, aiPrompt, {})                               \
    /* The empty business when the server sends none. */       \
    FIELD(BusinessModel, business, {})                         \
    FIELD(QList<BranchModel>, branch, {})                      \
    FIELD(double, warehouseCount, 0.0)                         \
    FIELD(double, quantity, 0.0)                               \
    FIELD(bool, isGlobal, false)                               \
    FIELD(double, onlineDiscountPercent, 0.0)                  \
    FIELD(double, halolNasiyaPrice, 0.0)                       \
    FIELD(QList<HalolNasiyaOption>, halolNasiyaOptions, {})    \
    /* One day when the server leaves it out or sends null. */ \
    FIELD(qint64, onlineDeliveryTimeMinutes, 1440)             \
    FIELD(QString, cashbackType, {})                           \
    FIELD(double, cashbackValue, 0.0)                          \
    /* None when missing. */                                   \
    FIELD(std::optional<QString>, webCategoryId, {})           \
    FIELD(std::optional<QString>, subWebCategoryId, {})        \
    /* Texts, none when missing. */                            \
    FIELD(std::optional<QString>, safetyStock, {})             \
    FIELD(std::optional<QString>, leadTimeDays, {})            \
    FIELD(bool, subscription, false)                           \
    FIELD(bool, rawMaterial, false)                            \
    FIELD(bool, finishedProduct, false)

// The product part of a stored product. Some keys differ from the upload record's: "isGlobal"
// is "global" there, "grossPriceMyControl" is "grossPriceControl", and nested records are sent
// as their identifiers.
struct EditedProduct : EditedProductValues {
    KAVSAR_EDITED_PRODUCT_FIELDS(KAVSAR_RECORD_MEMBER)

    static EditedProduct fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const EditedProduct&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(EditedProduct, (EditedProductValues), KAVSAR_EDITED_PRODUCT_FIELDS)

#define KAVSAR_EDIT_PRODUCT_TYPE_PRICE_GET_DTO_LIST_FIELDS(FIELD) \
    FIELD(QString, productTypePriceId, {})                        \
    FIELD(QString, productTypeId, {})                             \
    FIELD(QString, productTypeValueNameId, {})                    \
    FIELD(QString, subProductTypeId, {})                          \
    FIELD(QString, subProductTypeValueId, {})                     \
    FIELD(QString, photoId, {})                                   \
    FIELD(QString, productTypeName, {})                           \
    FIELD(QString, productTypeValueName, {})                      \
    FIELD(QString, subProductTypeName, {})                        \
    FIELD(QString, subProductTypeValueName, {})                   \
    FIELD(QString, barcode, {})                                   \
    FIELD(double, warehouseCount, 0.0)                            \
    FIELD(double, buyPrice, 0.0)                                  \
    FIELD(double, salePrice, 0.0)                                 \
    FIELD(double, buyPriceDollar, 0.0)                            \
    FIELD(double, salePriceDollar, 0.0)                           \
    FIELD(double, grossPrice, 0.0)                                \
    FIELD(double, grossPriceDollar, 0.0)                          \
    FIELD(double, grossPriceControl, 0.0)                         \
    FIELD(double, profitPercent, 0.0)                             \
    FIELD(double, quantity, 0.0)

// One stored variant; its "productTypeValueNameId" is the upload record's "productTypeValueId".
struct EditProductTypePriceGetDtoList {
    KAVSAR_EDIT_PRODUCT_TYPE_PRICE_GET_DTO_LIST_FIELDS(KAVSAR_RECORD_MEMBER)

    static EditProductTypePriceGetDtoList fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const EditProductTypePriceGetDtoList&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(EditProductTypePriceGetDtoList, (), KAVSAR_EDIT_PRODUCT_TYPE_PRICE_GET_DTO_LIST_FIELDS)

#define KAVSAR_CONTENT_PRODUCT_TYPE_PRICE_FIELDS(FIELD) \
    FIELD(QString, id, {})                              \
    FIELD(QString, name, {})                            \
    FIELD(double, buyPrice, 0.0)                        \
    FIELD(double, salePrice, 0.0)

// The product or variant of a combo component.
struct ContentProductTypePrice {
    KAVSAR_CONTENT_PRODUCT_TYPE_PRICE_FIELDS(KAVSAR_RECORD_MEMBER)

    static ContentProductTypePrice fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ContentProductTypePrice&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(ContentProductTypePrice, (), KAVSAR_CONTENT_PRODUCT_TYPE_PRICE_FIELDS)

#define KAVSAR_COMBO_GET_DTO_LIST_FIELDS(FIELD)                                \
    FIELD(QString, comboId, {})                                                \
    /* The component when it is a product, or when it is a variant. */         \
    FIELD(std::optional<ContentProductTypePrice>, contentProduct, {})          \
    FIELD(std::optional<ContentProductTypePrice>, contentProductTypePrice, {}) \
    FIELD(double, amount, 0.0)                                                 \
    FIELD(double, buyPrice, 0.0)                                               \
    FIELD(double, salePrice, 0.0)

// One stored component of a combo product.
struct ComboGetDtoList {
    KAVSAR_COMBO_GET_DTO_LIST_FIELDS(KAVSAR_RECORD_MEMBER)

    static ComboGetDtoList fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ComboGetDtoList&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(ComboGetDtoList, (), KAVSAR_COMBO_GET_DTO_LIST_FIELDS)

#define KAVSAR_PRODUCT_EDIT_FIELDS(FIELD)                                        \
    FIELD(EditedProduct, product, {})                                            \
    FIELD(QList<EditProductTypePriceGetDtoList>, productTypePriceGetDtoList, {}) \
    FIELD(QList<ComboGetDtoList>, comboGetDtoList, {})

// The "object" of GET "product/{id}" as the product editor reads it.
struct ProductEdit {
    KAVSAR_PRODUCT_EDIT_FIELDS(KAVSAR_RECORD_MEMBER)

    static ProductEdit fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductEdit&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(ProductEdit, (), KAVSAR_PRODUCT_EDIT_FIELDS)

}  // namespace kavsar

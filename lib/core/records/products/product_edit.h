#pragma once

// A stored product as the product editor reads it before the user changes it.

#include "core/records/branch/branch_model.h"
#include "core/records/brand/brand_model.h"
#include "core/records/business/business_model.h"
#include "core/records/category/category_model.h"
#include "core/records/image/image_model.h"
#include "core/records/measurement/measurement_model.h"
#include "core/records/products/product_upload_model.h"

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

// The product's own values as a stored product lists them first: more fields than one
// description holds, so the product keeps them in this base and adds its links after.
struct EditedProductValues {
    QString id;
    // Epoch milliseconds.
    qint64 createdAt = 0;
    qint64 updateAt = 0;
    QString name;
    QString uniqueSku;
    double salePrice = 0.0;
    double salePriceDollar = 0.0;
    QString language;
    double stockAmount = 0.0;
    bool inStock = false;
    bool preorder = false;
    double length = 0.0;
    double width = 0.0;
    double height = 0.0;
    double weight = 0.0;
    QString hsCode12;
    QString hsCode22;
    QString hsCode32;
    QString hsCode44;
    QString keyWord;
    QString briefDescription;
    QString longDescription;
    QString agreementExportsId;
    QString agreementExportsPid;
    QString agreementLocalId;
    QString agreementLocalPid;
    QString langGroup;
    QString shippingClass;
    QString attributes;
    bool soldIndividualy = false;
    // A number here; the upload record sends text.
    double dueDate = 0.0;
    bool active = false;
    double profitPercent = 0.0;
    double tax = 0.0;
    double buyPrice = 0.0;
    double grossPrice = 0.0;
    double grossPriceDollar = 0.0;
    double grossPriceMyControl = 0.0;
    double buyPriceDollar = 0.0;
    bool buyDollar = false;
    bool saleDollar = false;
    // The wholesale price was entered in US dollars; false when the server leaves it out.
    bool grossDollar = false;
    bool kpiPercent = false;
    double kpi = 0.0;
    // Epoch milliseconds.
    qint64 expireDate = 0;
    QString barcode;
    double minQuantity = 0.0;
    QString type;

    bool operator==(const EditedProductValues&) const = default;
};
BOOST_DESCRIBE_STRUCT(EditedProductValues, (),
                      (id, createdAt, updateAt, name, uniqueSku, salePrice, salePriceDollar, language, stockAmount,
                       inStock, preorder, length, width, height, weight, hsCode12, hsCode22, hsCode32, hsCode44,
                       keyWord, briefDescription, longDescription, agreementExportsId, agreementExportsPid,
                       agreementLocalId, agreementLocalPid, langGroup, shippingClass, attributes, soldIndividualy,
                       dueDate, active, profitPercent, tax, buyPrice, grossPrice, grossPriceDollar, grossPriceMyControl,
                       buyPriceDollar, buyDollar, saleDollar, grossDollar, kpiPercent, kpi, expireDate, barcode,
                       minQuantity, type))

// The product part of a stored product. Some keys differ from the upload record's: "isGlobal"
// is "global" there, "grossPriceMyControl" is "grossPriceControl", and nested records are sent
// as their identifiers.
struct EditedProduct : EditedProductValues {
    std::optional<BrandModel> brand;
    std::optional<CategoryModel> category;
    std::optional<CategoryModel> childCategory;
    // The empty unit when the server sends none.
    MeasurementModel measurement;
    std::optional<ImageModel> photo;
    QList<ImageModel> onlinePhotos;
    QString aiPrompt;
    // The empty business when the server sends none.
    BusinessModel business;
    QList<BranchModel> branch;
    double warehouseCount = 0.0;
    double quantity = 0.0;
    bool isGlobal = false;
    double onlineDiscountPercent = 0.0;
    double halolNasiyaPrice = 0.0;
    QList<HalolNasiyaOption> halolNasiyaOptions;
    // One day when the server leaves it out or sends null.
    qint64 onlineDeliveryTimeMinutes = 1440;
    QString cashbackType;
    double cashbackValue = 0.0;
    // None when missing.
    std::optional<QString> webCategoryId;
    std::optional<QString> subWebCategoryId;
    // Texts, none when missing.
    std::optional<QString> safetyStock;
    std::optional<QString> leadTimeDays;
    bool subscription = false;
    bool rawMaterial = false;
    bool finishedProduct = false;

    static EditedProduct fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const EditedProduct&) const = default;
};
BOOST_DESCRIBE_STRUCT(EditedProduct, (EditedProductValues),
                      (brand, category, childCategory, measurement, photo, onlinePhotos, aiPrompt, business, branch,
                       warehouseCount, quantity, isGlobal, onlineDiscountPercent, halolNasiyaPrice, halolNasiyaOptions,
                       onlineDeliveryTimeMinutes, cashbackType, cashbackValue, webCategoryId, subWebCategoryId,
                       safetyStock, leadTimeDays, subscription, rawMaterial, finishedProduct))

// One stored variant; its "productTypeValueNameId" is the upload record's "productTypeValueId".
struct EditProductTypePriceGetDtoList {
    QString productTypePriceId;
    QString productTypeId;
    QString productTypeValueNameId;
    QString subProductTypeId;
    QString subProductTypeValueId;
    QString photoId;
    QString productTypeName;
    QString productTypeValueName;
    QString subProductTypeName;
    QString subProductTypeValueName;
    QString barcode;
    double warehouseCount = 0.0;
    double buyPrice = 0.0;
    double salePrice = 0.0;
    double buyPriceDollar = 0.0;
    double salePriceDollar = 0.0;
    double grossPrice = 0.0;
    double grossPriceDollar = 0.0;
    double grossPriceControl = 0.0;
    double profitPercent = 0.0;
    double quantity = 0.0;

    static EditProductTypePriceGetDtoList fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const EditProductTypePriceGetDtoList&) const = default;
};
BOOST_DESCRIBE_STRUCT(EditProductTypePriceGetDtoList, (),
                      (productTypePriceId, productTypeId, productTypeValueNameId, subProductTypeId,
                       subProductTypeValueId, photoId, productTypeName, productTypeValueName, subProductTypeName,
                       subProductTypeValueName, barcode, warehouseCount, buyPrice, salePrice, buyPriceDollar,
                       salePriceDollar, grossPrice, grossPriceDollar, grossPriceControl, profitPercent, quantity))

// The product or variant of a combo component.
struct ContentProductTypePrice {
    QString id;
    QString name;
    double buyPrice = 0.0;
    double salePrice = 0.0;

    static ContentProductTypePrice fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ContentProductTypePrice&) const = default;
};
BOOST_DESCRIBE_STRUCT(ContentProductTypePrice, (), (id, name, buyPrice, salePrice))

// One stored component of a combo product.
struct ComboGetDtoList {
    QString comboId;
    // The component when it is a product, or when it is a variant.
    std::optional<ContentProductTypePrice> contentProduct;
    std::optional<ContentProductTypePrice> contentProductTypePrice;
    double amount = 0.0;
    double buyPrice = 0.0;
    double salePrice = 0.0;

    static ComboGetDtoList fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ComboGetDtoList&) const = default;
};
BOOST_DESCRIBE_STRUCT(ComboGetDtoList, (),
                      (comboId, contentProduct, contentProductTypePrice, amount, buyPrice, salePrice))

// The "object" of GET "product/{id}" as the product editor reads it.
struct ProductEdit {
    EditedProduct product;
    QList<EditProductTypePriceGetDtoList> productTypePriceGetDtoList;
    QList<ComboGetDtoList> comboGetDtoList;

    static ProductEdit fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ProductEdit&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductEdit, (), (product, productTypePriceGetDtoList, comboGetDtoList))

}  // namespace kavsar

#pragma once

// The records the product editor sends to create or change a product.

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavsar {

// One instalment offer of the online shop; read with the product for editing, shown by the
// editor, never sent with the product.
struct HalolNasiyaOption {
    double downPaymentPercent = 0.0;
    // Twelve when the server leaves it out.
    qint64 termMonths = 12;
    double price = 0.0;

    static HalolNasiyaOption fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const HalolNasiyaOption&) const = default;
};
BOOST_DESCRIBE_STRUCT(HalolNasiyaOption, (), (downPaymentPercent, termMonths, price))

// One component of a combo product, sent back as it was read.
struct ProductTypeComboDtoList {
    // How many of the component go into one combo.
    double amount = 0.0;
    double buyPrice = 0.0;
    QString comboId;
    // The component's product or variant.
    QString contentProductId;
    // Always empty.
    QString mainProductId;
    double salePrice = 0.0;
    // For display; not sent.
    QString productName;

    // The fields a copy may change; a field given no value keeps the current one.
    struct Changes {
        std::optional<double> amount = std::nullopt;
        std::optional<double> buyPrice = std::nullopt;
        std::optional<QString> comboId = std::nullopt;
        std::optional<QString> contentProductId = std::nullopt;
        std::optional<QString> mainProductId = std::nullopt;
        std::optional<double> salePrice = std::nullopt;
        std::optional<QString> productName = std::nullopt;
    };

    boost::json::object toJson() const;
    ProductTypeComboDtoList copyWith(const Changes& changes) const;
    bool operator==(const ProductTypeComboDtoList&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductTypeComboDtoList, (),
                      (amount, buyPrice, comboId, contentProductId, mainProductId, salePrice, productName))
BOOST_DESCRIBE_STRUCT(ProductTypeComboDtoList::Changes, (),
                      (amount, buyPrice, comboId, contentProductId, mainProductId, salePrice, productName))

// One variant of the product, with its own code and prices. The fields marked "not sent" serve
// the editor only.
struct ProductTypePricePostDtoList {
    QString barcode;
    double buyPrice = 0.0;
    double grossPrice = 0.0;
    QString photoId;
    // The stored variant; empty for one added in this edit.
    QString productTypePriceId;
    // The first variant type; not sent.
    QString productTypeId;
    QString productTypeValueId;
    // The second variant type, none when the variant has one type; not sent.
    std::optional<QString> subProductTypeId;
    // Sent as null when there is no second type.
    std::optional<QString> subProductTypeValueId;
    double profitPercent = 0.0;
    double salePrice = 0.0;
    double warehouseCount = 0.0;
    // Always 0.
    double taxPrice = 0.0;
    // Not sent.
    QString productTypeName;
    QString productTypeValueName;
    // Not sent, nor is the second type's value name.
    QString subProductTypeName;
    QString subProductTypeValueName;
    // Always false.
    bool update = false;
    // The prices entered in dollars; not sent.
    bool saleDollar = false;
    bool buyDollar = false;
    bool grossDollar = false;

    // The fields a copy may change; a field given no value keeps the current one.
    struct Changes {
        std::optional<QString> barcode = std::nullopt;
        std::optional<double> buyPrice = std::nullopt;
        std::optional<double> grossPrice = std::nullopt;
        std::optional<QString> photoId = std::nullopt;
        std::optional<QString> productTypeId = std::nullopt;
        std::optional<QString> productTypeValueId = std::nullopt;
        std::optional<QString> subProductTypeId = std::nullopt;
        std::optional<QString> subProductTypeValueId = std::nullopt;
        std::optional<double> salePrice = std::nullopt;
        std::optional<QString> productTypeName = std::nullopt;
        std::optional<QString> productTypeValueName = std::nullopt;
        std::optional<QString> subProductTypeName = std::nullopt;
        std::optional<QString> subProductTypeValueName = std::nullopt;
        std::optional<bool> saleDollar = std::nullopt;
        std::optional<bool> buyDollar = std::nullopt;
        std::optional<bool> grossDollar = std::nullopt;
    };

    boost::json::object toJson() const;
    ProductTypePricePostDtoList copyWith(const Changes& changes) const;
    bool operator==(const ProductTypePricePostDtoList&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductTypePricePostDtoList, (),
                      (barcode, buyPrice, grossPrice, photoId, productTypePriceId, productTypeId, productTypeValueId,
                       subProductTypeId, subProductTypeValueId, profitPercent, salePrice, warehouseCount, taxPrice,
                       productTypeName, productTypeValueName, subProductTypeName, subProductTypeValueName, update,
                       saleDollar, buyDollar, grossDollar))
BOOST_DESCRIBE_STRUCT(ProductTypePricePostDtoList::Changes, (),
                      (barcode, buyPrice, grossPrice, photoId, productTypeId, productTypeValueId, subProductTypeId,
                       subProductTypeValueId, salePrice, productTypeName, productTypeValueName, subProductTypeName,
                       subProductTypeValueName, saleDollar, buyDollar, grossDollar))

// The first fields of a product upload, in the order they are sent: more fields than one
// description holds, so the upload keeps them in this base and adds the rest after.
struct ProductUploadValues {
    QString agreementExportsId;
    QString agreementExportsPid;
    QString agreementLocalId;
    QString agreementLocalPid;
    QString attributes;
    QString barcode;
    // The branches the product is saved for.
    QStringList branchId;
    // Stock entered per branch: branch identifier to quantity.
    QMap<QString, double> branchStockAmounts;
    // Empty for no brand.
    QString brandId;
    QString briefDescription;
    QString businessId;
    bool buyDollar = false;
    double buyPrice = 0.0;
    QString categoryId;
    QString childCategoryId;
    QString webCategoryId;
    QString subWebCategoryId;
    // Always sent empty.
    QString dueDate;
    // ISO-8601 local date-time text.
    QString expireDate;
    // Sold online: shown in the web-site catalogue.
    bool global = false;
    double onlineDiscountPercent = 0.0;
    // The instalment price and offers the editor shows; not sent.
    double halolNasiyaPrice = 0.0;
    QList<HalolNasiyaOption> halolNasiyaOptions;
    // One day unless set.
    qint64 onlineDeliveryTimeMinutes = 1440;
    bool grossDollar = false;
    double grossPrice = 0.0;
    // The wholesale quantity.
    double grossPriceControl = 0.0;
    double height = 0.0;
    // The product form's arrival day.
    QString hsCode12;
    // The product form's minimum quantity.
    QString hsCode22;
    QString hsCode32;
    QString hsCode44;
    bool inStock = false;
    QString keyWord;
    // The seller's share for selling the product: a percentage when kpiPercent, else an amount.
    double kpi = 0.0;
    bool kpiPercent = false;
    QString langGroup;
    QString language;
    double length = 0.0;
    QString longDescription;
    QString measurementId;
    // The low-stock warning quantity.
    double minQuantity = 0.0;
    QString name;
    // Attachment identifiers of the main photo and of the online shop's photos.
    QString photoId;
    QStringList onlinePhotoIds;
    // The reference image for generating online photos; not sent.
    QString referenceImageId;
    // The instruction for the AI that writes about the product.
    QString aiPrompt;
    bool preorder = false;

    bool operator==(const ProductUploadValues&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductUploadValues, (),
                      (agreementExportsId, agreementExportsPid, agreementLocalId, agreementLocalPid, attributes,
                       barcode, branchId, branchStockAmounts, brandId, briefDescription, businessId, buyDollar,
                       buyPrice, categoryId, childCategoryId, webCategoryId, subWebCategoryId, dueDate, expireDate,
                       global, onlineDiscountPercent, halolNasiyaPrice, halolNasiyaOptions, onlineDeliveryTimeMinutes,
                       grossDollar, grossPrice, grossPriceControl, height, hsCode12, hsCode22, hsCode32, hsCode44,
                       inStock, keyWord, kpi, kpiPercent, langGroup, language, length, longDescription, measurementId,
                       minQuantity, name, photoId, onlinePhotoIds, referenceImageId, aiPrompt, preorder))

// The product editor's working copy of a product and the body of POST "product" and
// PUT "product/{id}". Every price is in som; a dollar flag only says the user entered that
// price in dollars. The editor keeps the kind flags consistent (a subscription is neither raw
// material nor finished product); the record does not.
struct ProductUploadModel : ProductUploadValues {
    QList<ProductTypeComboDtoList> productTypeComboDtoList;
    QList<ProductTypePricePostDtoList> productTypePricePostDtoList;
    double profitPercent = 0.0;
    bool saleDollar = false;
    double salePrice = 0.0;
    QString shippingClass;
    bool soldIndividualy = false;
    // The sum of branchStockAmounts when stock is entered per branch.
    double stockAmount = 0.0;
    // Always sent empty.
    QString subChildCategoryId;
    double tax = 0.0;
    // The kind of variants as the server names it ("SINGLE" for none).
    QString type;
    QString uniqueSku;
    double warehouseCount = 0.0;
    double weight = 0.0;
    double width = 0.0;
    // "AMOUNT" (cashbackValue is a sum) or "PERCENT".
    QString cashbackType = QStringLiteral("AMOUNT");
    double cashbackValue = 0.0;
    bool subscription = false;
    bool rawMaterial = false;
    bool finishedProduct = false;

    // The fields a copy may change; a field given no value keeps the current one.
    struct Changes {
        std::optional<QString> agreementExportsId = std::nullopt;
        std::optional<QString> agreementExportsPid = std::nullopt;
        std::optional<QString> agreementLocalId = std::nullopt;
        std::optional<QString> agreementLocalPid = std::nullopt;
        std::optional<QString> attributes = std::nullopt;
        std::optional<QString> barcode = std::nullopt;
        std::optional<QStringList> branchId = std::nullopt;
        std::optional<QMap<QString, double>> branchStockAmounts = std::nullopt;
        std::optional<QString> brandId = std::nullopt;
        std::optional<QString> briefDescription = std::nullopt;
        std::optional<QString> businessId = std::nullopt;
        std::optional<bool> buyDollar = std::nullopt;
        std::optional<double> buyPrice = std::nullopt;
        std::optional<QString> categoryId = std::nullopt;
        std::optional<QString> childCategoryId = std::nullopt;
        std::optional<QString> webCategoryId = std::nullopt;
        std::optional<QString> subWebCategoryId = std::nullopt;
        std::optional<QString> dueDate = std::nullopt;
        std::optional<QString> expireDate = std::nullopt;
        std::optional<bool> global = std::nullopt;
        std::optional<double> onlineDiscountPercent = std::nullopt;
        std::optional<double> halolNasiyaPrice = std::nullopt;
        std::optional<QList<HalolNasiyaOption>> halolNasiyaOptions = std::nullopt;
        std::optional<qint64> onlineDeliveryTimeMinutes = std::nullopt;
        std::optional<bool> grossDollar = std::nullopt;
        std::optional<double> grossPrice = std::nullopt;
        std::optional<double> grossPriceControl = std::nullopt;
        std::optional<double> height = std::nullopt;
        std::optional<QString> hsCode12 = std::nullopt;
        std::optional<QString> hsCode22 = std::nullopt;
        std::optional<QString> hsCode32 = std::nullopt;
        std::optional<QString> hsCode44 = std::nullopt;
        std::optional<bool> inStock = std::nullopt;
        std::optional<QString> keyWord = std::nullopt;
        std::optional<double> kpi = std::nullopt;
        std::optional<bool> kpiPercent = std::nullopt;
        std::optional<QString> langGroup = std::nullopt;
        std::optional<QString> language = std::nullopt;
        std::optional<double> length = std::nullopt;
        std::optional<QString> longDescription = std::nullopt;
        std::optional<QString> measurementId = std::nullopt;
        std::optional<double> minQuantity = std::nullopt;
        std::optional<QString> name = std::nullopt;
        std::optional<QString> photoId = std::nullopt;
        std::optional<QStringList> onlinePhotoIds = std::nullopt;
        std::optional<QString> referenceImageId = std::nullopt;
        std::optional<QString> aiPrompt = std::nullopt;
        std::optional<bool> preorder = std::nullopt;
        std::optional<QList<ProductTypeComboDtoList>> productTypeComboDtoList = std::nullopt;
        std::optional<QList<ProductTypePricePostDtoList>> productTypePricePostDtoList = std::nullopt;
        std::optional<double> profitPercent = std::nullopt;
        std::optional<bool> saleDollar = std::nullopt;
        std::optional<double> salePrice = std::nullopt;
        std::optional<QString> shippingClass = std::nullopt;
        std::optional<bool> soldIndividualy = std::nullopt;
        std::optional<double> stockAmount = std::nullopt;
        std::optional<QString> subChildCategoryId = std::nullopt;
        std::optional<double> tax = std::nullopt;
        std::optional<QString> type = std::nullopt;
        std::optional<QString> uniqueSku = std::nullopt;
        std::optional<double> warehouseCount = std::nullopt;
        std::optional<double> weight = std::nullopt;
        std::optional<double> width = std::nullopt;
        std::optional<QString> cashbackType = std::nullopt;
        std::optional<double> cashbackValue = std::nullopt;
        std::optional<bool> subscription = std::nullopt;
        std::optional<bool> rawMaterial = std::nullopt;
        std::optional<bool> finishedProduct = std::nullopt;
    };

    boost::json::object toJson() const;
    ProductUploadModel copyWith(const Changes& changes) const;
    bool operator==(const ProductUploadModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductUploadModel, (ProductUploadValues),
                      (productTypeComboDtoList, productTypePricePostDtoList, profitPercent, saleDollar, salePrice,
                       shippingClass, soldIndividualy, stockAmount, subChildCategoryId, tax, type, uniqueSku,
                       warehouseCount, weight, width, cashbackType, cashbackValue, subscription, rawMaterial,
                       finishedProduct))

}  // namespace kavsar

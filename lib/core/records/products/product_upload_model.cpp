#include "core/records/products/product_upload_model.h"

#include "core/records/json/copy_with.h"
#include "core/records/json/fields_except.h"
#include "toolkit/json/described.h"

namespace kavsar {

TOOLKIT_JSON_DESCRIBED_RECORD(HalolNasiyaOption, "HalolNasiyaOption")

boost::json::object ProductTypeComboDtoList::toJson() const {
    return writeDescribedExcept(*this, {"productName"});
}

ProductTypeComboDtoList ProductTypeComboDtoList::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
}

boost::json::object ProductTypePricePostDtoList::toJson() const {
    return writeDescribedExcept(*this, {"productTypeId", "subProductTypeId", "productTypeName", "subProductTypeName",
                                        "subProductTypeValueName", "saleDollar", "buyDollar", "grossDollar"});
}

ProductTypePricePostDtoList ProductTypePricePostDtoList::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
}

// The editor's instalment figures and reference image stay with it.
boost::json::object ProductUploadModel::toJson() const {
    return writeDescribedExcept(*this, {"halolNasiyaPrice", "halolNasiyaOptions", "referenceImageId"});
}

ProductUploadModel ProductUploadModel::copyWith(const Changes& changes) const {
    ProductUploadModel copy = *this;
    takeChange(copy.agreementExportsId, changes.agreementExportsId);
    takeChange(copy.agreementExportsPid, changes.agreementExportsPid);
    takeChange(copy.agreementLocalId, changes.agreementLocalId);
    takeChange(copy.agreementLocalPid, changes.agreementLocalPid);
    takeChange(copy.attributes, changes.attributes);
    takeChange(copy.barcode, changes.barcode);
    takeChange(copy.branchId, changes.branchId);
    takeChange(copy.branchStockAmounts, changes.branchStockAmounts);
    takeChange(copy.brandId, changes.brandId);
    takeChange(copy.briefDescription, changes.briefDescription);
    takeChange(copy.businessId, changes.businessId);
    takeChange(copy.buyDollar, changes.buyDollar);
    takeChange(copy.buyPrice, changes.buyPrice);
    takeChange(copy.categoryId, changes.categoryId);
    takeChange(copy.childCategoryId, changes.childCategoryId);
    takeChange(copy.webCategoryId, changes.webCategoryId);
    takeChange(copy.subWebCategoryId, changes.subWebCategoryId);
    takeChange(copy.dueDate, changes.dueDate);
    takeChange(copy.expireDate, changes.expireDate);
    takeChange(copy.global, changes.global);
    takeChange(copy.onlineDiscountPercent, changes.onlineDiscountPercent);
    takeChange(copy.halolNasiyaPrice, changes.halolNasiyaPrice);
    takeChange(copy.halolNasiyaOptions, changes.halolNasiyaOptions);
    takeChange(copy.onlineDeliveryTimeMinutes, changes.onlineDeliveryTimeMinutes);
    takeChange(copy.grossDollar, changes.grossDollar);
    takeChange(copy.grossPrice, changes.grossPrice);
    takeChange(copy.grossPriceControl, changes.grossPriceControl);
    takeChange(copy.height, changes.height);
    takeChange(copy.hsCode12, changes.hsCode12);
    takeChange(copy.hsCode22, changes.hsCode22);
    takeChange(copy.hsCode32, changes.hsCode32);
    takeChange(copy.hsCode44, changes.hsCode44);
    takeChange(copy.inStock, changes.inStock);
    takeChange(copy.keyWord, changes.keyWord);
    takeChange(copy.kpi, changes.kpi);
    takeChange(copy.kpiPercent, changes.kpiPercent);
    takeChange(copy.langGroup, changes.langGroup);
    takeChange(copy.language, changes.language);
    takeChange(copy.length, changes.length);
    takeChange(copy.longDescription, changes.longDescription);
    takeChange(copy.measurementId, changes.measurementId);
    takeChange(copy.minQuantity, changes.minQuantity);
    takeChange(copy.name, changes.name);
    takeChange(copy.photoId, changes.photoId);
    takeChange(copy.onlinePhotoIds, changes.onlinePhotoIds);
    takeChange(copy.referenceImageId, changes.referenceImageId);
    takeChange(copy.aiPrompt, changes.aiPrompt);
    takeChange(copy.preorder, changes.preorder);
    takeChange(copy.productTypeComboDtoList, changes.productTypeComboDtoList);
    takeChange(copy.productTypePricePostDtoList, changes.productTypePricePostDtoList);
    takeChange(copy.profitPercent, changes.profitPercent);
    takeChange(copy.saleDollar, changes.saleDollar);
    takeChange(copy.salePrice, changes.salePrice);
    takeChange(copy.shippingClass, changes.shippingClass);
    takeChange(copy.soldIndividualy, changes.soldIndividualy);
    takeChange(copy.stockAmount, changes.stockAmount);
    takeChange(copy.subChildCategoryId, changes.subChildCategoryId);
    takeChange(copy.tax, changes.tax);
    takeChange(copy.type, changes.type);
    takeChange(copy.uniqueSku, changes.uniqueSku);
    takeChange(copy.warehouseCount, changes.warehouseCount);
    takeChange(copy.weight, changes.weight);
    takeChange(copy.width, changes.width);
    takeChange(copy.cashbackType, changes.cashbackType);
    takeChange(copy.cashbackValue, changes.cashbackValue);
    takeChange(copy.subscription, changes.subscription);
    takeChange(copy.rawMaterial, changes.rawMaterial);
    takeChange(copy.finishedProduct, changes.finishedProduct);
    return copy;
}

}  // namespace kavsar

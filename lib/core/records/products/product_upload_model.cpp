#include "core/records/products/product_upload_model.h"

#include "core/records/json/copy_with.h"
#include "core/records/json/fields_except.h"
#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::putFields;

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

boost::json::object ProductUploadModel::toJson() const {
    boost::json::object o;
    putFields(o, *this);
    put(o, "branchStockAmounts", branchStockAmounts);
    put(o, "brandId", brandId);
    put(o, "briefDescription", briefDescription);
    put(o, "businessId", businessId);
    put(o, "buyDollar", buyDollar);
    put(o, "buyPrice", buyPrice);
    put(o, "categoryId", categoryId);
    put(o, "childCategoryId", childCategoryId);
    put(o, "webCategoryId", webCategoryId);
    put(o, "subWebCategoryId", subWebCategoryId);
    put(o, "dueDate", dueDate);
    put(o, "expireDate", expireDate);
    put(o, "global", global);
    put(o, "onlineDiscountPercent", onlineDiscountPercent);
    put(o, "onlineDeliveryTimeMinutes", onlineDeliveryTimeMinutes);
    put(o, "grossDollar", grossDollar);
    put(o, "grossPrice", grossPrice);
    put(o, "grossPriceControl", grossPriceControl);
    put(o, "height", height);
    put(o, "hsCode12", hsCode12);
    put(o, "hsCode22", hsCode22);
    put(o, "hsCode32", hsCode32);
    put(o, "hsCode44", hsCode44);
    put(o, "inStock", inStock);
    put(o, "keyWord", keyWord);
    put(o, "kpi", kpi);
    put(o, "kpiPercent", kpiPercent);
    put(o, "langGroup", langGroup);
    put(o, "language", language);
    put(o, "length", length);
    put(o, "longDescription", longDescription);
    put(o, "measurementId", measurementId);
    put(o, "minQuantity", minQuantity);
    put(o, "name", name);
    put(o, "photoId", photoId);
    put(o, "onlinePhotoIds", onlinePhotoIds);
    put(o, "aiPrompt", aiPrompt);
    put(o, "preorder", preorder);
    put(o, "productTypeComboDtoList", productTypeComboDtoList);
    put(o, "productTypePricePostDtoList", productTypePricePostDtoList);
    put(o, "profitPercent", profitPercent);
    put(o, "saleDollar", saleDollar);
    put(o, "salePrice", salePrice);
    put(o, "shippingClass", shippingClass);
    put(o, "soldIndividualy", soldIndividualy);
    put(o, "stockAmount", stockAmount);
    put(o, "subChildCategoryId", subChildCategoryId);
    put(o, "tax", tax);
    put(o, "type", type);
    put(o, "uniqueSku", uniqueSku);
    put(o, "warehouseCount", warehouseCount);
    put(o, "weight", weight);
    put(o, "width", width);
    put(o, "cashbackType", cashbackType);
    put(o, "cashbackValue", cashbackValue);
    put(o, "subscription", subscription);
    put(o, "rawMaterial", rawMaterial);
    put(o, "finishedProduct", finishedProduct);
    return o;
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

#include "core/records/products/product_edit.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

EditedProduct EditedProduct::fromJson(const boost::json::value& value) {
    const Reader r(value, "EditedProduct");
    EditedProduct m;
    m.id = r.text("id");
    m.createdAt = r.integer("createdAt");
    m.updateAt = r.integer("updateAt");
    m.name = r.text("name");
    m.uniqueSku = r.text("uniqueSku");
    m.salePrice = r.decimal("salePrice");
    m.salePriceDollar = r.decimal("salePriceDollar");
    m.language = r.text("language");
    m.stockAmount = r.decimal("stockAmount");
    m.inStock = r.boolean("inStock");
    m.preorder = r.boolean("preorder");
    m.length = r.decimal("length");
    m.width = r.decimal("width");
    m.height = r.decimal("height");
    m.weight = r.decimal("weight");
    m.hsCode12 = r.text("hsCode12");
    m.hsCode22 = r.text("hsCode22");
    m.hsCode32 = r.text("hsCode32");
    m.hsCode44 = r.text("hsCode44");
    m.keyWord = r.text("keyWord");
    m.briefDescription = r.text("briefDescription");
    m.longDescription = r.text("longDescription");
    m.agreementExportsId = r.text("agreementExportsId");
    m.agreementExportsPid = r.text("agreementExportsPid");
    m.agreementLocalId = r.text("agreementLocalId");
    m.agreementLocalPid = r.text("agreementLocalPid");
    m.langGroup = r.text("langGroup");
    m.shippingClass = r.text("shippingClass");
    m.attributes = r.text("attributes");
    m.soldIndividualy = r.boolean("soldIndividualy");
    m.dueDate = r.decimal("dueDate");
    m.active = r.boolean("active");
    m.profitPercent = r.decimal("profitPercent");
    m.tax = r.decimal("tax");
    m.buyPrice = r.decimal("buyPrice");
    m.grossPrice = r.decimal("grossPrice");
    m.grossPriceDollar = r.decimal("grossPriceDollar");
    m.grossPriceMyControl = r.decimal("grossPriceMyControl");
    m.buyPriceDollar = r.decimal("buyPriceDollar");
    m.buyDollar = r.boolean("buyDollar");
    m.saleDollar = r.boolean("saleDollar");
    m.grossDollar = r.boolean("grossDollar");
    m.kpiPercent = r.boolean("kpiPercent");
    m.kpi = r.decimal("kpi");
    m.expireDate = r.integer("expireDate");
    m.barcode = r.text("barcode");
    m.minQuantity = r.decimal("minQuantity");
    m.type = r.text("type");
    m.brand = r.optional<BrandModel>("brand");
    m.category = r.optional<CategoryModel>("category");
    m.childCategory = r.optional<CategoryModel>("childCategory");
    m.measurement = r.record<MeasurementModel>("measurement");
    m.photo = r.optional<ImageModel>("photo");
    m.onlinePhotos = r.list<ImageModel>("onlinePhotos");
    m.aiPrompt = r.text("aiPrompt");
    m.business = r.record<BusinessModel>("business");
    m.branch = r.list<BranchModel>("branch");
    m.warehouseCount = r.decimal("warehouseCount");
    m.quantity = r.decimal("quantity");
    m.isGlobal = r.boolean("isGlobal");
    m.onlineDiscountPercent = r.decimal("onlineDiscountPercent");
    m.halolNasiyaPrice = r.decimal("halolNasiyaPrice");
    m.halolNasiyaOptions = r.list<HalolNasiyaOption>("halolNasiyaOptions");
    m.onlineDeliveryTimeMinutes = r.integer("onlineDeliveryTimeMinutes", 1440);
    m.cashbackType = r.text("cashbackType");
    m.cashbackValue = r.decimal("cashbackValue");
    m.webCategoryId = r.optional<QString>("webCategoryId");
    m.subWebCategoryId = r.optional<QString>("subWebCategoryId");
    m.safetyStock = r.optional<QString>("safetyStock");
    m.leadTimeDays = r.optional<QString>("leadTimeDays");
    m.subscription = r.boolean("subscription");
    m.rawMaterial = r.boolean("rawMaterial");
    m.finishedProduct = r.boolean("finishedProduct");
    return m;
}

boost::json::object EditedProduct::toJson() const {
    boost::json::object o;
    o.reserve(73);
    put(o, "id", id);
    put(o, "createdAt", createdAt);
    put(o, "updateAt", updateAt);
    put(o, "name", name);
    put(o, "uniqueSku", uniqueSku);
    put(o, "salePrice", salePrice);
    put(o, "salePriceDollar", salePriceDollar);
    put(o, "language", language);
    put(o, "stockAmount", stockAmount);
    put(o, "inStock", inStock);
    put(o, "preorder", preorder);
    put(o, "length", length);
    put(o, "width", width);
    put(o, "height", height);
    put(o, "weight", weight);
    put(o, "hsCode12", hsCode12);
    put(o, "hsCode22", hsCode22);
    put(o, "hsCode32", hsCode32);
    put(o, "hsCode44", hsCode44);
    put(o, "keyWord", keyWord);
    put(o, "briefDescription", briefDescription);
    put(o, "longDescription", longDescription);
    put(o, "agreementExportsId", agreementExportsId);
    put(o, "agreementExportsPid", agreementExportsPid);
    put(o, "agreementLocalId", agreementLocalId);
    put(o, "agreementLocalPid", agreementLocalPid);
    put(o, "langGroup", langGroup);
    put(o, "shippingClass", shippingClass);
    put(o, "attributes", attributes);
    put(o, "soldIndividualy", soldIndividualy);
    put(o, "dueDate", dueDate);
    put(o, "active", active);
    put(o, "profitPercent", profitPercent);
    put(o, "tax", tax);
    put(o, "buyPrice", buyPrice);
    put(o, "grossPrice", grossPrice);
    put(o, "grossPriceDollar", grossPriceDollar);
    put(o, "grossPriceMyControl", grossPriceMyControl);
    put(o, "buyPriceDollar", buyPriceDollar);
    put(o, "buyDollar", buyDollar);
    put(o, "saleDollar", saleDollar);
    put(o, "grossDollar", grossDollar);
    put(o, "kpiPercent", kpiPercent);
    put(o, "kpi", kpi);
    put(o, "expireDate", expireDate);
    put(o, "barcode", barcode);
    put(o, "minQuantity", minQuantity);
    put(o, "type", type);
    put(o, "brand", brand);
    put(o, "category", category);
    put(o, "childCategory", childCategory);
    put(o, "measurement", measurement);
    put(o, "photo", photo);
    put(o, "onlinePhotos", onlinePhotos);
    put(o, "aiPrompt", aiPrompt);
    put(o, "business", business);
    put(o, "branch", branch);
    put(o, "warehouseCount", warehouseCount);
    put(o, "quantity", quantity);
    put(o, "isGlobal", isGlobal);
    put(o, "onlineDiscountPercent", onlineDiscountPercent);
    put(o, "halolNasiyaPrice", halolNasiyaPrice);
    put(o, "halolNasiyaOptions", halolNasiyaOptions);
    put(o, "onlineDeliveryTimeMinutes", onlineDeliveryTimeMinutes);
    put(o, "cashbackType", cashbackType);
    put(o, "cashbackValue", cashbackValue);
    put(o, "webCategoryId", webCategoryId);
    put(o, "subWebCategoryId", subWebCategoryId);
    put(o, "safetyStock", safetyStock);
    put(o, "leadTimeDays", leadTimeDays);
    put(o, "subscription", subscription);
    put(o, "rawMaterial", rawMaterial);
    put(o, "finishedProduct", finishedProduct);
    return o;
}

EditProductTypePriceGetDtoList EditProductTypePriceGetDtoList::fromJson(const boost::json::value& value) {
    const Reader r(value, "EditProductTypePriceGetDtoList");
    EditProductTypePriceGetDtoList m;
    m.productTypePriceId = r.text("productTypePriceId");
    m.productTypeId = r.text("productTypeId");
    m.productTypeValueNameId = r.text("productTypeValueNameId");
    m.subProductTypeId = r.text("subProductTypeId");
    m.subProductTypeValueId = r.text("subProductTypeValueId");
    m.photoId = r.text("photoId");
    m.productTypeName = r.text("productTypeName");
    m.productTypeValueName = r.text("productTypeValueName");
    m.subProductTypeName = r.text("subProductTypeName");
    m.subProductTypeValueName = r.text("subProductTypeValueName");
    m.barcode = r.text("barcode");
    m.warehouseCount = r.decimal("warehouseCount");
    m.buyPrice = r.decimal("buyPrice");
    m.salePrice = r.decimal("salePrice");
    m.buyPriceDollar = r.decimal("buyPriceDollar");
    m.salePriceDollar = r.decimal("salePriceDollar");
    m.grossPrice = r.decimal("grossPrice");
    m.grossPriceDollar = r.decimal("grossPriceDollar");
    m.grossPriceControl = r.decimal("grossPriceControl");
    m.profitPercent = r.decimal("profitPercent");
    m.quantity = r.decimal("quantity");
    return m;
}

boost::json::object EditProductTypePriceGetDtoList::toJson() const {
    boost::json::object o;
    o.reserve(21);
    put(o, "productTypePriceId", productTypePriceId);
    put(o, "productTypeId", productTypeId);
    put(o, "productTypeValueNameId", productTypeValueNameId);
    put(o, "subProductTypeId", subProductTypeId);
    put(o, "subProductTypeValueId", subProductTypeValueId);
    put(o, "photoId", photoId);
    put(o, "productTypeName", productTypeName);
    put(o, "productTypeValueName", productTypeValueName);
    put(o, "subProductTypeName", subProductTypeName);
    put(o, "subProductTypeValueName", subProductTypeValueName);
    put(o, "barcode", barcode);
    put(o, "warehouseCount", warehouseCount);
    put(o, "buyPrice", buyPrice);
    put(o, "salePrice", salePrice);
    put(o, "buyPriceDollar", buyPriceDollar);
    put(o, "salePriceDollar", salePriceDollar);
    put(o, "grossPrice", grossPrice);
    put(o, "grossPriceDollar", grossPriceDollar);
    put(o, "grossPriceControl", grossPriceControl);
    put(o, "profitPercent", profitPercent);
    put(o, "quantity", quantity);
    return o;
}

ContentProductTypePrice ContentProductTypePrice::fromJson(const boost::json::value& value) {
    const Reader r(value, "ContentProductTypePrice");
    ContentProductTypePrice m;
    m.id = r.text("id");
    m.name = r.text("name");
    m.buyPrice = r.decimal("buyPrice");
    m.salePrice = r.decimal("salePrice");
    return m;
}

boost::json::object ContentProductTypePrice::toJson() const {
    boost::json::object o;
    o.reserve(4);
    put(o, "id", id);
    put(o, "name", name);
    put(o, "buyPrice", buyPrice);
    put(o, "salePrice", salePrice);
    return o;
}

ComboGetDtoList ComboGetDtoList::fromJson(const boost::json::value& value) {
    const Reader r(value, "ComboGetDtoList");
    ComboGetDtoList m;
    m.comboId = r.text("comboId");
    m.contentProduct = r.optional<ContentProductTypePrice>("contentProduct");
    m.contentProductTypePrice = r.optional<ContentProductTypePrice>("contentProductTypePrice");
    m.amount = r.decimal("amount");
    m.buyPrice = r.decimal("buyPrice");
    m.salePrice = r.decimal("salePrice");
    return m;
}

boost::json::object ComboGetDtoList::toJson() const {
    boost::json::object o;
    o.reserve(6);
    put(o, "comboId", comboId);
    put(o, "contentProduct", contentProduct);
    put(o, "contentProductTypePrice", contentProductTypePrice);
    put(o, "amount", amount);
    put(o, "buyPrice", buyPrice);
    put(o, "salePrice", salePrice);
    return o;
}

ProductEdit ProductEdit::fromJson(const boost::json::value& value) {
    const Reader r(value, "ProductEdit");
    ProductEdit m;
    m.product = r.record<EditedProduct>("product");
    m.productTypePriceGetDtoList = r.list<EditProductTypePriceGetDtoList>("productTypePriceGetDtoList");
    m.comboGetDtoList = r.list<ComboGetDtoList>("comboGetDtoList");
    return m;
}

boost::json::object ProductEdit::toJson() const {
    boost::json::object o;
    o.reserve(3);
    put(o, "product", product);
    put(o, "productTypePriceGetDtoList", productTypePriceGetDtoList);
    put(o, "comboGetDtoList", comboGetDtoList);
    return o;
}

}  // namespace kavsar

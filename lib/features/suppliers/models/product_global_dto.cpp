#include "features/suppliers/models/product_global_dto.h"

#include "toolkit/json/described.h"
#include "toolkit/json/json.h"

namespace kavsar::suppliers {

using toolkit::json::JsonTypeError;
using toolkit::json::Reader;
using toolkit::json::readFields;

namespace {

template <typename T>
T requiredCatalogueValue(const Reader& r, std::string_view key) {
    const boost::json::value* value = r.find(key);
    if (!value)
        throw JsonTypeError(std::string(key), "required value", r.object().contains(key) ? "null" : "nothing");
    return toolkit::json::readValue<T>(*value, key);
}

}  // namespace

ProductVariantDto ProductVariantDto::fromJson(const boost::json::value& value) {
    const Reader r(value, "variant");
    ProductVariantDto v;
    v.id = requiredCatalogueValue<QString>(r, "id");
    v.name = requiredCatalogueValue<QString>(r, "name");
    v.barcode = requiredCatalogueValue<QString>(r, "barcode");
    v.salePrice = requiredCatalogueValue<double>(r, "salePrice");
    v.grossPrice = requiredCatalogueValue<double>(r, "grossPrice");
    v.photoId = r.optional<QString>("photoId");
    return v;
}

ProductGlobalDto ProductGlobalDto::fromJson(const boost::json::value& value) {
    const Reader r(value, "product");
    ProductGlobalDto p;
    readFields(r, p);
    p.id = requiredCatalogueValue<QString>(r, "id");
    p.name = requiredCatalogueValue<QString>(r, "name");
    p.barcode = requiredCatalogueValue<QString>(r, "barcode");
    p.salePrice = requiredCatalogueValue<double>(r, "salePrice");
    p.grossPrice = requiredCatalogueValue<double>(r, "grossPrice");
    return p;
}

}  // namespace kavsar::suppliers

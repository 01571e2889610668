#include "features/suppliers/models/product_global_dto.h"

#include "toolkit/json/described.h"
#include "toolkit/json/json.h"
#include "toolkit/json/required_value.h"

namespace kavsar::suppliers {

using toolkit::json::Reader;
using toolkit::json::readFields;
using toolkit::json::requiredEntry;

namespace {

// The fields a product and each of its variants must carry.
template <typename Record>
void readCatalogueFields(const Reader& r, Record& record) {
    record.id = requiredEntry<QString>(r, "id");
    record.name = requiredEntry<QString>(r, "name");
    record.barcode = requiredEntry<QString>(r, "barcode");
    record.salePrice = requiredEntry<double>(r, "salePrice");
    record.grossPrice = requiredEntry<double>(r, "grossPrice");
}

}  // namespace

ProductVariantDto ProductVariantDto::fromJson(const boost::json::value& value) {
    const Reader r(value, "variant");
    ProductVariantDto v;
    readCatalogueFields(r, v);
    v.photoId = r.optional<QString>("photoId");
    return v;
}

ProductGlobalDto ProductGlobalDto::fromJson(const boost::json::value& value) {
    const Reader r(value, "product");
    ProductGlobalDto p;
    readFields(r, p);
    readCatalogueFields(r, p);
    return p;
}

}  // namespace kavsar::suppliers

#include "core/records/products/product_edit.h"

#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::readDescribed;
using toolkit::json::writeDescribed;

EditedProduct EditedProduct::fromJson(const boost::json::value& value) {
    return readDescribed<EditedProduct>(value, "EditedProduct");
}

boost::json::object EditedProduct::toJson() const {
    return writeDescribed(*this);
}

EditProductTypePriceGetDtoList EditProductTypePriceGetDtoList::fromJson(const boost::json::value& value) {
    return readDescribed<EditProductTypePriceGetDtoList>(value, "EditProductTypePriceGetDtoList");
}

boost::json::object EditProductTypePriceGetDtoList::toJson() const {
    return writeDescribed(*this);
}

ContentProductTypePrice ContentProductTypePrice::fromJson(const boost::json::value& value) {
    return readDescribed<ContentProductTypePrice>(value, "ContentProductTypePrice");
}

boost::json::object ContentProductTypePrice::toJson() const {
    return writeDescribed(*this);
}

ComboGetDtoList ComboGetDtoList::fromJson(const boost::json::value& value) {
    return readDescribed<ComboGetDtoList>(value, "ComboGetDtoList");
}

boost::json::object ComboGetDtoList::toJson() const {
    return writeDescribed(*this);
}

ProductEdit ProductEdit::fromJson(const boost::json::value& value) {
    return readDescribed<ProductEdit>(value, "ProductEdit");
}

boost::json::object ProductEdit::toJson() const {
    return writeDescribed(*this);
}

}  // namespace kavsar

#include "core/records/category/category_model.h"

#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::readDescribed;
using toolkit::json::writeDescribed;

CategoryModel CategoryModel::fromJson(const boost::json::value& value) {
    return readDescribed<CategoryModel>(value, "CategoryModel");
}

boost::json::object CategoryModel::toJson() const {
    return writeDescribed(*this);
}

}  // namespace kavsar

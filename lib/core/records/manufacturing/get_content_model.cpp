#include "core/records/manufacturing/get_content_model.h"

#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::readDescribed;
using toolkit::json::writeDescribed;

ContentModel ContentModel::fromJson(const boost::json::value& value) {
    return readDescribed<ContentModel>(value, "ContentModel");
}

boost::json::object ContentModel::toJson() const {
    return writeDescribed(*this);
}

ContentModelPageable ContentModelPageable::fromJson(const boost::json::value& value) {
    return readDescribed<ContentModelPageable>(value, "ContentModelPageable");
}

boost::json::object ContentModelPageable::toJson() const {
    return writeDescribed(*this);
}

}  // namespace kavsar

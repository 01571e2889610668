#include "core/records/image/image_model.h"

#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::readDescribed;
using toolkit::json::writeDescribed;

ImageModel ImageModel::fromJson(const boost::json::value& value) {
    return readDescribed<ImageModel>(value, "ImageModel");
}

boost::json::object ImageModel::toJson() const {
    return writeDescribed(*this);
}

}  // namespace kavsar

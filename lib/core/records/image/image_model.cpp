#include "core/records/image/image_model.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

ImageModel ImageModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "ImageModel");
    ImageModel m;
    m.id = r.text("id");
    m.createdAt = r.integer("createdAt");
    m.updateAt = r.integer("updateAt");
    m.fileOriginalName = r.text("fileOriginalName");
    m.size = r.integer("size");
    m.contentType = r.text("contentType");
    return m;
}

boost::json::object ImageModel::toJson() const {
    boost::json::object o;
    o.reserve(6);
    put(o, "id", id);
    put(o, "createdAt", createdAt);
    put(o, "updateAt", updateAt);
    put(o, "fileOriginalName", fileOriginalName);
    put(o, "size", size);
    put(o, "contentType", contentType);
    return o;
}

}  // namespace kavsar

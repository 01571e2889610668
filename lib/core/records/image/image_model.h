#pragma once

// One stored file (attachment) of the server.

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QString>

namespace kavsar {

// The upload answer of "attachment/upload"; its id is what the photo fields of other records hold.
struct ImageModel {
    QString id;
    // Epoch milliseconds.
    qint64 createdAt = 0;
    qint64 updateAt = 0;
    QString fileOriginalName;
    // In bytes.
    qint64 size = 0;
    QString contentType;

    static ImageModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ImageModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(ImageModel, (), (id, createdAt, updateAt, fileOriginalName, size, contentType))

}  // namespace kavsar

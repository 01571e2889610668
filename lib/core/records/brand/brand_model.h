#pragma once

// A brand of the business.

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QString>

namespace kavsar {

struct BrandModel {
    QString id;
    QString name;

    static BrandModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const BrandModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(BrandModel, (), (id, name))

}  // namespace kavsar

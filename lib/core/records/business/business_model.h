#pragma once

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QString>

namespace kavsar {

// The business as the business endpoint returns it (the fields of Business without category).
struct BusinessModel {
    QString id;
    qint64 createdAt = 0;
    qint64 updateAt = 0;
    QString name;
    QString description;
    bool saleMinus = false;
    bool delete_ = false;  // key "delete"
    bool cheapSellingPrice = false;
    bool grossPriceControl = false;
    qint64 editDays = 0;
    bool active = false;

    static BusinessModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const BusinessModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(BusinessModel, (),
                      (id, createdAt, updateAt, name, description, saleMinus, delete_, cheapSellingPrice,
                       grossPriceControl, editDays, active))

}  // namespace kavsar

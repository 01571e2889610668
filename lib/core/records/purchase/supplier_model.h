#pragma once

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QString>

namespace kavsar {

// A supplier of the business.
struct SupplierModel {
    QString id;
    qint64 createdAt = 0;
    QString name;
    QString phoneNumber;
    QString telegram;
    bool juridical = false;  // a legal entity
    QString inn;             // taxpayer number
    double debt = 0.0;

    static SupplierModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const SupplierModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(SupplierModel, (), (id, createdAt, name, phoneNumber, telegram, juridical, inn, debt))

}  // namespace kavsar

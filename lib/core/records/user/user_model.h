#pragma once

#include "core/records/branch/branch_model.h"
#include "core/records/business/business_model.h"
#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavsar {

// The business category. Its reader is lenient: each text field takes any value's text
// form, and the timestamps also accept whole numbers written as text.
struct Category {
    QString id;
    QString name;
    QString description;
    qint64 createdAt = 0;
    qint64 updateAt = 0;
    QString bannerImage;
    QString thumbnailImage;

    static Category fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const Category&) const = default;
};
BOOST_DESCRIBE_STRUCT(Category, (), (id, name, description, createdAt, updateAt, bannerImage, thumbnailImage))

// The business nested in a user or role: the business endpoint's fields and its category.
struct Business : BusinessModel {
    std::optional<Category> category;

    static Business fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const Business&) const = default;
};
BOOST_DESCRIBE_STRUCT(Business, (BusinessModel), (category))

// A role with its permission codes.
struct Role {
    QString id;
    qint64 createdAt = 0;
    qint64 updateAt = 0;
    QString name;
    QStringList permissions;
    Business business;
    bool office = false;
    QString dashboardConfig;

    static Role fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const Role&) const = default;
};
BOOST_DESCRIBE_STRUCT(Role, (), (id, createdAt, updateAt, name, permissions, business, office, dashboardConfig))

// A user of the business: the signed-in user, the sellers of a branch, user lists.
struct UserModel {
    QString id;
    qint64 createdAt = 0;
    qint64 updateAt = 0;
    QString firstName;
    QString lastName;
    QString username;
    QString password;
    bool sex = false;
    Role role;
    Business business;
    QList<BranchModel> branches;
    bool active = false;
    qint64 salary = 0;
    QString arrivalTime;
    QString leaveTime;
    bool enabled = false;
    bool accountNonExpired = false;
    bool accountNonLocked = false;
    bool credentialsNonExpired = false;
    bool grossPriceControlOneUser = false;

    static UserModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const UserModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(UserModel, (),
                      (id, createdAt, updateAt, firstName, lastName, username, password, sex, role, business, branches,
                       active, salary, arrivalTime, leaveTime, enabled, accountNonExpired, accountNonLocked,
                       credentialsNonExpired, grossPriceControlOneUser))

}  // namespace kavsar

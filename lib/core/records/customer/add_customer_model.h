#pragma once

#include "core/records/customer/customer_trade_model.h"
#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavsar {

// A customer as it is created, edited and fetched by id. The id travels in the request path,
// so it is never written and takes no part in equality.
struct AddCustomerModel {
    std::optional<QString> id;  // empty when read; none when built without one
    QString name;
    QString phoneNumber;
    QString telegram;
    QString customerGroupId;  // empty: no group
    QString description;
    QStringList branches;
    double debt = 0.0;
    double latitude = 0.0;
    double longitude = 0.0;
    QString address;
    qint64 birthday = 0;     // 0: not set
    qint64 contactDate = 0;  // 0: not set
    QString toliqism;
    QString familya;
    std::optional<bool> sex;  // true male, false female, none not given
    QString traderId;
    std::optional<QMap<QString, QString>> branchNames;  // branch id to branch name

    struct Changes {
        std::optional<QString> name{};
        std::optional<QString> phoneNumber{};
        std::optional<QString> telegram{};
        std::optional<QString> customerGroupId{};
        std::optional<QString> description{};
        std::optional<QStringList> branches{};
        std::optional<double> debt{};
        std::optional<double> latitude{};
        std::optional<double> longitude{};
        std::optional<QString> address{};
        std::optional<qint64> birthday{};
        std::optional<qint64> contactDate{};
        std::optional<QString> toliqism{};
        std::optional<QString> familya{};
        std::optional<bool> sex{};
        std::optional<QString> traderId{};
        std::optional<QMap<QString, QString>> branchNames{};
    };

    static AddCustomerModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    AddCustomerModel copyWith(const Changes& changes) const;
    bool operator==(const AddCustomerModel& other) const;

    // The customer in the sale's own record form; the contact date and branch names are not
    // carried over.
    CustomerTradeModel toCustomerTradeModel() const;
};
BOOST_DESCRIBE_STRUCT(AddCustomerModel, (),
                      (name, phoneNumber, telegram, customerGroupId, description, branches, debt, latitude, longitude,
                       address, birthday, contactDate, toliqism, familya, sex, traderId))
// The branch names are read and written by hand, and copied beside these.
BOOST_DESCRIBE_STRUCT(AddCustomerModel::Changes, (),
                      (name, phoneNumber, telegram, customerGroupId, description, branches, debt, latitude, longitude,
                       address, birthday, contactDate, toliqism, familya, sex, traderId))

// A customer group. A copy is a new group: it never carries the id over.
struct AddCustomerGroupModel {
    std::optional<QString> id;
    QString name;
    double percent = 0.0;  // taken off a sale's total for the group's customers
    QString businessId;

    struct Changes {
        std::optional<QString> name{};
        std::optional<double> percent{};
        std::optional<QString> businessId{};
    };

    static AddCustomerGroupModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    AddCustomerGroupModel copyWith(const Changes& changes) const;
    bool operator==(const AddCustomerGroupModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(AddCustomerGroupModel, (), (id, name, percent, businessId))

}  // namespace kavsar

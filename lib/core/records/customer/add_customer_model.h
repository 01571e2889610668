#pragma once

#include "core/records/customer/customer_trade_model.h"
#include "core/records/json/record_fields.h"
#include "toolkit/json/json.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavsar {

// Branch identifier to branch name.
using BranchNames = QMap<QString, QString>;

#define KAVSAR_ADD_CUSTOMER_MODEL_FIELDS(FIELD)                                                              \
    FIELD(std::optional<QString>, id, {}, Kept, Unlisted) /* empty when read; none when built without one */ \
    FIELD(QString, name, {}, Given)                                                                          \
    FIELD(QString, phoneNumber, {}, Given)                                                                   \
    FIELD(QString, telegram, {}, Given)                                                                      \
    FIELD(QString, customerGroupId, {}, Given) /* empty: no group */                                         \
    FIELD(QString, description, {}, Given)                                                                   \
    FIELD(QStringList, branches, {}, Given)                                                                  \
    FIELD(double, debt, 0.0, Given)                                                                          \
    FIELD(double, latitude, 0.0, Given)                                                                      \
    FIELD(double, longitude, 0.0, Given)                                                                     \
    FIELD(QString, address, {}, Given)                                                                       \
    FIELD(qint64, birthday, 0, Given)    /* 0: not set */                                                    \
    FIELD(qint64, contactDate, 0, Given) /* 0: not set */                                                    \
    FIELD(QString, toliqism, {}, Given)                                                                      \
    FIELD(QString, familya, {}, Given)                                                                       \
    FIELD(std::optional<bool>, sex, {}, Filled) /* true male, false female, none not given */                \
    FIELD(QString, traderId, {}, Given)                                                                      \
    /* Read and written by hand, and copied beside the listed fields. */                                     \
    FIELD(std::optional<BranchNames>, branchNames, {}, Filled, Unlisted)

// A customer as it is created, edited and fetched by id. The id travels in the request path,
// so it is never written and takes no part in equality.
struct AddCustomerModel {
    KAVSAR_ADD_CUSTOMER_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    struct Changes {
        KAVSAR_ADD_CUSTOMER_MODEL_FIELDS(KAVSAR_RECORD_CHANGE)
    };

    static AddCustomerModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    AddCustomerModel copyWith(const Changes& changes) const;
    bool operator==(const AddCustomerModel& other) const;

    // The customer in the sale's own record form; the contact date and branch names are not
    // carried over.
    CustomerTradeModel toCustomerTradeModel() const;
};
KAVSAR_DESCRIBE_RECORD(AddCustomerModel, (), KAVSAR_ADD_CUSTOMER_MODEL_FIELDS)

#define KAVSAR_ADD_CUSTOMER_GROUP_MODEL_FIELDS(FIELD)                                           \
    FIELD(std::optional<QString>, id, {}, Kept)                                                 \
    FIELD(QString, name, {}, Given)                                                             \
    FIELD(double, percent, 0.0, Given) /* taken off a sale's total for the group's customers */ \
    FIELD(QString, businessId, {}, Given)

// A customer group. A copy is a new group: it never carries the id over.
struct AddCustomerGroupModel {
    KAVSAR_ADD_CUSTOMER_GROUP_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    struct Changes {
        KAVSAR_ADD_CUSTOMER_GROUP_MODEL_FIELDS(KAVSAR_RECORD_CHANGE)
    };

    static AddCustomerGroupModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    AddCustomerGroupModel copyWith(const Changes& changes) const;
    bool operator==(const AddCustomerGroupModel&) const = default;
};
KAVSAR_DESCRIBE_RECORD(AddCustomerGroupModel, (), KAVSAR_ADD_CUSTOMER_GROUP_MODEL_FIELDS)

}  // namespace kavsar

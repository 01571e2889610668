#include "core/records/customer/add_customer_model.h"

#include "core/records/json/copy_with.h"
#include "toolkit/json/described.h"

#include <tuple>

namespace kavsar {

using toolkit::json::JsonTypeError;
using toolkit::json::put;
using toolkit::json::putFields;
using toolkit::json::Reader;
using toolkit::json::readFields;

namespace {

std::optional<BranchNames> readBranchNames(const Reader& r) {
    const boost::json::value* value = r.find("branchNames");
    if (!value)
        return std::nullopt;
    const boost::json::object* object = value->if_object();
    if (!object)
        throw JsonTypeError("branchNames", "object", toolkit::json::kindName(*value));
    BranchNames names;
    for (const boost::json::key_value_pair& member : *object) {
        const std::string key = "branchNames." + std::string(member.key());
        names.insert(toolkit::json::toQString(member.key()), toolkit::json::readValue<QString>(member.value(), key));
    }
    return names;
}

}  // namespace

AddCustomerModel AddCustomerModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "customer");
    AddCustomerModel c;
    readFields(r, c);
    c.id = r.text("id");
    c.branchNames = readBranchNames(r);
    return c;
}

boost::json::object AddCustomerModel::toJson() const {
    boost::json::object o;
    putFields(o, *this);
    put(o, "branchNames", branchNames);
    return o;
}

AddCustomerModel AddCustomerModel::copyWith(const Changes& changes) const {
    AddCustomerModel c = withChanges(*this, changes);
    takeChange(c.branchNames, changes.branchNames);
    return c;
}

bool AddCustomerModel::operator==(const AddCustomerModel& other) const {
    const auto sent = [](const AddCustomerModel& c) {
        return std::tie(c.name, c.phoneNumber, c.telegram, c.customerGroupId, c.description, c.branches, c.debt,
                        c.latitude, c.longitude, c.address, c.birthday, c.contactDate, c.toliqism, c.familya, c.sex,
                        c.traderId, c.branchNames);
    };
    return sent(*this) == sent(other);
}

CustomerTradeModel AddCustomerModel::toCustomerTradeModel() const {
    CustomerTradeModel t;
    t.id = id.value_or(QString());
    t.name = name;
    t.phoneNumber = phoneNumber;
    t.telegram = telegram;
    t.description = description;
    t.toliqism = toliqism;
    t.familya = familya;
    t.sex = sex;
    t.traderId = traderId;
    t.customerGroupId = customerGroupId;
    t.branches = branches;
    t.debt = debt;
    t.birthday = birthday;
    t.latitude = latitude;
    t.longitude = longitude;
    t.address = address;
    return t;
}

TOOLKIT_JSON_DESCRIBED_RECORD(AddCustomerGroupModel, "customer group")

AddCustomerGroupModel AddCustomerGroupModel::copyWith(const Changes& changes) const {
    AddCustomerGroupModel g = withChanges(*this, changes);
    g.id.reset();
    return g;
}

}  // namespace kavsar

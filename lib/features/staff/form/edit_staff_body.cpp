#include "features/staff/form/edit_staff_body.h"

#include "features/staff/models/staff_entry.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::staff {

QList<ChoicePair> readChoicePairs(const boost::json::value& list) {
    QList<ChoicePair> pairs;
    const boost::json::array* array = list.if_array();
    if (!array)
        return pairs;
    for (const boost::json::value& element : *array) {
        if (const boost::json::object* object = element.if_object())
            pairs.append(
                {memberText(*object, "id").value_or(QString()), memberText(*object, "name").value_or(QString())});
    }
    return pairs;
}

boost::json::object editStaffBody(const boost::json::object& record, const EditStaffFields& fields) {
    using toolkit::json::put;
    const auto stored = [&record](const char* key) -> boost::json::value {
        const boost::json::value* value = record.if_contains(key);
        return value ? *value : boost::json::value(nullptr);
    };
    const auto storedOr = [&record](const char* key, boost::json::value fallback) -> boost::json::value {
        const boost::json::value* value = record.if_contains(key);
        return value && !value->is_null() ? *value : fallback;
    };
    boost::json::object body;
    body["active"] = true;
    body["address"] = stored("address");
    put(body, "arrivalTime", fields.arrivalTime);
    body["birthday"] = stored("birthday");
    body["bonusesId"] = stored("bonusesId");
    put(body, "branchId", QList<QString>(fields.chosenBranchIds));
    boost::json::array branches;
    for (const ChoicePair& branch : fields.businessBranches) {
        if (fields.chosenBranchIds.contains(branch.value))
            branches.push_back(boost::json::object{{"id", toolkit::json::toJsonString(branch.value)},
                                                   {"name", toolkit::json::toJsonString(branch.label)}});
    }
    body["branches"] = std::move(branches);
    body["businessId"] = stored("businessId");
    body["description"] = stored("description");
    body["email"] = storedOr("email", boost::json::string(kPlaceholderEmail));
    body["enabled"] = true;
    put(body, "firstName", fields.firstName);
    body["id"] = stored("id");
    body["jobId"] = stored("jobId");
    put(body, "lastName", fields.lastName);
    put(body, "leaveTime", fields.leaveTime);
    if (fields.newPassword.isEmpty())
        body["password"] = stored("password");
    else
        put(body, "password", fields.newPassword);
    put(body, "phoneNumber", fields.phoneNumber);
    if (fields.uploadedPhotoId)
        put(body, "photoId", *fields.uploadedPhotoId);
    else
        body["photoId"] = stored("photoId");
    body["probation"] = stored("probation");
    put(body, "roleId", fields.roleId);
    body["roleName"] = storedOr("roleName", boost::json::string("string"));
    body["salary"] = storedOr("salary", boost::json::value(0));
    body["sex"] = storedOr("sex", boost::json::value(true));
    put(body, "username", fields.username);
    body["workingTime"] = stored("workingTime");
    put(body, "hikvisionId", fields.hikvisionId.trimmed());
    return body;
}

}  // namespace kavsar::staff

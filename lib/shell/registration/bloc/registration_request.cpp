#include "shell/registration/bloc/registration_request.h"

#include "toolkit/json/json.h"

namespace kavsar {

namespace {

boost::json::array listOfOneNull() {
    boost::json::array list;
    list.emplace_back(nullptr);
    return list;
}

}  // namespace

boost::json::object newRegistrationRequest(const QString& categoryId, const QString& username) {
    using toolkit::json::toJsonString;
    boost::json::object address;
    address["city"] = "";
    address["district"] = "";
    address["home"] = "";
    address["street"] = "";

    boost::json::object branch;
    branch["addressId"] = nullptr;
    branch["businessId"] = nullptr;
    branch["name"] = "";

    boost::json::object user;
    user["active"] = true;
    user["address"] = "";
    user["arrivalTime"] = "";
    user["birthday"] = "";
    user["bonusesId"] = listOfOneNull();
    user["branchId"] = listOfOneNull();
    user["businessId"] = nullptr;
    user["email"] = "";
    user["enabled"] = true;
    user["firstName"] = "";
    user["lastName"] = "";
    user["password"] = "";
    user["phoneNumber"] = "";
    user["sex"] = true;
    user["username"] = toJsonString(username);

    boost::json::object request;
    request["active"] = true;
    request["addressDto"] = std::move(address);
    request["branchDto"] = std::move(branch);
    request["description"] = "";
    request["name"] = "";
    request["permissionsList"] = boost::json::array();
    request["categoryId"] = toJsonString(categoryId);
    request["userDto"] = std::move(user);
    return request;
}

void completeRegistrationRequest(boost::json::object& request, double latitude, double longitude,
                                 std::optional<qint64> chatId) {
    boost::json::object& branch = request["branchDto"].as_object();
    branch["latitude"] = toolkit::json::formatDecimal(latitude);
    branch["longitude"] = toolkit::json::formatDecimal(longitude);
    if (chatId)
        request["userDto"].as_object()["chatId"] = *chatId;
}

}  // namespace kavsar

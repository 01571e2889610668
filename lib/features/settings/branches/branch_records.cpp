#include "features/settings/branches/branch_records.h"

#include "toolkit/json/described.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::settings {

namespace {

QString requiredText(const toolkit::json::Reader& reader, std::string_view key) {
    if (!reader.find(key))
        throw toolkit::json::JsonTypeError(std::string(key), "string", "null");
    return reader.text(key);
}

}  // namespace

Branch Branch::fromJson(const boost::json::value& value) {
    const toolkit::json::Reader entry(value, "branch entry");
    const boost::json::value* inner = entry.find("branch");
    const toolkit::json::Reader branch = inner ? toolkit::json::Reader(*inner, "branch") : entry;
    // The stored pictures are not kept, but a wrong kind there is a wrong answer.
    (void)branch.optional<QString>("imageId");
    (void)branch.optional<QString>("logoId");

    Branch read;
    read.id = requiredText(branch, "id");
    read.name = requiredText(branch, "name");
    read.latitude = branch.optional<double>("latitude");
    read.longitude = branch.optional<double>("longitude");
    read.secondPhoneNumber = branch.optional<QString>("secondPhoneNumber");
    read.websiteUrl = branch.optional<QString>("websiteUrl");
    if (const boost::json::value* trade = entry.find("tradeSetting")) {
        if (!trade->is_object())
            throw toolkit::json::JsonTypeError("tradeSetting", "object", toolkit::json::kindName(*trade));
        toolkit::json::readFields(toolkit::json::Reader(trade->get_object()), static_cast<BranchTradeSetting&>(read));
    }
    return read;
}

boost::json::object BranchDto::toJson() const {
    boost::json::object json;
    json["businessId"] = toolkit::json::toValue(businessId);
    json["latitude"] = latitude;
    json["longitude"] = longitude;
    json["name"] = toolkit::json::toValue(name);
    if (secondPhoneNumber && !secondPhoneNumber->isEmpty())
        json["secondPhoneNumber"] = toolkit::json::toValue(*secondPhoneNumber);
    if (websiteUrl && !websiteUrl->isEmpty())
        json["websiteUrl"] = toolkit::json::toValue(*websiteUrl);
    toolkit::json::putFields(json, static_cast<const BranchTradeSetting&>(*this));
    return json;
}

}  // namespace kavsar::settings

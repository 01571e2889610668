#include "core/records/user/user_model.h"

#include "core/records/json/json_converters.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

namespace {

// A JSON integer unchanged; any other value's text parsed as a whole number, else 0.
qint64 lenientTimestamp(const Reader& r, std::string_view key) {
    const boost::json::value* value = r.find(key);
    if (value && value->is_int64())
        return value->get_int64();
    return integerFromText(r, key, 0);
}

}  // namespace

Category Category::fromJson(const boost::json::value& value) {
    const Reader r(value, "category");
    Category c;
    c.id = r.anyAsText("id");
    c.name = r.anyAsText("name");
    c.description = r.anyAsText("description");
    c.createdAt = lenientTimestamp(r, "createdAt");
    c.updateAt = lenientTimestamp(r, "updateAt");
    c.bannerImage = r.anyAsText("bannerImage");
    c.thumbnailImage = r.anyAsText("thumbnailImage");
    return c;
}

boost::json::object Category::toJson() const {
    boost::json::object o;
    put(o, "id", id);
    put(o, "name", name);
    put(o, "description", description);
    put(o, "createdAt", createdAt);
    put(o, "updateAt", updateAt);
    put(o, "bannerImage", bannerImage);
    put(o, "thumbnailImage", thumbnailImage);
    return o;
}

Business Business::fromJson(const boost::json::value& value) {
    const Reader r(value, "business");
    Business b;
    b.id = r.text("id");
    b.createdAt = r.integer("createdAt");
    b.updateAt = r.integer("updateAt");
    b.name = r.text("name");
    b.description = r.text("description");
    b.saleMinus = r.boolean("saleMinus");
    b.delete_ = r.boolean("delete");
    b.cheapSellingPrice = r.boolean("cheapSellingPrice");
    b.grossPriceControl = r.boolean("grossPriceControl");
    b.editDays = r.integer("editDays");
    b.active = r.boolean("active");
    b.category = r.optional<Category>("category");
    return b;
}

boost::json::object Business::toJson() const {
    boost::json::object o;
    put(o, "id", id);
    put(o, "createdAt", createdAt);
    put(o, "updateAt", updateAt);
    put(o, "name", name);
    put(o, "description", description);
    put(o, "saleMinus", saleMinus);
    put(o, "delete", delete_);
    put(o, "cheapSellingPrice", cheapSellingPrice);
    put(o, "grossPriceControl", grossPriceControl);
    put(o, "editDays", editDays);
    put(o, "active", active);
    put(o, "category", category);
    return o;
}

Role Role::fromJson(const boost::json::value& value) {
    const Reader r(value, "role");
    Role role;
    role.id = r.text("id");
    role.createdAt = r.integer("createdAt");
    role.updateAt = r.integer("updateAt");
    role.name = r.text("name");
    role.permissions = r.textList("permissions");
    role.business = r.record<Business>("business");
    role.office = r.boolean("office");
    role.dashboardConfig = r.text("dashboardConfig");
    return role;
}

boost::json::object Role::toJson() const {
    boost::json::object o;
    put(o, "id", id);
    put(o, "createdAt", createdAt);
    put(o, "updateAt", updateAt);
    put(o, "name", name);
    put(o, "permissions", permissions);
    put(o, "business", business);
    put(o, "office", office);
    put(o, "dashboardConfig", dashboardConfig);
    return o;
}

UserModel UserModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "user");
    UserModel u;
    u.id = r.text("id");
    u.createdAt = r.integer("createdAt");
    u.updateAt = r.integer("updateAt");
    u.firstName = r.text("firstName");
    u.lastName = r.text("lastName");
    u.username = r.text("username");
    u.password = r.text("password");
    u.sex = r.boolean("sex");
    u.role = r.record<Role>("role");
    u.business = r.record<Business>("business");
    u.branches = r.list<BranchModel>("branches");
    u.active = r.boolean("active");
    u.salary = r.integer("salary");
    u.arrivalTime = r.text("arrivalTime");
    u.leaveTime = r.text("leaveTime");
    u.enabled = r.boolean("enabled");
    u.accountNonExpired = r.boolean("accountNonExpired");
    u.accountNonLocked = r.boolean("accountNonLocked");
    u.credentialsNonExpired = r.boolean("credentialsNonExpired");
    u.grossPriceControlOneUser = r.boolean("grossPriceControlOneUser");
    return u;
}

boost::json::object UserModel::toJson() const {
    boost::json::object o;
    put(o, "id", id);
    put(o, "createdAt", createdAt);
    put(o, "updateAt", updateAt);
    put(o, "firstName", firstName);
    put(o, "lastName", lastName);
    put(o, "username", username);
    put(o, "password", password);
    put(o, "sex", sex);
    put(o, "role", role);
    put(o, "business", business);
    put(o, "branches", branches);
    put(o, "active", active);
    put(o, "salary", salary);
    put(o, "arrivalTime", arrivalTime);
    put(o, "leaveTime", leaveTime);
    put(o, "enabled", enabled);
    put(o, "accountNonExpired", accountNonExpired);
    put(o, "accountNonLocked", accountNonLocked);
    put(o, "credentialsNonExpired", credentialsNonExpired);
    put(o, "grossPriceControlOneUser", grossPriceControlOneUser);
    return o;
}

}  // namespace kavsar

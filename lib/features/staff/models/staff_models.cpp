#include "features/staff/models/staff_models.h"

#include "core/translation/tr.h"

#include "toolkit/json/described.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

namespace kavsar::staff {

using toolkit::json::put;
using toolkit::json::putFields;

namespace {

template <typename T>
T idAndName(const boost::json::value& value, std::string_view what) {
    const toolkit::json::Reader reader(value, what);
    const boost::json::value* name = reader.find("name");
    if (!name || !name->is_string())
        throw toolkit::json::JsonTypeError("name", "string", name ? toolkit::json::kindName(*name) : "null");
    return T{reader.anyAsText("id"), toolkit::json::toQString(name->get_string())};
}

}  // namespace

RoleModel RoleModel::fromJson(const boost::json::value& value) {
    return idAndName<RoleModel>(value, "role");
}

BranchModel BranchModel::fromJson(const boost::json::value& value) {
    return idAndName<BranchModel>(value, "branch");
}

boost::json::object CreateStaffDto::toJson() const {
    boost::json::object object;
    putFields(object, *this);
    put(object, "branchId", QList<QString>(branchId));
    put(object, "businessId", businessId);
    put(object, "photoId", photoId);
    object["active"] = true;
    object["enabled"] = true;
    return object;
}

QString shownRoleName(const Tr& tr, const QString& name) {
    if (name.trimmed().compare(QLatin1String("admin"), Qt::CaseInsensitive) == 0)
        return tr.text(QStringLiteral("staff_roles.admin"));
    return name;
}

QList<RoleModel> assignableRoles(const QList<RoleModel>& roles) {
    QList<RoleModel> offered;
    for (const RoleModel& role : roles) {
        if (role.name.toLower() != QLatin1String("admin"))
            offered << role;
    }
    return offered;
}

}  // namespace kavsar::staff

#include "features/org_structure/models/org_role_node.h"

#include "features/org_structure/models/role_json.h"
#include "features/org_structure/utils/role_colour.h"
#include "toolkit/json/json.h"

namespace kavsar::org_structure {

namespace {

std::optional<QStringList> roleTexts(const std::optional<boost::json::array>& list, std::string_view key) {
    if (!list)
        return std::nullopt;
    QStringList texts;
    for (const boost::json::value& element : *list)
        texts << (element.is_null() ? QString() : toolkit::json::anyAsText(element, key));
    return texts;
}

}  // namespace

OrgRoleNode OrgRoleNode::fromJson(const boost::json::value& value) {
    const toolkit::json::Reader reader(value, "role");
    OrgRoleNode node;
    readRoleFields(reader, node);
    return node;
}

ChartItem OrgRoleNode::toChartItem(const QColor& fallback) const {
    ChartItem item;
    item.id = id;
    item.parent = parentRole;
    item.name = name;
    item.description = description;
    item.isOffice = isOffice;
    item.usersCount = static_cast<int>(users.size());
    item.color = roleColor ? roleColourFromCode(*roleColor).value_or(fallback) : fallback;
    item.colorHex = roleColor;
    item.icon = roleIcon;
    item.rolePurpose = roleTexts(rolePurpose, "rolePurpose");
    item.keyResponsibilities = roleTexts(keyResponsibilities, "keyResponsibilities");
    return item;
}

}  // namespace kavsar::org_structure

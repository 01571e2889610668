#pragma once

// A role as the role list of a business delivers it.

#include "features/org_structure/models/chart_item.h"

#include <boost/describe/class.hpp>
#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

namespace kavsar::org_structure {

struct OrgRoleNode {
    QString id;
    std::optional<QString> parentRole;
    QString name;
    std::optional<QString> description;
    bool isOffice = false;
    boost::json::array users;
    std::optional<QString> roleColor;
    std::optional<QString> roleIcon;
    std::optional<boost::json::array> rolePurpose;
    std::optional<boost::json::array> keyResponsibilities;

    // A present "isOffice" that is not a boolean, or a list field that is not a list, throws
    // JsonTypeError.
    static OrgRoleNode fromJson(const boost::json::value& value);
    // A colour code that is not "#" and six hexadecimal digits falls back to `fallback`
    // rather than failing the whole chart.
    ChartItem toChartItem(const QColor& fallback) const;

    bool operator==(const OrgRoleNode&) const = default;
};
BOOST_DESCRIBE_STRUCT(OrgRoleNode, (),
                      (id, parentRole, name, description, isOffice, users, roleColor, roleIcon, rolePurpose,
                       keyResponsibilities))

}  // namespace kavsar::org_structure

#pragma once

// What the role editor keeps apart from its widgets: the granted codes in the order they were
// granted, the core positions' automatic codes, the search over the catalogue and the body
// a save sends.

#include "core/records/user/role_permissions.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

#include <functional>
#include <optional>
#include <utility>

namespace kavsar::staff {

// A core position and the codes granting it also grants, in order.
using AutoPermissionTable = QList<std::pair<QString, QStringList>>;

// The built-in table of the five core positions.
const AutoPermissionTable& roleBasedAutoPermissions();

class RoleEditorModel {
public:
    RoleEditorModel();

    const QStringList& selected() const { return m_selected; }
    void setSelected(QStringList codes) { m_selected = std::move(codes); }
    const AutoPermissionTable& autoTable() const { return m_auto; }

    // Grants or takes back a code; granting a core position appends its automatic codes that
    // are not yet granted and answers how many were appended. Taking one back removes the first
    // occurrence of it and of each of its automatic codes.
    int toggle(const QString& code, bool granted);

    // The server's allowed codes: the process-wide catalogue becomes the built-in one filtered
    // to them, and the automatic table keeps only allowed positions with allowed codes.
    void applyAllowed(const QStringList& allowed);

private:
    QStringList m_selected;
    AutoPermissionTable m_auto;
};

// The codes of one category the search shows: all for an empty search, else those whose
// translated name in lower case contains it.
QStringList matchingCodes(const QStringList& codes, const QString& search,
                          const std::function<QString(const QString&)>& translatedName);

// What an update keeps of the stored role besides its permissions.
struct LoadedRole {
    boost::json::object json;
    QString description() const;
};

// The body of a save: a new role as a new office role without parent or users; an update
// keeps the stored role's office flag, parent role and users.
boost::json::object roleBody(const QString& name, const QStringList& permissions, const QString& description,
                             const QString& businessId, const std::optional<LoadedRole>& loaded);

}  // namespace kavsar::staff

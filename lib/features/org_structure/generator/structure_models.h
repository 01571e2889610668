#pragma once

// The records of a proposed organisation structure. Nothing of them is stored or sent: the
// generator makes them, the chat owns them and the preview adds and replaces roles in them.
// This RoleModel is the generator's own and has nothing to do with the staff screens' role.

#include "core/page_fwd.h"

#include <boost/describe/class.hpp>

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kavsar::org_structure {

struct RoleModel {
    QString roleId;
    QString title;
    QString jobPurpose;
    QStringList responsibilities;
    QString requirements;
    QString authorities;
    // The roleId of the superior; none for the head of the structure.
    std::optional<QString> reportsTo;
    qint64 count = 0;

    // A field given as none keeps its value, so reportsTo cannot be cleared this way.
    struct Changes {
        std::optional<QString> roleId = std::nullopt;
        std::optional<QString> title = std::nullopt;
        std::optional<QString> jobPurpose = std::nullopt;
        std::optional<QStringList> responsibilities = std::nullopt;
        std::optional<QString> requirements = std::nullopt;
        std::optional<QString> authorities = std::nullopt;
        std::optional<QString> reportsTo = std::nullopt;
        std::optional<qint64> count = std::nullopt;
    };
    RoleModel copyWith(const Changes& changes) const;

    bool operator==(const RoleModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(RoleModel, (),
                      (roleId, title, jobPurpose, responsibilities, requirements, authorities, reportsTo, count))
BOOST_DESCRIBE_STRUCT(RoleModel::Changes, (),
                      (roleId, title, jobPurpose, responsibilities, requirements, authorities, reportsTo, count))

struct StructureVariant {
    QString type;
    QString recommendedSize;
    std::vector<RoleModel> roles;

    bool operator==(const StructureVariant&) const = default;
};

// The name in a type after the generator's own numbering ("variant2 – "); the whole type when it
// has none. The name is what the translation files know.
QString variantTypeName(const QString& type);
// The type as a user reads it: the generator's numbering as written, the name in the interface
// language ("variant1 – Boshlang'ich (Minimal)" in Uzbek).
QString shownVariantType(const QString& type, const Tr& tr);

}  // namespace kavsar::org_structure

#pragma once

// The records of a proposed organisation structure. Nothing of them is stored or sent: the
// generator makes them, the chat owns them and the preview adds and replaces roles in them.
// This RoleModel is the generator's own and has nothing to do with the staff screens' role.

#include "core/page_fwd.h"
#include "core/records/json/record_fields.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kavsar::org_structure {

#define KAVSAR_ROLE_MODEL_FIELDS(FIELD)                                   \
    FIELD(QString, roleId, {}, Given)                                     \
    FIELD(QString, title, {}, Given)                                      \
    FIELD(QString, jobPurpose, {}, Given)                                 \
    FIELD(QStringList, responsibilities, {}, Given)                       \
    FIELD(QString, requirements, {}, Given)                               \
    FIELD(QString, authorities, {}, Given)                                \
    /* The roleId of the superior; none for the head of the structure. */ \
    FIELD(std::optional<QString>, reportsTo, {}, Filled)                  \
    FIELD(qint64, count, 0, Given)

struct RoleModel {
    KAVSAR_ROLE_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    // A field given as none keeps its value, so reportsTo cannot be cleared this way.
    struct Changes {
        KAVSAR_ROLE_MODEL_FIELDS(KAVSAR_RECORD_CHANGE)
    };
    RoleModel copyWith(const Changes& changes) const;

    bool operator==(const RoleModel&) const = default;
};
KAVSAR_DESCRIBE_RECORD(RoleModel, (), KAVSAR_ROLE_MODEL_FIELDS)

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

#include "features/org_structure/generator/structure_models.h"

#include "core/translation/tr.h"

#include <QRegularExpression>

namespace kavsar::org_structure {

RoleModel RoleModel::copyWith(const Changes& changes) const {
    RoleModel copy = *this;
    if (changes.roleId)
        copy.roleId = *changes.roleId;
    if (changes.title)
        copy.title = *changes.title;
    if (changes.jobPurpose)
        copy.jobPurpose = *changes.jobPurpose;
    if (changes.responsibilities)
        copy.responsibilities = *changes.responsibilities;
    if (changes.requirements)
        copy.requirements = *changes.requirements;
    if (changes.authorities)
        copy.authorities = *changes.authorities;
    if (changes.reportsTo)
        copy.reportsTo = *changes.reportsTo;
    if (changes.count)
        copy.count = *changes.count;
    return copy;
}

QString variantTypeName(const QString& type) {
    static const QRegularExpression code(QStringLiteral("^\\s*variant\\d+\\s*[\u2013\u2014-]\\s*"));
    return QString(type).remove(code);
}

QString shownVariantType(const QString& type, const Tr& tr) {
    const QString name = variantTypeName(type);
    return type.chopped(name.size()) + tr.text(name);
}

}  // namespace kavsar::org_structure

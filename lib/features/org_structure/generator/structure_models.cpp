#include "features/org_structure/generator/structure_models.h"

#include "core/records/json/copy_with.h"
#include "core/translation/tr.h"

#include <QRegularExpression>

namespace kavsar::org_structure {

RoleModel RoleModel::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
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

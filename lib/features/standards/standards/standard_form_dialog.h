#pragma once

// The form in which a standard gets its name, description and roles.

#include "features/standards/service/standard_models.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace kavsar {
class Tr;
}

namespace kavsar::staff {
class StaffService;
}

namespace kavsar::standards {

// The standard the form gives back on save: the id of `initial`, the dialog's business id,
// the name trimmed, the description trimmed (none when that leaves nothing), no rules, and
// the role ids in the order they were chosen.
Standard standardFromForm(const std::optional<Standard>& initial, const QString& businessId, const QString& name,
                          const QString& description, const QStringList& roleIds);

// Opens the form over `context`; answers the standard to save, or none when cancelled.
// Named "standardFormDialog"; its fields "standardFormName" and "standardFormDescription",
// the role chips "standardFormRole" (property "roleId"), the buttons "standardFormSave" and
// "standardFormCancel".
QCoro::Task<std::optional<Standard>> showStandardFormDialog(QString businessId, QWidget* context, const Tr& tr,
                                                            staff::StaffService& staffService,
                                                            std::optional<Standard> initial = std::nullopt);

}  // namespace kavsar::standards

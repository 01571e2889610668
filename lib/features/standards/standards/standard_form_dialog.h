#pragma once

// The form in which a standard gets its name, description and roles.

#include "features/standards/service/standard_models.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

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

// Sends the standard of the form; answers the failure's text, or none when the server took it.
using SendStandard = std::function<QCoro::Task<std::optional<QString>>(Standard standard)>;

// Opens the form over `context` and has `send` save what was entered; the form closes once it
// was saved (answering true) or when cancelled (false), and stays with what was typed and the
// failure otherwise.
// Named "standardFormDialog"; its fields "standardFormName" and "standardFormDescription",
// the role chips "standardFormRole" (property "roleId"), the buttons "standardFormSave" and
// "standardFormCancel".
QCoro::Task<bool> showStandardFormDialog(QString businessId, QWidget* context, const Tr& tr,
                                         staff::StaffService& staffService, SendStandard send,
                                         std::optional<Standard> initial = std::nullopt);

}  // namespace kavsar::standards

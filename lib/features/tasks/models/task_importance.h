#pragma once

#include <QString>
#include <QStringList>

namespace kavsar {
class Tr;
}

namespace kavsar::tasks {

// The importance codes a task carries, in the order the task form offers them.
QStringList importanceCodes();
// The translation key of the name of importance `code`; empty for a code the form does not know.
QString importanceKey(const QString& code);
// Importance `code` by the name the task form gives it; a code the form does not know, as it came.
QString importanceName(const Tr& tr, const QString& code);

}  // namespace kavsar::tasks

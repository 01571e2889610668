#pragma once

#include <QString>
#include <QStringList>

namespace kavsar::leads {

// The options typed into a choice field's text: split at commas, line breaks and semicolons,
// trimmed, blanks and exact repeats dropped, in the order first typed.
QStringList parseOptionsText(const QString& text);

// One of "TEXT", "NUMBER", "PHONE", "DATE" and "SELECT" for a type name the server stores.
QString normalizeFieldType(const QString& type);

// The translation key of a type's label ("Matn", "Raqam", ...).
QString fieldTypeLabelKey(const QString& type);

// The five types in the order the field form offers them.
const QStringList& fieldTypes();

}  // namespace kavsar::leads

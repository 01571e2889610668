#pragma once

// The optional values the order dialogs' tables carry, declared once for both test files
// (they share a unity batch).

#include <QMetaType>
#include <QString>

#include <optional>

Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<double>)

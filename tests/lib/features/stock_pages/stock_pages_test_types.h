#pragma once

// The value types the stock report pages' tests put into data tables and signal spies.

#include <QMetaType>
#include <QString>

#include <optional>

Q_DECLARE_METATYPE(std::optional<QString>)

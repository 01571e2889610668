#pragma once

#include "features/statistics/models/statistics_records.h"

#include <QMetaType>
#include <QString>

#include <optional>

Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(kavsar::statistics::DateTimeRange)

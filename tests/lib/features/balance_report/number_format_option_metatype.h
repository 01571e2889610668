#pragma once

// The number formats as a column of the tests' tables, declared once for the area's tests,
// which are compiled together.

#include "core/formats/number_format.h"

#include <QMetaType>

Q_DECLARE_METATYPE(kavsar::NumberFormatOption)

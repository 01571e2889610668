#pragma once

#include <QLoggingCategory>

namespace kavsar {

// The REST client's categories, defined once and shared by its files.
Q_DECLARE_LOGGING_CATEGORY(lcApi)
Q_DECLARE_LOGGING_CATEGORY(lcToken)

}  // namespace kavsar

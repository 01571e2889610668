#pragma once

#include <QLoggingCategory>

namespace kavsar::login {

// Shared by the registration's service and its wizard.
Q_DECLARE_LOGGING_CATEGORY(lcRegistration)

}  // namespace kavsar::login

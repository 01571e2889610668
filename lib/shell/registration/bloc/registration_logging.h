#pragma once

#include <QLoggingCategory>
#include <QString>

namespace kavsar {

// Shared by the registration's service and its wizard.
Q_DECLARE_LOGGING_CATEGORY(lcRegistration)

// A phone number as diagnostics print it: personal data, so every digit but the last two
// is masked ("+998 (90) 123-45-67" prints as "+*** (**) ***-**-67").
QString maskedPhone(const QString& phone);

}  // namespace kavsar

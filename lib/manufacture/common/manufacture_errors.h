#pragma once

#include <QString>

#include <exception>

namespace kavsar::manufacture {

inline const QString kNoDataText = QStringLiteral("Malumot mavjud emas");

// The failure text of the cost type containers: a NetworkExceptions' message,
// "Malumot mavjud emas" without Internet, and `previous` for anything else.
QString costTypeFailureText(std::exception_ptr error, const QString& previous);

}  // namespace kavsar::manufacture

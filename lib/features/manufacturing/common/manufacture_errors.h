#pragma once

#include <QString>

#include <exception>

namespace kavsar::manufacturing {

inline const QString kNoDataText = QStringLiteral("Malumot mavjud emas");

// The failure text of the cost type containers: a NetworkExceptions' message,
// "Malumot mavjud emas" without Internet (with the server's reason for a refused answer),
// and `previous` for anything else.
QString costTypeFailureText(std::exception_ptr error, const QString& previous);

// The text the recipe and production screens show for a caught failure: the status code and
// message of a NetworkExceptions, "Malumot mavjud emas" for a refusal (with the server's
// reason) or a missing connection; for an answer that did not read, what the server said,
// else "Nomaʼlum xatolik"; and the error's own text for anything else (never empty, so a
// failure always says something).
QString manufactureFailureText(std::exception_ptr error);

}  // namespace kavsar::manufacturing

#pragma once

#include "toolkit/bloc/status_steps.h"

#include <QString>

#include <exception>

namespace kavsar::manufacturing {

inline const QString kNoDataText = QStringLiteral("Malumot mavjud emas");

// The failure text of the cost type containers and of the production lists' error views: a
// NetworkExceptions' message, "Malumot mavjud emas" without Internet (with the server's reason
// for a refused answer), and `previous` for anything else.
QString answerFailureTextOr(std::exception_ptr error, const QString& previous);

// The cost type containers' failure state: `failure` as the status, with the text above.
template <typename Emit, typename Status>
void emitCostTypeFailure(const Emit& emit, Status failure, std::exception_ptr error) {
    toolkit::bloc::emitFailure(emit, failure,
                               [&error](const QString& previous) { return answerFailureTextOr(error, previous); });
}

// The text the recipe and production screens show for a caught failure: the status code and
// message of a NetworkExceptions, "Malumot mavjud emas" for a refusal (with the server's
// reason) or a missing connection; for an answer that did not read, what the server said,
// else "Nomaʼlum xatolik"; and the error's own text for anything else (never empty, so a
// failure always says something).
QString manufactureFailureText(std::exception_ptr error);

// The recipe and production containers' failure state: `failure` as the status, with the text
// above.
template <typename Emit, typename Status>
void emitManufactureFailure(const Emit& emit, Status failure, std::exception_ptr error) {
    toolkit::bloc::emitFailure(emit, failure, [&error](const QString&) { return manufactureFailureText(error); });
}

}  // namespace kavsar::manufacturing

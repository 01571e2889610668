#pragma once

#include "toolkit/bloc/status_steps.h"

#include <QString>

#include <exception>

namespace kavsar::expenses {

// The text shown when the Internet is unreachable or a read was not answered with 200 (with
// what the server said, or the status).
inline const QString kNoDataText = QStringLiteral("Malumot mavjud emas");
// A save the server answered with a status it does not accept, shown with the server's
// message or the status.
inline const QString kNotSavedText = QStringLiteral("Saqlanmadi: server so'rovni qabul qilmadi");

// The shared error step of the expense state containers: a refused save's text; the status
// code, a line break and the message of a NetworkExceptions (the message alone without a
// code); "Malumot mavjud emas" for NoInternetConnection; `previous` for anything else.
QString failureText(std::exception_ptr error, const QString& previous);

// The shared error step's state: `failure` as the status, with failureText above.
template <typename Emit, typename Status>
void emitOutlayFailure(const Emit& emit, Status failure, std::exception_ptr error) {
    toolkit::bloc::emitFailure(emit, failure,
                               [&error](const QString& previous) { return failureText(error, previous); });
}

// The text form of a failed save: as failureText, but any other error shows the server's
// message or the answer's status, else "Xatolik yuz berdi".
QString errorTextForm(std::exception_ptr error);

// What the expense tables show for a page that could not be loaded: "Exception: Network
// error " with the code, a line break and the message for a NetworkExceptions, "Exception:
// Malumot mavjud emas" for NoInternetConnection, and "An unknown error occurred" otherwise.
QString pagedTableErrorText(std::exception_ptr error);

}  // namespace kavsar::expenses

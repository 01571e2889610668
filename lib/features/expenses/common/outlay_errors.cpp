#include "features/expenses/common/outlay_errors.h"

#include "core/api_client/exceptions/network_exceptions.h"
#include "core/repositories/failure_text.h"

#include <optional>

namespace kavsar::expenses {

namespace {

// The server's message or the status; the client's own name for the status goes to the log.
QString networkText(std::exception_ptr error) {
    return kavsar::failureText(QStringLiteral("Xatolik yuz berdi"), std::move(error));
}

// A failure of the error model's kinds worded; none for another failure.
std::optional<QString> errorModelText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const RefusedAnswer&) {
        return kavsar::failureText(kNotSavedText, error);
    } catch (...) {
        return connectionFailureText(error);
    }
}

}  // namespace

QString failureText(std::exception_ptr error, const QString& previous) {
    return errorModelText(error).value_or(previous);
}

QString errorTextForm(std::exception_ptr error) {
    if (std::optional<QString> text = errorModelText(error))
        return *text;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& other) {
        // A reader's or a repository's own text names types and JSON paths: the log has it.
        logFailure(QStringLiteral("expenses"), other);
        return failureReason(other).value_or(QStringLiteral("Xatolik yuz berdi"));
    } catch (...) {
        return QStringLiteral("Xatolik yuz berdi");
    }
}

QString pagedTableErrorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const NetworkExceptions&) {
        return networkText(error);
    } catch (const NoInternetConnection&) {
        return kavsar::failureText(kNoDataText, error);
    } catch (const std::exception& other) {
        logFailure(QStringLiteral("expenses table"), other);
    } catch (...) {
    }
    return QStringLiteral("Xatolik yuz berdi");
}

}  // namespace kavsar::expenses

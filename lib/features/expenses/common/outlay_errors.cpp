#include "features/expenses/common/outlay_errors.h"

#include "core/api_client/exceptions/network_exceptions.h"
#include "core/repositories/failure_text.h"
#include "kit/style/error_and_retry.h"

namespace kavsar::expenses {

namespace {

QString networkText(const NetworkExceptions& error) {
    if (!error.statusCode())
        return error.message();
    return QString::number(*error.statusCode()) + QLatin1Char('\n') + error.message();
}

}  // namespace

QString failureText(std::exception_ptr error, const QString& previous) {
    try {
        std::rethrow_exception(error);
    } catch (const RefusedAnswer&) {
        return kavsar::failureText(kNotSavedText, error);
    } catch (const NetworkExceptions& network) {
        return networkText(network);
    } catch (const NoInternetConnection&) {
        return kavsar::failureText(kNoDataText, error);
    } catch (...) {
        return previous;
    }
}

QString errorTextForm(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const RefusedAnswer&) {
        return kavsar::failureText(kNotSavedText, error);
    } catch (const NetworkExceptions& network) {
        return networkText(network);
    } catch (const NoInternetConnection&) {
        return kavsar::failureText(kNoDataText, error);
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
    } catch (const NetworkExceptions& network) {
        return QStringLiteral("Exception: Network error ") + networkText(network);
    } catch (const NoInternetConnection&) {
        return QStringLiteral("Exception: ") + kavsar::failureText(kNoDataText, error);
    } catch (...) {
        return QStringLiteral("An unknown error occurred");
    }
}

QWidget* pagedTableErrorView(std::exception_ptr error, std::function<void()> retry, QWidget* parent) {
    auto* view = new ErrorAndRetry(pagedTableErrorText(error), std::move(retry), parent);
    view->setObjectName(QStringLiteral("pagedTableError"));
    return view;
}

}  // namespace kavsar::expenses

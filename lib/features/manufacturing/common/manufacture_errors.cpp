#include "features/manufacturing/common/manufacture_errors.h"

#include "core/api_client/exceptions/network_exceptions.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/repository_failures.h"
#include "toolkit/json/json.h"

#include <optional>

namespace kavsar::manufacturing {

namespace {

// A reader's or a repository's own text names types and JSON paths: the log has it.
QString unreadableText(const std::exception& error) {
    logFailure(QStringLiteral("manufacturing"), error);
    return failureReason(error).value_or(QStringLiteral("Nomaʼlum xatolik"));
}

// A failure of the server or of the connection, worded by the server's message or the status
// (the client's own name for the status is logged); none for any other failure.
std::optional<QString> answerFailureText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const NetworkExceptions&) {
        return failureText(QStringLiteral("Xatolik yuz berdi"), error);
    } catch (const NoInternetConnection&) {
        return failureText(kNoDataText, error);
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

QString answerFailureTextOr(std::exception_ptr error, const QString& previous) {
    return answerFailureText(error).value_or(previous);
}

QString manufactureFailureText(std::exception_ptr error) {
    if (std::optional<QString> answered = answerFailureText(error))
        return *answered;
    try {
        std::rethrow_exception(error);
    } catch (const toolkit::json::JsonTypeError& unread) {
        return unreadableText(unread);
    } catch (const toolkit::json::JsonParseError& unread) {
        return unreadableText(unread);
    } catch (const RepositoryFailure& wrapped) {
        return unreadableText(wrapped);
    } catch (const std::exception&) {
        return shownReason(error);
    } catch (...) {
        return QStringLiteral("Nomaʼlum xatolik");
    }
}

}  // namespace kavsar::manufacturing

#include "features/manufacturing/common/manufacture_errors.h"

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

}  // namespace

QString answerFailureTextOr(std::exception_ptr error, const QString& previous) {
    return connectionFailureText(error).value_or(previous);
}

QString manufactureFailureText(std::exception_ptr error) {
    if (std::optional<QString> answered = connectionFailureText(error))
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

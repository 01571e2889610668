#include "features/manufacturing/common/manufacture_errors.h"

#include "core/api_client/exceptions/network_exceptions.h"
#include "core/repositories/failure_text.h"

namespace kavsar::manufacturing {

QString costTypeFailureText(std::exception_ptr error, const QString& previous) {
    try {
        std::rethrow_exception(error);
    } catch (const NetworkExceptions& network) {
        return network.message();
    } catch (const NoInternetConnection&) {
        return failureText(kNoDataText, error);
    } catch (...) {
        return previous;
    }
}

QString manufactureFailureText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const NetworkExceptions& network) {
        if (!network.statusCode())
            return network.message();
        return QString::number(*network.statusCode()) + QLatin1Char('\n') + network.message();
    } catch (const NoInternetConnection&) {
        return failureText(kNoDataText, error);
    } catch (const std::exception& other) {
        // A reader's or a repository's own text names types and JSON paths: the log has it.
        logFailure(QStringLiteral("manufacturing"), other);
        return failureReason(other).value_or(QStringLiteral("Nomaʼlum xatolik"));
    } catch (...) {
        return QStringLiteral("Nomaʼlum xatolik");
    }
}

}  // namespace kavsar::manufacturing

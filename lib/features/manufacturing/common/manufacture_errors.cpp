#include "features/manufacturing/common/manufacture_errors.h"

#include "core/api_client/exceptions/network_exceptions.h"

namespace kavsar::manufacturing {

QString costTypeFailureText(std::exception_ptr error, const QString& previous) {
    try {
        std::rethrow_exception(error);
    } catch (const NetworkExceptions& network) {
        return network.message();
    } catch (const NoInternetConnection&) {
        return kNoDataText;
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
        return kNoDataText;
    } catch (const std::exception& other) {
        const QString text = QString::fromUtf8(other.what());
        return text.isEmpty() ? QStringLiteral("Nomaʼlum xatolik") : text;
    } catch (...) {
        return QStringLiteral("Nomaʼlum xatolik");
    }
}

}  // namespace kavsar::manufacturing

#include "manufacture/common/manufacture_errors.h"

#include "api_client/src/network_exeptions/network_exceptions.h"

namespace kavsar::manufacture {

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

}  // namespace kavsar::manufacture

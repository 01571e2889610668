#include "features/customers/service/customer_failure.h"

#include "core/api_client/exceptions/network_exceptions.h"
#include "core/repositories/failure_text.h"

namespace kavsar::customers {

std::optional<QString> customerRefusalText(std::exception_ptr failure, const QString& phrase) {
    try {
        std::rethrow_exception(failure);
    } catch (const RefusedAnswer&) {
        return failureText(phrase, failure);
    } catch (...) {
        return std::nullopt;
    }
}

QString customerErrorText(std::exception_ptr failure) {
    return shownReason(std::move(failure));
}

}  // namespace kavsar::customers

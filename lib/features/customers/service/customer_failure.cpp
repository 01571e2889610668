#include "features/customers/service/customer_failure.h"

#include "core/api_client/exceptions/network_exceptions.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/exceptions/unknown_exceptions.h"
#include "core/repositories/failure_text.h"

namespace kavsar::customers {

std::optional<QString> customerFailureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const NetworkExceptions& error) {
        if (error.statusCode())
            return QString::number(*error.statusCode()) + QLatin1Char('\n') + error.message();
        return error.message();
    } catch (const NoInternetConnection&) {
        return failureText(QStringLiteral("Malumot mavjud emas"), std::current_exception());
    } catch (...) {
        return std::nullopt;
    }
}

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
    if (std::optional<QString> text = customerFailureText(failure))
        return *text;
    try {
        std::rethrow_exception(failure);
    } catch (const PlainException& error) {
        return error.text();
    } catch (const UnknownExceptions& error) {
        return error.text();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

}  // namespace kavsar::customers

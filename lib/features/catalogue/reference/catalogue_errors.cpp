#include "features/catalogue/reference/catalogue_errors.h"

#include "core/api_client/exceptions/network_exceptions.h"
#include "core/repositories/failure_text.h"
#include "kit/style/app_toast.h"

namespace kavsar::catalogue {

QString catalogueErrorText(std::exception_ptr error, const QString& previous, bool withStatusCode) {
    try {
        std::rethrow_exception(error);
    } catch (const RefusedAnswer&) {
        return failureText(kCatalogueRefused, error);
    } catch (const NetworkExceptions& failure) {
        if (withStatusCode && failure.statusCode())
            return QString::number(*failure.statusCode()) + u'\n' + failure.message();
        return failure.message();
    } catch (const NoInternetConnection&) {
        return failureText(QStringLiteral("Malumot mavjud emas"), error);
    } catch (...) {
        return previous;
    }
}

void showCatalogueError(QWidget* context, const QString& errorText) {
    AppToast::errorToast(context, errorText.isEmpty() ? kCatalogueRefused : errorText);
}

}  // namespace kavsar::catalogue

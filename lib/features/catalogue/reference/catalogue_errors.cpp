#include "features/catalogue/reference/catalogue_errors.h"

#include "core/api_client/exceptions/network_exceptions.h"
#include "core/repositories/failure_text.h"
#include "kit/style/app_toast.h"

namespace kavsar::catalogue {

QString catalogueErrorText(std::exception_ptr error, const QString& previous) {
    try {
        std::rethrow_exception(error);
    } catch (const NetworkExceptions&) {
        return failureText(kCatalogueRefused, error);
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

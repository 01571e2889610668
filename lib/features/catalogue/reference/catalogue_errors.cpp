#include "features/catalogue/reference/catalogue_errors.h"

#include "core/repositories/failure_text.h"
#include "kit/style/app_toast.h"

namespace kavsar::catalogue {

QString catalogueErrorText(std::exception_ptr error, const QString& previous) {
    return connectionFailureText(error, kCatalogueRefused).value_or(previous);
}

void showCatalogueError(QWidget* context, const QString& errorText) {
    AppToast::errorToast(context, errorText.isEmpty() ? kCatalogueRefused : errorText);
}

}  // namespace kavsar::catalogue

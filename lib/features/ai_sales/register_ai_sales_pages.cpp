#include "features/ai_sales/register_ai_sales_pages.h"

#include "core/formats/number_format.h"
#include "features/ai_sales/ai_catalog/view/ai_catalog_page.h"
#include "features/ai_sales/appointments/view/appointment_booking_page.h"
#include "features/ai_sales/appointments/view/appointment_schedule_page.h"
#include "features/ai_sales/beauty_ai/view/beauty_ai_page.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"
#include "shell/router/text_argument.h"

namespace kavsar::ai_sales {

namespace {

QString businessIdOf(const PageRequest& request) {
    return textArgument(request.arguments, QStringLiteral("businessId"));
}

}  // namespace

void registerAiSalesPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("AiCatalogPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<AiCatalogPage>(request.client, app.tr(), businessIdOf(request),
                                               app.numberFormatStore().currentConfig());
    });
    pages.add(QStringLiteral("BeautyAiPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<BeautyAiPage>(request.client, app.tr(), businessIdOf(request));
    });
    pages.add(QStringLiteral("AppointmentSchedulePage"),
              [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
                  return std::make_unique<AppointmentSchedulePage>(request.client, app.tr(), businessIdOf(request));
              });
    pages.add(QStringLiteral("AppointmentBookingPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<AppointmentBookingPage>(request.client, app.tr(), businessIdOf(request));
    });
}

}  // namespace kavsar::ai_sales

#include "features/usage_health/register_usage_health_page.h"

#include "features/usage_health/view/business_usage_health_page.h"
#include "shell/root/app.h"
#include "toolkit/router/router.h"

namespace kavsar::usage_health {

QWidget* makeUsageHealthPage(App& app, std::function<toolkit::router::Router*()> router, QWidget* parent) {
    UsageHealthPageHooks hooks;
    hooks.go = [router = std::move(router)](const QString& location) {
        if (toolkit::router::Router* shown = router ? router() : nullptr)
            shown->go(location);
    };
    return new BusinessUsageHealthPage(app.apiClient(), app.tr(), app.numberFormatStore(), std::move(hooks), parent);
}

}  // namespace kavsar::usage_health

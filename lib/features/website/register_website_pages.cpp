#include "features/website/register_website_pages.h"

#include "features/website/view/website_builder_page.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"

#include <QDesktopServices>

namespace kavsar::website {

void registerWebsitePages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("WebsiteBuilderPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        WebsiteBuilderHooks hooks;
        hooks.openExternal = [](const QUrl& address) { QDesktopServices::openUrl(address); };
        return std::make_unique<WebsiteBuilderPage>(request.client, app.tr(),
                                                    request.arguments.get<QString>(QStringLiteral("businessId")),
                                                    std::move(hooks));
    });
}

}  // namespace kavsar::website

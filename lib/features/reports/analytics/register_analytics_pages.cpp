#include "features/reports/analytics/register_analytics_pages.h"

#include "features/reports/analytics/view/dured_uz_ai_chat_screen.h"
#include "features/reports/analytics/view/dured_uz_screen.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"

#include <QDesktopServices>

namespace kavsar::reports {

void registerAnalyticsPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("DuredUzScreen"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        const AppRouter* router = &request.appRouter;
        DuredUzScreen::Hooks hooks{
            .makeHost = [](QWidget* parent) {
                return makeWebEnginePageHost(WebPageOptions{.scriptsMayOpenWindows = true, .opaqueBackground = true},
                                             parent);
            },
            .makeChat = [router] { return router->embeddedPage(QStringLiteral("DuredUzAiChatScreen")); },
            .openExternal = [](const QUrl& address) { QDesktopServices::openUrl(address); },
        };
        return std::make_unique<DuredUzScreen>(request.client, app.tr(), std::move(hooks));
    });
    pages.add(QStringLiteral("DuredUzAiChatScreen"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<DuredUzAiChatScreen>(request.client, app.tr());
    });
}

}  // namespace kavsar::reports

#include "features/messenger_bot/register_messenger_bot_pages.h"

#include "core/config/deployment_config.h"
#include "core/formats/number_format.h"
#include "features/messenger_bot/links/view/links_page.h"
#include "features/messenger_bot/posts/view/bot_broadcast_page.h"
#include "features/messenger_bot/settings/view/telegram_settings_dialog.h"
#include "features/messenger_bot/settings/view/telegram_settings_page.h"
#include "shell/profile/view/telegram_sales_dialog.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"
#include "shell/router/text_argument.h"
#include "toolkit/router/router.h"

#include <QPointer>
#include <QUrl>

namespace kavsar::messenger_bot {

void registerMessengerBotPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("TelegramSettingsPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<TelegramSettingsPage>(textArgument(request.arguments, QStringLiteral("businessId")),
                                                      request.client, app.tr(),
                                                      DeploymentConfig::current().mapTilesBase);
    });
    pages.add(QStringLiteral("BotBroadcastPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        const AppRouter* router = &request.appRouter;
        // The comments page is another area's: reached by its page name, the post id in the query.
        auto openComments = [router](const QString& postId) {
            const std::optional<QString> path = router->pathOfPage(QStringLiteral("PostCommentsPage"));
            if (!path || !router->router())
                return;
            router->router()->push(*path + QStringLiteral("?postId=") + QString::fromLatin1(QUrl::toPercentEncoding(postId)));
        };
        return std::make_unique<BotBroadcastPage>(textArgument(request.arguments, QStringLiteral("businessId")),
                                                  request.client, app.tr(), std::move(openComments));
    });
    pages.add(QStringLiteral("LinksPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<LinksPage>(textArgument(request.arguments, QStringLiteral("businessId")),
                                           request.client, app.tr(), app.numberFormatStore());
    });
    TelegramSalesDialog::setSettingsDialogOpener([&app](QWidget* parent, QString businessId) {
        return TelegramSettingsDialog::ask(parent, std::move(businessId), app.apiClient(), app.tr());
    });
}

}  // namespace kavsar::messenger_bot

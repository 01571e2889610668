#include "features/messenger_bot/register_messenger_bot_pages.h"

#include "core/config/deployment_config.h"
#include "features/messenger_bot/settings/view/telegram_settings_dialog.h"
#include "features/messenger_bot/settings/view/telegram_settings_page.h"
#include "shell/profile/view/telegram_sales_dialog.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"

namespace kavsar::messenger_bot {

namespace {

QString businessIdOf(const PageRequest& request) {
    return request.arguments.contains(QStringLiteral("businessId"))
               ? request.arguments.get<QString>(QStringLiteral("businessId"))
               : QString();
}

}  // namespace

void registerMessengerBotPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("TelegramSettingsPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<TelegramSettingsPage>(businessIdOf(request), request.client, app.tr(),
                                                      DeploymentConfig::current().mapTilesBase);
    });
    TelegramSalesDialog::setSettingsDialogOpener([&app](QWidget* parent, QString businessId) {
        return TelegramSettingsDialog::ask(parent, std::move(businessId), app.apiClient(), app.tr());
    });
}

}  // namespace kavsar::messenger_bot

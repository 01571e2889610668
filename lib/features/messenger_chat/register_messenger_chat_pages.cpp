#include "features/messenger_chat/register_messenger_chat_pages.h"

#include "core/config/deployment_config.h"
#include "features/messenger_chat/comments/post_comments_page.h"
#include "features/messenger_chat/customers/tg_telegram_customers_page.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"
#include "shell/router/text_argument.h"
#include "toolkit/router/router.h"

namespace kavsar::messenger_chat {

void registerMessengerChatPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("TgTelegramCustomersPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        std::optional<QString> branchId;
        if (request.arguments.contains(QStringLiteral("branchId")))
            branchId = request.arguments.get<QString>(QStringLiteral("branchId"));
        const bool includeMany = request.arguments.contains(QStringLiteral("includeMany")) &&
                                 request.arguments.get<bool>(QStringLiteral("includeMany"));
        TgChatPageServices services;
        // The deployment's endpoint: derived from the server's address unless a setting moves it.
        services.liveEndpoint = DeploymentConfig::current().webSocketEndpoint;
        // The customer's page of the customers' area, over the chat.
        services.openCustomer = [router = &request.appRouter](const QString& customerId) {
            toolkit::router::Router* pages = router->router();
            if (!pages)
                return;
            pages->push(pages->namedLocation(QStringLiteral("customer_detail"), {},
                                             {{QStringLiteral("customerId"), customerId}}));
        };
        return std::make_unique<TgTelegramCustomersPage>(request.client, app.tr(),
                                                         textArgument(request.arguments, QStringLiteral("businessId")),
                                                         branchId, includeMany, services.completed());
    });
    pages.add(QStringLiteral("PostCommentsPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<PostCommentsPage>(request.client, app.tr(),
                                                  textArgument(request.arguments, QStringLiteral("postId")));
    });
}

}  // namespace kavsar::messenger_chat

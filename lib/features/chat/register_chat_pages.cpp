#include "features/chat/register_chat_pages.h"

#include "core/config/deployment_config.h"
#include "features/chat/faq/faq.h"
#include "features/chat/room/chat_room_screen.h"
#include "features/chat/rooms/chat_rooms.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"

namespace kavsar::chat {

namespace {

Navigate routerGo(const AppRouter& appRouter) {
    const AppRouter* router = &appRouter;
    return [router](const QString& location, std::any extra) {
        if (toolkit::router::Router* shown = router->router())
            shown->go(location, std::move(extra));
    };
}

Navigate routerPush(const AppRouter& appRouter) {
    const AppRouter* router = &appRouter;
    return [router](const QString& location, std::any extra) {
        if (toolkit::router::Router* shown = router->router())
            shown->push(location, std::move(extra));
    };
}

}  // namespace

void registerChatPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("UserListScreen"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<UserListScreen>(request.client, app.tr(), routerGo(request.appRouter));
    });
    pages.add(QStringLiteral("ChatScreen"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        // The router hands over the navigation's object itself; another kind fails the page.
        const UserModel& partner = request.arguments.get<UserModel>(QStringLiteral("chatUser"));
        return std::make_unique<ChatScreen>(request.client, app.tr(),
                                            request.arguments.get<QString>(QStringLiteral("chatRoomId")), partner);
    });
    pages.add(QStringLiteral("HrGroupChatRoomsPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        QString businessId;
        if (request.arguments.contains(QStringLiteral("businessId")))
            businessId = request.arguments.get<QString>(QStringLiteral("businessId"));
        return std::make_unique<HrGroupChatRoomsPage>(request.client, app.tr(), businessId);
    });
    pages.add(QStringLiteral("SupportChatScreen"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<SupportChatScreen>(request.client, app.tr(),
                                                   DeploymentConfig::current().supportAccountId);
    });
    pages.add(QStringLiteral("FaqListPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<FaqListPage>(request.client, app.tr());
    });
    pages.add(QStringLiteral("FaqAddPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        const Navigate go = routerGo(request.appRouter);
        return std::make_unique<FaqAddPage>(request.client, app.tr(), [go](const QString& location) { go(location, {}); });
    });
    pages.add(QStringLiteral("SupportInboxScreen"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<SupportInboxScreen>(request.client, app.tr(), routerPush(request.appRouter));
    });
}

}  // namespace kavsar::chat

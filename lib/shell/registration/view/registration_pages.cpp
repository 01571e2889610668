#include "shell/registration/view/registration_pages.h"

#include "core/config/deployment_config.h"
#include "shell/registration/view/register_screen.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"
#include "shell/sign_in/bloc/ai_assistant_access.h"
#include "shell/sign_in/bloc/persisted_state_store.h"
#include "shell/sign_in/bloc/user_storage_to.h"

namespace kavsar {

namespace {

// The preferences are taken by value, so the write never depends on the page still existing.
QCoro::Task<void> enableAiMode(PersistentStorage preferences) {
    const AiAssistantAccess access(std::move(preferences));
    co_await access.enable();
}

QCoro::Task<void> saveBusinessInfo(PersistentStorage preferences, QString businessId, QString categoryId) {
    const UserStorageTO store(std::move(preferences));
    co_await store.saveBusinessInfo(std::move(businessId), std::move(categoryId));
}

}  // namespace

std::unique_ptr<QWidget> makeRegisterScreen(App& app, std::function<void(const QString&)> go, RegistrationStart start) {
    const PersistentStorage preferences = app.persistentStorage();
    RegistrationHooks hooks{
        .enableAiMode = [preferences] { return enableAiMode(preferences); },
        .saveBusinessInfo = [preferences](
                                QString businessId,
                                QString categoryId) { return saveBusinessInfo(preferences, businessId, categoryId); },
        .go = std::move(go),
    };
    const DeploymentConfig& config = DeploymentConfig::current();
    RegisterScreen::Services services{
        .users = app.userRepository(),
        .persistedState = PersistedStateStore::instance(),
        .session = app.userStorage(),
        .tr = app.tr(),
        .apiBase = app.apiClient().http().baseUrl(),
        .mapTilesBase = config.mapTilesBase,
        .hooks = std::move(hooks),
        .deviceLocation = nullptr,
        .pickLocation = {},
    };
    return std::make_unique<RegisterScreen>(std::move(start), std::move(services));
}

void registerRegistrationPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("RegisterScreen"), [&app](const PageRequest& request) {
        const RouteArguments& arguments = request.arguments;
        RegistrationStart start;
        start.categoryId = arguments.get<QString>(QStringLiteral("categoryId"));
        if (arguments.contains(QStringLiteral("initialUsername")))
            start.initialUsername = arguments.get<QString>(QStringLiteral("initialUsername"));
        if (arguments.contains(QStringLiteral("initialChatId")))
            start.initialChatId = arguments.get<qint64>(QStringLiteral("initialChatId"));
        start.aiMode = arguments.get<bool>(QStringLiteral("aiMode"));
        const AppRouter* router = &request.appRouter;
        auto go = [router](const QString& location) {
            if (toolkit::router::Router* engine = router->router())
                engine->go(location);
        };
        return makeRegisterScreen(app, std::move(go), std::move(start));
    });
}

}  // namespace kavsar

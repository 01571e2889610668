#include "features/social/registration/register_social_pages.h"

#include "features/social/hub/view/ai_assistant_page_shell.h"
#include "features/social/hub/view/social_hub_cards.h"
#include "features/social/hub/widgets/social_sales_entry_card.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"

namespace kavsar::social {

namespace {

AssistantSession sessionOf(App& app) {
    return {AiAssistantAccess(app.persistentStorage()), &app.authenticationBloc()};
}

}  // namespace

void registerSocialPages(AppRouterOptions& options, App& app, std::function<toolkit::router::Router*()> router) {
    PageRegistry& pages = options.pages;
    pages.add(QStringLiteral("SocialHubCards"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        using Handler = std::function<void(const QString&)>;
        const Handler onCard = request.arguments.contains(QStringLiteral("onCard"))
                                   ? request.arguments.get<Handler>(QStringLiteral("onCard"))
                                   : Handler();
        return std::make_unique<SocialHubCards>(app.tr(), sessionOf(app), onCard);
    });

    options.decorations.aiAssistant = [&app, router]() -> std::unique_ptr<ShellDecoration> {
        auto go = [router](const QString& location) {
            if (toolkit::router::Router* shown = router ? router() : nullptr)
                shown->go(location);
        };
        return std::make_unique<AiAssistantPageShell>(app.tr(), sessionOf(app), std::move(go));
    };
}

QWidget* makeSocialSalesEntryCard(App& app, std::function<toolkit::router::Router*()> router, QWidget* parent) {
    auto open = [router] {
        if (toolkit::router::Router* shown = router ? router() : nullptr)
            shown->push(QStringLiteral("/socialdash"));
    };
    return new SocialSalesEntryCard(app.tr(), palettes::blue(), QStringLiteral("share"), 124, std::move(open), parent);
}

}  // namespace kavsar::social

#include "features/social/registration/register_social_pages.h"

#include "core/api_client/api_client.h"
#include "core/api_client/user_storage/user_storage.h"
#include "core/config/deployment_config.h"
#include "features/customers/ai_crm/ai_crm_dashboard_page.h"
#include "features/customers/pages/register_customer_pages.h"
#include "features/social/chat/view/social_chat_page.h"
#include "features/social/connection/view/meta_sales_dialog.h"
#include "features/social/hub/view/ai_assistant_page_shell.h"
#include "features/social/hub/view/social_hub_cards.h"
#include "features/social/hub/widgets/social_sales_entry_card.h"
#include "features/social/posts/view/social_posts_page.h"
#include "features/social/report/view/social_chat_report_screen.h"
#include "features/social/stories/view/social_stories_page.h"
#include "shell/profile/view/meta_sales_dialog.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"
#include "shell/router/text_argument.h"

#include <QLabel>
#include <QProgressBar>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace kavsar::social {

namespace {

AssistantSession sessionOf(App& app) {
    return {AiAssistantAccess(app.persistentStorage()), &app.authenticationBloc()};
}

// The router of the running application, for the dialog's posts tiles (set on registration).
std::function<toolkit::router::Router*()>& appRouterFn() {
    static std::function<toolkit::router::Router*()> router;
    return router;
}

MetaSalesDialog::PostsOpener postsOpener() {
    return [](QWidget* context, const QString& platform) {
        // The posts come as a full page: the dialog makes way for it.
        if (auto* dialog = qobject_cast<QDialog*>(context))
            dialog->accept();
        const auto& router = appRouterFn();
        if (toolkit::router::Router* shown = router ? router() : nullptr) {
            QUrlQuery query;
            query.addQueryItem(QStringLiteral("platform"), platform);
            shown->push(QStringLiteral("/socialpostspage?") + query.toString(QUrl::FullyEncoded));
        }
    };
}

QDialog* makeDialog(ApiClient& client, const QString& businessId, const Tr& tr,
                    toolkit::channels::ChannelRegistry& channels, QWidget* parent) {
    return new MetaSalesDialog(client, businessId, tr, channels, postsOpener(), parent);
}

struct RegisterMetaSalesDialog {
    RegisterMetaSalesDialog() { registerMetaSalesDialogMaker(&makeDialog); }
} registerMetaSalesDialog;

QString businessIdOf(const PageRequest& request) {
    return textArgument(request.arguments, QStringLiteral("businessId"));
}

// The platform the route names; Instagram when it names none.
QString platformOf(const PageRequest& request) {
    const QString key = QStringLiteral("platform");
    return request.arguments.contains(key) ? textArgument(request.arguments, key) : QStringLiteral("INSTAGRAM");
}

// "meta_settings": a small wait while the stored business id is read, then the dialog.
QCoro::Task<void> openMetaSettings(App& app, QPointer<QWidget> context) {
    auto* wait = new AppDialog(QString(), context ? context->window() : nullptr);
    wait->setObjectName(QStringLiteral("metaSettingsWait"));
    wait->setClosable(false);
    wait->setMaximumSize(368, 220);
    auto* ring = new QProgressBar(wait);
    ring->setRange(0, 0);
    wait->content()->addWidget(ring);
    wait->setAttribute(Qt::WA_DeleteOnClose);
    wait->open();
    const QPointer<AppDialog> shown(wait);
    QString businessId;
    try {
        auto reading = app.apiClient().userStorage().fetchBusinessID();
        businessId = co_await std::move(reading);
    } catch (const std::exception&) {
        businessId.clear();
    }
    if (shown)
        shown->done(0);
    if (!context)
        co_return;
    auto* dialog =
        new MetaSalesDialog(app.apiClient(), businessId, app.tr(), app.channels(), postsOpener(), context->window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    dialog->open();
}

}  // namespace

void registerSocialPages(AppRouterOptions& options, App& app, std::function<toolkit::router::Router*()> router) {
    PageRegistry& pages = options.pages;
    appRouterFn() = router;
    pages.add(QStringLiteral("SocialChatReportScreen"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<SocialChatReportScreen>(request.client, app.tr(), businessIdOf(request));
    });
    pages.add(QStringLiteral("SocialStoriesPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<SocialStoriesPage>(request.client, app.tr(), app.channels(), businessIdOf(request));
    });
    pages.add(QStringLiteral("SocialPostsPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<SocialPostsPage>(request.client, app.tr(), app.channels(), businessIdOf(request),
                                                 platformOf(request));
    });
    pages.add(QStringLiteral("SocialHubCards"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        using Handler = std::function<void(const QString&)>;
        const Handler onCard = request.arguments.contains(QStringLiteral("onCard"))
                                   ? request.arguments.get<Handler>(QStringLiteral("onCard"))
                                   : Handler();
        return std::make_unique<SocialHubCards>(app.tr(), sessionOf(app), onCard);
    });

    // The inbox's live connection goes to the server's own STOMP endpoint ("/ws" beside the REST
    // base unless KAVSAR_WS_ENDPOINT names another).
    pages.add(QStringLiteral("SocialChatPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<SocialChatPage>(request.client, app.tr(), app.channels(), businessIdOf(request),
                                                platformOf(request), DeploymentConfig::current().webSocketEndpoint);
    });

    options.socialHubActions.insert(QStringLiteral("meta_settings"), [&app, router] {
        toolkit::router::Router* shown = router ? router() : nullptr;
        openMetaSettings(app, shown ? shown->currentPage() : nullptr);
    });

    // The customer cards do what they do on the AI CRM dashboard.
    options.socialHubActions.insert(QStringLiteral("customer_map"), [&app, router] {
        toolkit::router::Router* shown = router ? router() : nullptr;
        auto navigate = [router](const QString& location, std::optional<QList<CustomerTradeModel>> customers) {
            toolkit::router::Router* pages = router ? router() : nullptr;
            if (!pages)
                return;
            if (customers)
                pages->go(location, std::move(*customers));
            else
                pages->go(location);
        };
        customers::openCustomerMap(shown ? shown->currentPage() : nullptr, customers::customerServicesOf(app, nullptr),
                                   std::move(navigate));
    });
    options.socialHubActions.insert(QStringLiteral("customer_qr"), [&app, router] {
        toolkit::router::Router* shown = router ? router() : nullptr;
        customers::openBranchQr(shown ? shown->currentPage() : nullptr, customers::customerServicesOf(app, nullptr));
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

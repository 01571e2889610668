#include "shell/sign_in/pages/login_pages.h"

#include "core/config/deployment_config.h"
#include "shell/root/app.h"
#include "shell/root/platform_channels.h"
#include "shell/router/app_router.h"
#include "shell/sign_in/audience/audience_dialogs.h"
#include "shell/sign_in/business_category/business_category_dialog.h"
#include "shell/sign_in/view/ai_assistant_entry_page.h"
#include "shell/update/url_opener.h"
#include "toolkit/channels/channel_registry.h"

#include <QVariantMap>

namespace kavsar {

namespace {

// What the login pages keep for as long as the application lives.
const char kLoginPagesContext[] = "loginPagesContext";

class LoginPagesContext : public QObject {
public:
    LoginPagesContext(IdentityKitSettings settings, BrowserLauncher launcher, QObject* parent)
        : QObject(parent), identityKit(std::move(settings), std::move(launcher)) {}

    DeferredIdentityKit identityKit;
    DesktopUrlOpener urlOpener;
};

}  // namespace

SignUpServices signUpServices(App& app) {
    SignUpServices services;
    auto* context = dynamic_cast<LoginPagesContext*>(
        app.findChild<QObject*>(QString::fromLatin1(kLoginPagesContext), Qt::FindDirectChildrenOnly));
    if (!context)
        return services;
    services.tr = &app.tr();
    services.providers = &context->identityKit;
    services.openUrl = browserOverChannel(app.channels());
    services.telegram = TelegramLoginSettings::fromDeployment(DeploymentConfig::current());
    return services;
}

BrowserLauncher browserOverChannel(toolkit::channels::ChannelRegistry& channels) {
    QPointer<toolkit::channels::ChannelRegistry> registry(&channels);
    return [registry](QUrl url) -> QCoro::Task<bool> {
        if (!registry) {
            co_return false;
        }
        QVariantMap arguments;
        arguments.insert(QStringLiteral("url"), url.toString(QUrl::FullyEncoded));
        try {
            QCoro::Task<QVariant> launching =
                registry->invokeMethod(QString::fromLatin1(platform_channels::kUrlLauncher),
                                       QString::fromLatin1(platform_channels::url_launcher::kLaunch), arguments);
            const QVariant answer = co_await launching;
            co_return answer.toBool();
        } catch (const toolkit::channels::ChannelError&) {
            co_return false;
        }
    };
}

void addLoginPages(PageRegistry& pages, LoginPageDependencies dependencies) {
    pages.add(QStringLiteral("LoginPage"), [dependencies](const PageRequest& request) -> std::unique_ptr<QWidget> {
        LoginPageDependencies forPage = dependencies;
        if (!forPage.go) {
            forPage.go = request.appRouter.locationOpener();
        }
        if (!forPage.openAuditChat) {
            const AppRouter* router = &request.appRouter;
            forPage.openAuditChat = [router](QWidget*, const QString& categoryId,
                                             const QList<boost::json::object>& questions) {
                if (toolkit::router::Router* engine = router->router()) {
                    const QString location = QStringLiteral("/audit-chat?categoryId=") +
                                             QString::fromUtf8(QUrl::toPercentEncoding(categoryId));
                    engine->push(location, std::any(questions));
                }
            };
        }
        if (!forPage.signUp.openRegistration) {
            const AppRouter* router = &request.appRouter;
            forPage.signUp.openRegistration = [router](ExtraMap extras) {
                if (toolkit::router::Router* engine = router->router()) {
                    engine->go(QStringLiteral("/register"), std::any(std::move(extras)));
                }
            };
        }
        const bool aiMode = request.arguments.get<bool>(QStringLiteral("aiMode"));
        const bool startSignUp = request.arguments.get<bool>(QStringLiteral("startSignUp"));
        // Made in its place: the first window's page, whose moving would cost the first frame.
        return std::make_unique<LoginPage>(std::move(forPage), aiMode, startSignUp, request.state.host);
    });
    pages.add(
        QStringLiteral("AiAssistantEntryPage"), [dependencies](const PageRequest& request) -> std::unique_ptr<QWidget> {
            auto go = dependencies.go ? dependencies.go : request.appRouter.locationOpener();
            return std::make_unique<AiAssistantEntryPage>(dependencies.tr, dependencies.preferences, std::move(go));
        });
}

void registerLoginPages(PageRegistry& pages, App& app) {
    const DeploymentConfig& config = DeploymentConfig::current();
    BrowserLauncher launcher = browserOverChannel(app.channels());
    auto* context = new LoginPagesContext(IdentityKitSettings::fromDeployment(config), launcher, &app);
    context->setObjectName(QString::fromLatin1(kLoginPagesContext));

    LoginPageDependencies dependencies;
    dependencies.users = &app.userRepository();
    dependencies.store = &PersistedStateStore::instance();
    dependencies.tr = &app.tr();
    dependencies.preferences = app.persistentStorage().store();
    dependencies.session = &app.userStorage();
    dependencies.client = &app.apiClient();
    dependencies.signUp.tr = &app.tr();
    dependencies.signUp.providers = &context->identityKit;
    dependencies.signUp.openUrl = launcher;
    dependencies.signUp.telegram = TelegramLoginSettings::fromDeployment(config);
    dependencies.openUrl = launcher;
    dependencies.passwordBotUrl = config.passwordBotUrl;

    Tr* tr = &app.tr();
    UrlOpener* opener = &context->urlOpener;
    const QUrl apiBase = config.apiBase;
    dependencies.showWhoIsThisFor = [tr, opener, apiBase](QWidget* where) {
        auto* dialog = new WhoIsThisForDialog(*tr, *opener, demoLinks(apiBase, DemoLinkTargets::fromDeployment()),
                                              where ? where->window() : nullptr);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
    };
    ApiClient* client = &app.apiClient();
    dependencies.chooseCategory = [client, tr](QList<boost::json::object> categories, QWidget* where) {
        return showCustomCategoryDialog(std::move(categories), where, *client,
                                        [tr](const QString& key) { return tr->text(key); });
    };
    addLoginPages(pages, std::move(dependencies));
}

}  // namespace kavsar

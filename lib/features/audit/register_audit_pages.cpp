#include "features/audit/register_audit_pages.h"

#include "core/config/deployment_config.h"
#include "features/audit/cards/question_answer_page.h"
#include "features/audit/chat/audit_chat_page.h"
#include "features/audit/manage/manage_questions_page.h"
#include "features/audit/models/audit_question.h"
#include "kit/images/image_source.h"
#include "kit/widgets/flush_layouts.h"
#include "shell/root/app.h"
#include "shell/root/environment_file.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"
#include "shell/router/text_argument.h"
#include "shell/sign_in/identity/auth_dialog.h"
#include "shell/sign_in/pages/login_pages.h"

#include <QVBoxLayout>
#include <QVariantList>

namespace kavsar::audit {

namespace {

template <typename T>
T auditArgument(const PageRequest& request, const QString& name) {
    return request.arguments.contains(name) ? request.arguments.get<T>(name) : T();
}

// The sign-in method dialog, continuing into the registration of a business of the category.
std::function<void(QWidget*, const QString&)> authDialogOpener(App& app, const AppRouter& appRouter) {
    App* shared = &app;
    const AppRouter* router = &appRouter;
    return [shared, router](QWidget* context, const QString& categoryId) {
        SignUpServices services = signUpServices(*shared);
        if (!services.tr)
            return;
        services.openRegistration = [router](ExtraMap extras) {
            if (toolkit::router::Router* engine = router->router())
                engine->go(QStringLiteral("/register"), std::any(std::move(extras)));
        };
        showAuthDialog(context, services, categoryId);
    };
}

std::function<void()> goingBack(const AppRouter& appRouter, const QString& fallback) {
    const AppRouter* router = &appRouter;
    return [router, fallback] {
        toolkit::router::Router* shown = router->router();
        if (shown && !shown->pop())
            shown->go(fallback);
    };
}

}  // namespace

void registerAuditPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("AuditChatPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        const DeploymentConfig& deployment = DeploymentConfig::current();
        AuditChatServices services{request.client,
                                   app.tr(),
                                   EnvironmentFile::current().openAiApiKey(),
                                   deployment.chatCompletionBase,
                                   authDialogOpener(app, request.appRouter),
                                   goingBack(request.appRouter, QStringLiteral("/login"))};
        return std::make_unique<AuditChatPage>(
            textArgument(request.arguments, QStringLiteral("categoryId")),
            auditArgument<QList<boost::json::object>>(request, QStringLiteral("questions")), std::move(services));
    });
    pages.add(QStringLiteral("QuestionAnswerPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        auto host = std::make_unique<QWidget>();
        host->setObjectName(QStringLiteral("questionAnswerHost"));
        ApiClient* client = &request.client;
        auto* pictures = new ImageSource(
            [client](QString path, ImageProgress) { return client->downloadFile(std::move(path)); }, host.get());
        CardAuditServices services{app.tr(), pictures, authDialogOpener(app, request.appRouter),
                                   goingBack(request.appRouter, QStringLiteral("/a"))};
        auto* column = flushColumn(host.get());
        column->addWidget(new QuestionAnswerPage(
            questionsFromVariant(auditArgument<QVariantList>(request, QStringLiteral("questions"))),
            textArgument(request.arguments, QStringLiteral("categoryId")), std::move(services), host.get()));
        return host;
    });
    pages.add(QStringLiteral("ManageQuestionsPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<ManageQuestionsPage>(request.client, app.tr());
    });
}

}  // namespace kavsar::audit

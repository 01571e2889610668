#include "features/assistant/register_assistant_pages.h"

#include "core/api_client/user_storage/user_storage.h"
#include "core/config/deployment_config.h"
#include "core/records/branch/branch_model.h"
#include "core/repositories/customer_repository.h"
#include "core/repositories/product_repository.h"
#include "core/storage/persistent_storage.h"
#include "features/assistant/answers/custom_ai_responses_page.h"
#include "features/assistant/chat/ai_chat_page.h"
#include "features/assistant/common/address_launch.h"
#include "features/assistant/dialogs/add_product_dialog.h"
#include "features/assistant/dialogs/assistant_entry_dialogs.h"
#include "features/assistant/questions/customer_question_service.h"
#include "features/assistant/questions/product_question_service.h"
#include "features/assistant/topics/topics_grid_page.h"
#include "features/assistant/widgets/full_screen_video_player.h"
#include "features/assistant/widgets/message_content_widget.h"
#include "features/customers/add_customer/view/add_customer_dialog.h"
#include "features/customers/pages/register_customer_pages.h"
#include "features/expenses/common/outlay_services.h"
#include "kit/web/video_player.h"
#include "shell/frame/menu_action_runner.h"
#include "shell/root/app.h"
#include "shell/root/environment_file.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"
#include "toolkit/channels/channel_registry.h"
#include "toolkit/router/router.h"

#include <QPointer>

namespace kavsar::assistant {

namespace {

bool isLaunchable(const QUrl& address) {
    const QString scheme = address.scheme();
    if (scheme == QLatin1String("tel"))
        return true;
    return (scheme == QLatin1String("https") || scheme == QLatin1String("http")) && !address.host().isEmpty();
}

void pushOnRouter(QWidget* context, const QString& location) {
    if (toolkit::router::Router* router = routerOf(context))
        router->push(location);
}

void installProgramMessageActions(App& app) {
    MessageActions actions;
    actions.push = pushOnRouter;
    ProductRepository* products = &app.productRepository();
    actions.readProduct = [products](QString productId) -> QCoro::Task<void> {
        auto reading = products->getProductById(productId);
        co_await std::move(reading);
    };
    toolkit::channels::ChannelRegistry* channels = &app.channels();
    actions.openExternal = [channels](QWidget*, const QUrl& address) {
        if (isLaunchable(address))
            launchWhenPossible(*channels, address);
    };
    const Tr* tr = &app.tr();
    actions.playVideo = [tr](QWidget* context, const QString& videoId) {
        if (!context || !isSafeVideoId(videoId))
            return;
        const VideoPlayerMaker maker = webVideoPlayerMaker(DeploymentConfig::current().videoPlayerBase);
        auto* player = new FullScreenVideoPlayer(*tr, videoId, maker, context->window());
        player->show();
    };
    actions.googleMapsBase = DeploymentConfig::current().googleMapsBase;
    actions.yandexMapsBase = DeploymentConfig::current().yandexMapsBase;
    installMessageActions(std::move(actions));
}

std::shared_ptr<DialogOpener> assistantDialogs(App& app, const AppRouter* router) {
    auto dialogs = std::make_shared<DialogOpener>(&app.tr());
    dialogs->add(QString::fromLatin1(DialogOpener::kCustomer),
                 [&app, router](QWidget* context, std::optional<QString> customerId) -> QCoro::Task<EntryDialogResult> {
                     auto showing = customers::showCustomerDialog(context, customers::customerServicesOf(app, router),
                                                                  customerId);
                     const bool saved = co_await std::move(showing);
                     co_return EntryDialogResult(saved);
                 });
    dialogs->add(QString::fromLatin1(DialogOpener::kProduct),
                 [&app](QWidget* context, std::optional<QString>) -> QCoro::Task<EntryDialogResult> {
                     auto showing = AddProductDialog::show(context, productCreationServicesOf(app, app.apiClient()));
                     const bool saved = co_await std::move(showing);
                     co_return EntryDialogResult(saved);
                 });
    dialogs->add(QString::fromLatin1(DialogOpener::kOutlay),
                 [&app](QWidget* context, std::optional<QString>) -> QCoro::Task<EntryDialogResult> {
                     expenses::OutlayServices services{app.apiClient(), app.outlayRepository(), app.userRepository(),
                                                       app.imageRepository(), app.tr(), app.numberFormatStore()};
                     auto showing = showEditOutlayDialogAi(context, services);
                     const std::optional<OutlayUploadModel> saved = co_await std::move(showing);
                     if (!saved)
                         co_return EntryDialogResult{};
                     co_return EntryDialogResult(*saved);
                 });
    dialogs->add(QString::fromLatin1(DialogOpener::kRepayment),
                 [&app, router](QWidget* context, std::optional<QString> customerId) -> QCoro::Task<EntryDialogResult> {
                     auto showing = showCustomerRepaymentDialog(context, customers::customerServicesOf(app, router),
                                                                customerId.value_or(QString()));
                     const std::optional<CustomerRepaymentModel> saved = co_await std::move(showing);
                     if (!saved)
                         co_return EntryDialogResult{};
                     co_return EntryDialogResult(*saved);
                 });
    // The dialogs other features own ("supplier_dialog"), found in the router's registry.
    for (const QString& name : router->dialogs().names()) {
        if (dialogs->has(name))
            continue;
        dialogs->add(name, [router, name](QWidget* context,
                                          std::optional<QString> recordId) -> QCoro::Task<EntryDialogResult> {
            const NamedDialog* dialog = router->dialogs().find(name);
            if (!dialog)
                co_return EntryDialogResult{};
            auto showing = (*dialog)(context, recordId);
            const bool saved = co_await std::move(showing);
            co_return EntryDialogResult(saved);
        });
    }
    CustomerRepository* customerRepository = &app.customerRepository();
    dialogs->readCustomer = [customerRepository](QString customerId) {
        return customerRepository->getCustomerById(customerId);
    };
    return dialogs;
}

// The chat page's question services; shared by its hooks, so a question still out when the
// page closes keeps them until its answer.
struct AssistantQuestions {
    CustomerQuestionService customers;
    ProductQuestionService products;
};

QCoro::Task<std::optional<TaggedAnswer>> askProductQuestion(std::shared_ptr<AssistantQuestions> questions,
                                                            UserStorage* storage, QString question) {
    auto reading = storage->fetchBranches();
    const QList<BranchModel> branches = co_await std::move(reading);
    auto asking = questions->products.handleProductTaggedQuery(question, branches);
    std::optional<TaggedAnswer> answer = co_await std::move(asking);
    co_return answer;
}

QCoro::Task<QStringList> suggestProducts(std::shared_ptr<AssistantQuestions> questions, UserStorage* storage,
                                         QString partialName) {
    auto reading = storage->fetchBranches();
    const QList<BranchModel> branches = co_await std::move(reading);
    auto asking = questions->products.getProductPromptSuggestions(partialName, branches);
    QStringList suggestions = co_await std::move(asking);
    co_return suggestions;
}

}  // namespace

void registerAssistantPages(PageRegistry& pages, App& app) {
    installProgramMessageActions(app);
    pages.add(QStringLiteral("TopicsGridPage"), [&app](const PageRequest& request) {
        const AppRouter* router = &request.appRouter;
        return std::make_unique<TopicsGridPage>(app.tr(), EnvironmentFile::current().openAiApiKey(),
                                                DeploymentConfig::current().chatCompletionBase, [router] {
                                                    toolkit::router::Router* shown = router->router();
                                                    if (!shown)
                                                        return;
                                                    if (shown->canPop())
                                                        shown->pop();
                                                    else
                                                        shown->go(QStringLiteral("/a"));
                                                });
    });
    pages.add(QStringLiteral("CustomAIResponsesPage"), [&app](const PageRequest& request) {
        return std::make_unique<CustomAIResponsesPage>(request.client, app.tr());
    });
    pages.add(QStringLiteral("AIChatPage"), [&app](const PageRequest& request) {
        const AppRouter* router = &request.appRouter;
        std::shared_ptr<DialogOpener> dialogs = assistantDialogs(app, router);
        toolkit::channels::ChannelRegistry* channels = &app.channels();
        auto questions = std::make_shared<AssistantQuestions>(AssistantQuestions{
            CustomerQuestionService(app.customerRepository(), request.client, app.tr(), dialogs),
            ProductQuestionService(app.productRepository(), app.tr())});
        UserStorage* storage = &app.userStorage();
        AIChatPageContext context{
            app.tr(),
            *app.persistentStorage().store(),
            request.client,
            app.userStorage(),
            dialogs,
            [router](const QString& location) {
                if (router->router())
                    router->router()->push(location);
            },
            [channels](const QUrl& address) { launchWhenPossible(*channels, address); },
            DeploymentConfig::current().chatCompletionBase,
            EnvironmentFile::current().openAiApiKey(),
            [questions](QString question, QString businessId) {
                return questions->customers.handleCustomerTaggedQuery(question, businessId);
            },
            [questions](QString partialName) { return questions->customers.getCustomerPromptSuggestions(partialName); },
            [questions](const CustomAIResponses& responses) {
                questions->customers.setCustomResponses(responses);
                questions->products.answers().setCustomResponses(responses);
            },
            [questions, storage](QString question) { return askProductQuestion(questions, storage, question); },
            [questions, storage](QString partialName) { return suggestProducts(questions, storage, partialName); }};
        auto page = std::make_unique<AIChatPage>(std::move(context));
        questions->customers.setContext(page.get());
        return page;
    });
}

}  // namespace kavsar::assistant

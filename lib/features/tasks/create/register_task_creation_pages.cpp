#include "features/tasks/create/register_task_creation_pages.h"

#include "features/staff/widgets/page_stack.h"
#include "features/tasks/chat/task_chat_page.h"
#include "features/tasks/create/task_add_page.h"
#include "kit/media/audio_devices.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"
#include "shell/router/text_argument.h"

#include <QPointer>

namespace kavsar::tasks {

namespace {

// A task page leaves the stack it was opened in (the HR pages), else the route it was pushed
// as, with its result.
std::function<void(bool)> closer(const AppRouter* router, const std::shared_ptr<QPointer<QWidget>>& page) {
    return [router, page](bool result) {
        QWidget* shown = page->data();
        if (!shown)
            return;
        if (staff::PageStack* stack = staff::PageStack::of(shown)) {
            stack->close(shown, result);
            return;
        }
        if (router->router() && router->router()->canPop())
            router->router()->pop(result);
    };
}

}  // namespace

void registerTaskCreationPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("TaskAddPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        auto shown = std::make_shared<QPointer<QWidget>>();
        TaskCreateServices services{request.client, app.tr()};
        services.close = closer(&request.appRouter, shown);
        services.sessionDrafts = &app.sessionDrafts();
        auto page = std::make_unique<TaskAddPage>(std::move(services));
        *shown = page.get();
        return page;
    });
    pages.add(QStringLiteral("TaskChatPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        TaskChatArguments arguments;
        arguments.userId = textArgument(request.arguments, QStringLiteral("userId"));
        arguments.userName = textArgument(request.arguments, QStringLiteral("userName"));
        const QString branch = textArgument(request.arguments, QStringLiteral("branchId"));
        if (!branch.isEmpty())
            arguments.branchId = branch;
        TaskChatServices services{request.client, app.tr(), defaultAudioDevices().recorder};
        return std::make_unique<TaskChatPage>(std::move(services), std::move(arguments));
    });
}

}  // namespace kavsar::tasks

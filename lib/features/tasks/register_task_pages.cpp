#include "features/tasks/register_task_pages.h"

#include "features/tasks/board/task_management_content.h"
#include "features/tasks/board/task_management_page.h"
#include "features/tasks/duties/additional_task_page.h"
#include "features/tasks/duties/task_assignment_page.h"
#include "features/tasks/statuses/task_settings_pages.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"

#include <QPointer>

namespace kavsar::tasks {

namespace {

// The creation page behind "/task/add" completes with true when it created a task.
std::function<QCoro::Task<bool>()> taskAddOpener(const AppRouter& appRouter) {
    const AppRouter* router = &appRouter;
    return [router]() -> QCoro::Task<bool> {
        toolkit::router::Router* shown = router->router();
        if (!shown)
            co_return false;
        QCoro::Task<std::any> pushing = shown->push(QStringLiteral("/task/add"));
        const std::any result = co_await pushing;
        const bool* created = std::any_cast<bool>(&result);
        co_return created && *created;
    };
}

}  // namespace

void registerTaskPages(PageRegistry& pages, App& app) {
    pages.add(QStringLiteral("TaskManagementPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        std::optional<QString> taskId;
        if (request.arguments.contains(QStringLiteral("taskId")))
            taskId = request.arguments.get<QString>(QStringLiteral("taskId"));
        TaskBoardHooks hooks{taskAddOpener(request.appRouter), AttachmentStore::standard(request.client), {}};
        // "/taskManagement" stands outside the window frame, so the board brings its own way back.
        if (request.state.path == u"/taskManagement") {
            const AppRouter* router = &request.appRouter;
            hooks.goBack = [router] {
                toolkit::router::Router* shown = router->router();
                if (shown && !shown->pop())
                    shown->go(QStringLiteral("/"));
            };
        }
        return std::make_unique<TaskManagementPage>(request.client, app.tr(), app.numberFormatStore(),
                                                    std::move(taskId), std::move(hooks));
    });
    pages.add(QStringLiteral("TaskManagementContent"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<TaskManagementContent>(request.client, app.tr(), app.numberFormatStore(),
                                                       AttachmentStore::standard(request.client));
    });
    pages.add(QStringLiteral("TaskStatusPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<TaskStatusPage>(request.client, app.tr());
    });
    pages.add(QStringLiteral("TaskTypePage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<TaskTypePage>(request.client, app.tr());
    });
    pages.add(QStringLiteral("AdditionalTaskPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<AdditionalTaskPage>(request.client, app.tr());
    });
    pages.add(QStringLiteral("TaskAssignmentPage"), [&app](const PageRequest& request) -> std::unique_ptr<QWidget> {
        return std::make_unique<TaskAssignmentPage>(request.client, app.tr());
    });
}

}  // namespace kavsar::tasks

#include "features/learning/register_learning_pages.h"

#include "core/config/deployment_config.h"
#include "features/learning/adaptation/adaptation_tasks_page.h"
#include "features/learning/lessons/hr_lms_page.h"
#include "features/learning/player/employee_lesson_list.h"
#include "features/staff/widgets/page_stack.h"
#include "kit/web/followed_video_player.h"
#include "kit/web/video_player.h"
#include "kit/widgets/flush_layouts.h"
#include "shell/root/app.h"
#include "shell/router/page_registry.h"
#include "shell/router/text_argument.h"

#include <QVBoxLayout>

namespace kavsar::learning {

namespace {

std::unique_ptr<QWidget> inStack(App& app, std::unique_ptr<QWidget> page) {
    auto host = std::make_unique<QWidget>();
    host->setObjectName(QStringLiteral("learningPageHost"));
    auto* column = flushColumn(host.get());
    column->addWidget(new staff::PageStack(app.tr(), std::move(page), host.get()));
    return host;
}

}  // namespace

void registerLearningPages(PageRegistry& pages, App& app) {
    const QUrl videoHost = DeploymentConfig::current().videoPlayerBase;
    const VideoPlayerMaker cardPlayer = webVideoPlayerMaker(videoHost);
    const FollowedVideoPlayerMaker lessonPlayer = followedVideoPlayerMaker(
        videoHost, [](QWidget* parent) { return makeWebEnginePageHost(WebPageOptions{}, parent); });
    pages.add(QStringLiteral("HrLmsPage"), [&app, cardPlayer](const PageRequest& request) {
        return inStack(app, std::make_unique<HrLmsPage>(app.tr(), request.client,
                                                        textArgument(request.arguments, QStringLiteral("businessId")),
                                                        cardPlayer));
    });
    pages.add(QStringLiteral("AdaptationTasksPage"), [&app](const PageRequest& request) {
        return inStack(
            app, std::make_unique<AdaptationTasksPage>(app.tr(), request.client,
                                                       textArgument(request.arguments, QStringLiteral("businessId"))));
    });
    pages.add(QStringLiteral("EmployeeLessonList"), [&app, lessonPlayer](const PageRequest& request) {
        return inStack(app, std::make_unique<EmployeeLessonList>(
                                app.tr(), request.client, textArgument(request.arguments, QStringLiteral("userId")),
                                lessonPlayer));
    });
}

}  // namespace kavsar::learning

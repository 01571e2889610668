#include "features/role_dashboards/register_role_dashboard_pages.h"

#include "core/config/deployment_config.h"
#include "features/role_dashboards/page/role_dashboard_page.h"
#include "features/role_dashboards/resolver/role_dashboard_resolver_page.h"
#include "kit/web/video_player.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/youtube_dialog_button.h"
#include "shell/auth/authentication_bloc.h"
#include "shell/root/app.h"
#include "shell/router/app_router.h"
#include "shell/router/page_registry.h"

#include <QPointer>
#include <QVBoxLayout>

namespace kavsar::role_dashboards {

namespace {

// Holds a player for the widgets that take a plain view, so the player lives as long as it.
class PlayerFrame : public QWidget {
public:
    PlayerFrame(const VideoPlayerMaker& makePlayer, const QString& videoId, QWidget* parent) : QWidget(parent) {
        auto* layout = flushColumn(this);
        m_player = makePlayer(videoId, VideoPlayerOptions{}, this);
        if (m_player)
            layout->addWidget(m_player->view());
    }

private:
    std::unique_ptr<VideoPlayer> m_player;
};

}  // namespace

void registerRoleDashboardPages(PageRegistry& pages, App& app) {
    const VideoPlayerMaker makePlayer = webVideoPlayerMaker(DeploymentConfig::current().videoPlayerBase);
    if (makePlayer) {
        YouTubeDialogButton::setDefaultPlayerFactory([makePlayer](const QString& videoId, QWidget* parent) {
            return static_cast<QWidget*>(new PlayerFrame(makePlayer, videoId, parent));
        });
    }
    pages.add(QStringLiteral("RoleDashboardResolverPage"),
              [&app, makePlayer](const PageRequest& request) -> std::unique_ptr<QWidget> {
                  using Builder = std::function<std::unique_ptr<QWidget>()>;
                  const Builder fallback = request.arguments.get<Builder>(QStringLiteral("fallback"));
                  const AppRouter* router = &request.appRouter;
                  ApiClient* client = &request.client;
                  QPointer<AuthenticationBloc> authentication(&app.authenticationBloc());
                  auto dashboard = [&app, router, client, makePlayer,
                                    authentication](const RoleDashboardChoice& choice) -> std::unique_ptr<QWidget> {
                      DashboardPageSource source;
                      source.tr = &app.tr();
                      source.hasPage = [router](const QString& page) { return router->hasPage(page); };
                      source.build = [router](const QString& page, const RouteArguments& arguments) {
                          return router->embeddedPage(page, arguments);
                      };
                      RoleDashboardServices services{*client, app.tr(), std::move(source), makePlayer,
                                                     [authentication] {
                                                         if (authentication)
                                                             authentication->add(LoggedOut{});
                                                     }};
                      services.notificationProvider = &app.notificationProvider();
                      services.go = router->locationOpener();
                      return std::make_unique<RoleDashboardPage>(std::move(services), choice.roleId, choice.title,
                                                                 choice.storedConfig);
                  };
                  return std::make_unique<RoleDashboardResolverPage>(request.client, fallback, std::move(dashboard),
                                                                     app.tr());
              });
}

}  // namespace kavsar::role_dashboards

#pragma once

#include "app_router/app_router.h"
#include "login/bloc/menu/menu_category.h"
#include "toolkit/channels/channel_registry.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace kavsar {

class ApiClient;
class App;
class LogoutSignal;
class TitleBarActions;

// The root view: owns the router, turns the logout signal into LoggedOut, routes call
// recordings shared into the application to the leads page, and runs the checks that follow
// the first frame.
class AppView : public QWidget {
    Q_OBJECT

public:
    // The application's own channel of shared call recordings.
    static constexpr char kCallRecordingShareChannel[] = "mornet.call_recording_share";

    AppView(App& app, ApiClient& client, LogoutSignal& logoutSignal, QWidget* parent = nullptr);
    ~AppView() override;

    AppRouter& appRouter() { return *m_appRouter; }
    toolkit::router::Router* router() const { return m_appRouter->router(); }

Q_SIGNALS:
    // The steps after the first frame have been started.
    void firstFrameHandled();

private:
    void onAuthenticationState();
    QCoro::Task<void> initializeSharedAudioRouting();
    static QCoro::Task<QVariant> onSharedAudioCall(QPointer<AppView> view, toolkit::channels::MethodCall call);
    void routeToLidsIfReady();
    QCoro::Task<void> afterFirstFrame();
    AppRouterOptions routerOptions();
    void openMenuEntry(QWidget* context, const login::MenuCategory& entry);

    App& m_app;
    ApiClient& m_client;
    QMetaObject::Connection m_logoutSubscription;
    // Made before the router: the frames of its pages use it.
    std::unique_ptr<TitleBarActions> m_titleBarActions;
    std::unique_ptr<AppRouter> m_appRouter;
    // A shared recording waits to be routed; a route to the leads page is already scheduled.
    bool m_sharedAudioPending = false;
    bool m_lidsRouteScheduled = false;
};

}  // namespace kavsar

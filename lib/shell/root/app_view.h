#pragma once

#include "shell/router/app_router.h"
#include "toolkit/channels/channel_registry.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace kavsar {

class ApiClient;
class App;
class LogoutSignal;

// The root view: owns the router, turns the logout signal into LoggedOut, routes call
// recordings shared into the application to the leads page, and runs the checks that follow
// the first frame. The router starts with the sign-in pages; the features (app_features.h) add
// the rest once they are loaded: after the first frame, or as soon as a session starts.
class AppView : public QWidget {
    Q_OBJECT

public:
    // The application's own channel of shared call recordings.
    static constexpr char kCallRecordingShareChannel[] = "mornet.call_recording_share";

    AppView(App& app, ApiClient& client, LogoutSignal& logoutSignal, QWidget* parent = nullptr);
    ~AppView() override;

    AppRouter& appRouter() { return *m_appRouter; }
    // Null while the view is being made.
    toolkit::router::Router* router() const { return m_appRouter ? m_appRouter->router() : nullptr; }

Q_SIGNALS:
    // The steps after the first frame have been started.
    void firstFrameHandled();

private:
    void onAuthenticationState();
    // Gives the signed-in user back the work kept when the server ended their last session.
    QCoro::Task<void> offerKeptDrafts();
    QCoro::Task<void> initializeSharedAudioRouting();
    static QCoro::Task<QVariant> onSharedAudioCall(QPointer<AppView> view, toolkit::channels::MethodCall call);
    void routeToLidsIfReady();
    QCoro::Task<void> afterFirstFrame();
    AppRouterOptions routerOptions();
    // Loads the features and runs the hooks this view has not run yet, on the router's options
    // or on those of the router about to be made.
    void applyFeatures();
    void applyFeatures(AppRouterOptions& options);

    App& m_app;
    ApiClient& m_client;
    QMetaObject::Connection m_logoutSubscription;
    std::unique_ptr<AppRouter> m_appRouter;
    size_t m_appliedFeatures = 0;
    // A shared recording waits to be routed; a route to the leads page is already scheduled.
    bool m_sharedAudioPending = false;
    bool m_lidsRouteScheduled = false;
};

}  // namespace kavsar

#include "app/root/app_view.h"

#include "app/root/app.h"
#include "app/root/logout_signal.h"
#include "services/update/app_update_service.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QVBoxLayout>

#include <chrono>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcRoot, "kavsar.root")

const QString kSharedAudioReceived = QStringLiteral("sharedAudioReceived");
const QString kGetPendingSharedAudio = QStringLiteral("getPendingSharedAudio");

AppRouterOptions routerOptions(App& app) {
    AppRouterOptions options;
    Tr* tr = &app.tr();
    options.translate = [tr](const QString& key) { return tr->text(key); };
    return options;
}

}  // namespace

AppView::AppView(App& app, ApiClient& client, LogoutSignal& logoutSignal, QWidget* parent)
    : QWidget(parent), m_app(app), m_client(client) {
    setObjectName(QStringLiteral("AppView"));
    // The lifecycle observer of the scale sessions (refreshing the saved scales when the
    // application is resumed while signed in) joins here with ScaleSessionManager.
    m_logoutSubscription = connect(&logoutSignal, &LogoutSignal::raised, this, [this] {
        qInfo().noquote() << "🚪 AppView: Logout signali qabul qilindi!";
        m_app.authenticationBloc().add(LoggedOut{});
    });
    initializeSharedAudioRouting();

    AuthenticationBloc& authentication = m_app.authenticationBloc();
    m_appRouter = std::make_unique<AppRouter>(m_client, authentication, routerOptions(m_app), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_appRouter->router());
    connect(&authentication, &AuthenticationBloc::stateChanged, this, &AppView::onAuthenticationState);
}

AppView::~AppView() {
    disconnect(m_logoutSubscription);
    m_app.channels().setApplicationHandler(QLatin1String(kCallRecordingShareChannel), {});
}

bool AppView::event(QEvent* event) {
    if (event->type() == QEvent::Paint && !m_firstFrameSeen) {
        m_firstFrameSeen = true;
        // After the frame, not inside its painting.
        QMetaObject::invokeMethod(
            this, [this] { afterFirstFrame(); }, Qt::QueuedConnection);
    }
    return QWidget::event(event);
}

QCoro::Task<void> AppView::afterFirstFrame() {
    // Starting ScaleSessionManager when already signed in comes first here once the scale
    // settings exist.
    Q_EMIT firstFrameHandled();
    AppUpdateService updates(m_client, m_app.persistentStorage());
    co_await updates.checkAndShow(this);
}

void AppView::onAuthenticationState() {
    switch (m_app.authenticationBloc().status()) {
    case AuthStatus::Authenticated:
        // ScaleSessionManager starts here.
        routeToLidsIfReady();
        break;
    case AuthStatus::Unauthenticated:
        // ScaleSessionManager stops here.
        break;
    case AuthStatus::Unknown:
        break;
    }
}

QCoro::Task<void> AppView::initializeSharedAudioRouting() {
    QPointer<AppView> self(this);
    toolkit::channels::ChannelRegistry& channels = m_app.channels();
    channels.setApplicationHandler(
        QLatin1String(kCallRecordingShareChannel),
        [self](toolkit::channels::MethodCall call) { return onSharedAudioCall(self, std::move(call)); });
    const QString channel = QLatin1String(kCallRecordingShareChannel);
    try {
        const QVariant pending = co_await channels.invokeMethod(channel, kGetPendingSharedAudio);
        if (!self || pending.isNull()) {
            co_return;
        }
        m_sharedAudioPending = true;
        routeToLidsIfReady();
    } catch (const toolkit::channels::MissingPluginError&) {
        // No native side serves the channel on this platform.
    } catch (const toolkit::channels::PlatformError& error) {
        qCWarning(lcRoot).noquote() << "Shared audio route init failed: " + error.message();
    } catch (const std::exception& error) {
        qCCritical(lcRoot) << "❌ shared audio routing:" << error.what();
    }
}

QCoro::Task<QVariant> AppView::onSharedAudioCall(QPointer<AppView> view, toolkit::channels::MethodCall call) {
    if (view && call.method == kSharedAudioReceived) {
        view->m_sharedAudioPending = true;
        view->routeToLidsIfReady();
    }
    co_return QVariant();
}

void AppView::routeToLidsIfReady() {
    if (!m_sharedAudioPending || m_lidsRouteScheduled ||
        m_app.authenticationBloc().status() != AuthStatus::Authenticated) {
        return;
    }
    m_lidsRouteScheduled = true;
    // On the next turn, so that several arrivals before then lead to one navigation.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (toolkit::router::Router* router = m_appRouter->router()) {
                const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
                    std::chrono::system_clock::now().time_since_epoch());
                router->go(QStringLiteral("/lids?sharedAudio=%1").arg(now.count()));
            }
            m_sharedAudioPending = false;
            m_lidsRouteScheduled = false;
        },
        Qt::QueuedConnection);
}

}  // namespace kavsar

#include "shell/root/app_view.h"

#include "kit/style/app_style.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/notice_bar.h"
#include "shell/root/app.h"
#include "shell/root/app_features.h"
#include "shell/root/logout_signal.h"
#include "shell/sign_in/pages/login_pages.h"
#include "shell/update/app_update_service.h"
#include "toolkit/widgets/first_paint.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QVBoxLayout>

#include <chrono>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcRoot, "kavsar.root")

const QString kSharedAudioReceived = QStringLiteral("sharedAudioReceived");
const QString kGetPendingSharedAudio = QStringLiteral("getPendingSharedAudio");

}  // namespace

AppRouterOptions AppView::routerOptions() {
    AppRouterOptions options;
    Tr* tr = &m_app.tr();
    options.translate = [tr](const QString& key) { return tr->text(key); };
    options.language = tr;
    registerLoginPages(options.pages, m_app);
    return options;
}

AppView::AppView(App& app, ApiClient& client, LogoutSignal& logoutSignal, QWidget* parent)
    : QWidget(parent), m_app(app), m_client(client) {
    setObjectName(QStringLiteral("AppView"));
    m_logoutSubscription = connect(&logoutSignal, &LogoutSignal::raised, this, [this] {
        qInfo().noquote() << "🚪 AppView: Logout signali qabul qilindi!";
        m_app.authenticationBloc().add(LoggedOut{});
    });
    initializeSharedAudioRouting();
    toolkit::widgets::afterFirstPaint(this, [this] { afterFirstFrame(); });

    AuthenticationBloc& authentication = m_app.authenticationBloc();
    // Connected before the router is made, so that a session (a stored one, at start) has the
    // features' pages before the router turns to them.
    connect(&authentication, &AuthenticationBloc::stateChanged, this, &AppView::onAuthenticationState);
    AppRouterOptions options = routerOptions();
    // A program that links the features (the tests) has them now, and a session known already
    // needs them for the router's first page; the program loads them otherwise after the first
    // frame.
    if (!featureHooks().empty() || authentication.status() == AuthStatus::Authenticated)
        applyFeatures(options);
    m_appRouter = std::make_unique<AppRouter>(m_client, authentication, std::move(options), this);
    auto* layout = flushColumn(this);
    layout->addWidget(m_appRouter->router());
}

AppView::~AppView() {
    disconnect(m_logoutSubscription);
    m_app.channels().setApplicationHandler(QLatin1String(kCallRecordingShareChannel), {});
}

void AppView::applyFeatures() {
    if (m_appRouter)
        applyFeatures(m_appRouter->options());
}

void AppView::applyFeatures(AppRouterOptions& options) {
    if (!loadFeatures())
        return;
    const std::vector<FeatureHook>& hooks = featureHooks();
    for (; m_appliedFeatures < hooks.size(); ++m_appliedFeatures)
        hooks[m_appliedFeatures](m_app, *this, options);
    // The features' pages need the whole sheet; the program started with the first window's.
    AppStyle::completeStyleSheet(*qApp);
}

QCoro::Task<void> AppView::afterFirstFrame() {
    applyFeatures();
    Q_EMIT firstFrameHandled();
    AppUpdateOptions options;
    options.tr = &m_app.tr();
    AppUpdateService updates(m_client, m_app.persistentStorage(), std::move(options));
    co_await updates.checkAndShow(this);
}

void AppView::onAuthenticationState() {
    if (m_app.authenticationBloc().status() != AuthStatus::Authenticated)
        return;
    applyFeatures();
    offerKeptDrafts();
    // Queued: it goes after the router has turned to the session's page.
    routeToLidsIfReady();
}

QCoro::Task<void> AppView::offerKeptDrafts() {
    QPointer<AppView> self(this);
    QStringList restored;
    try {
        QCoro::Task<QStringList> restoring = m_app.sessionDrafts().restoreForSignedInUser();
        restored = co_await restoring;
    } catch (const std::exception& error) {
        qCWarning(lcRoot) << "the kept drafts could not be given back:" << error.what();
    }
    if (!self || restored.isEmpty())
        co_return;
    NoticeBar::show(this, QString(), m_app.tr().text(QStringLiteral("session_drafts.restored")), NoticeBar::kGreen,
                    NoticeBar::Edge::Top, std::chrono::seconds(6), QStringLiteral("sessionDraftsNotice"));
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

#include "app/root/app_view.h"

#include "app/root/app.h"
#include "app/root/logout_signal.h"
#include "app/title_bar/title_bar_actions.h"
#include "app_ui/app_toast.h"
#include "customer/customer_pages/register_customer_pages.h"
#include "toolkit/widgets/first_paint.h"
#include "login/pages/login_pages.h"
#include "login/view/register/registration_pages.h"
#include "login/widgets/card_visibility/home_menu_visibility_dialog.h"
#include "navigation/frame/main_frame.h"
#include "navigation/frame/register_shell_pages.h"
#include "navigation/home/register_home_pages.h"
#include "outlays/register/register_outlay_pages.h"
#include "manufacture/register/register_manufacture_pages.h"
#include "services/update/app_update_service.h"
#include "sozlamalar/scale/scale_session_manager.h"
#include "sozlamalar/chek/view/register_chek_pages.h"
#include "sozlamalar/scale/view/register_scale_pages.h"
#include "trade/dashboard/view/register_trader_dashboard_pages.h"
#include "trade/trade_window/view/register_trade_window_pages.h"
#include "products/fetch_products/view/register_product_pages.h"
#include "products/barcodes/view/register_label_pages.h"
#include "products/narxprint/register_price_tag_pages.h"
#include "products/stock_pages/register_stock_pages.h"
#include "purchase/register/register_purchase_pages.h"
#include "purchase/suppliers/view/partner_connection.h"
#include "trade/fetch_trades/view/register_sales_pages.h"

#include <QGuiApplication>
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

    navigation::MenuActionHooks menuActions;
    menuActions.other = [this](QWidget* context, const login::MenuCategory& entry) { openMenuEntry(context, entry); };
    login::registerLoginPages(options.pages, m_app);
    login::registerRegistrationPages(options.pages, m_app);
    navigation::registerShellPages(options.pages, m_app, menuActions);
    navigation::registerHomePages(options.pages, m_app);
    trade::registerTradeWindowPages(options.pages, m_app);
    trade::registerTraderDashboardPages(options.pages, m_app);
    customer::registerCustomerPages(options.pages, m_app);
    sozlamalar::registerScalePages(options.pages, m_app);
    sozlamalar::registerChekPages(options.pages, m_app);
    outlays::registerOutlayPages(options.pages, m_app);
    manufacture::registerManufacturePages(options.pages, m_app);
    products::registerProductPages(options.pages, m_app);
    products::registerLabelPages(options.pages, m_app);
    products::registerPriceTagPages(options.pages, m_app);
    products::registerStockPages(options.pages, m_app);
    purchase::registerPurchasePages(options.pages, m_app);
    trade::registerSalesPages(options.pages, m_app);

    options.decorations.main = [this, menuActions](ApiClient&) {
        navigation::MainFrameOptions frame;
        frame.menuActions = menuActions;
        frame.titleBarActions = [this](QWidget* parent, const QString& path) {
            return m_titleBarActions->buildAppBarActions(parent, path);
        };
        return navigation::makeMainFrame(m_app, m_app.sidebarController(), std::move(frame));
    };
    return options;
}

void AppView::openMenuEntry(QWidget* context, const login::MenuCategory& entry) {
    // Entries that construct another feature's page go to that page's route, where the page
    // registry shows it (or its placeholder until the feature exists).
    toolkit::router::Router* router = m_appRouter ? m_appRouter->router() : nullptr;
    if (std::holds_alternative<login::ScanAndConnectAction>(entry.onTap)) {
        purchase::suppliers::connectPartnerFromMenu(m_client, m_app.tr(), context, [this] {
            if (toolkit::router::Router* shown = m_appRouter ? m_appRouter->router() : nullptr)
                shown->go(QStringLiteral("/suppliers"));
        });
        return;
    }
    if (router && !entry.route.isEmpty()) {
        router->push(entry.route);
        return;
    }
    const QString title = entry.titleIsKey ? m_app.tr().text(entry.title) : entry.title;
    qCWarning(lcRoot).noquote() << "menu entry without a page here:" << title;
    AppNotice::show(context, title + QStringLiteral(": bu bo'lim hali mavjud emas"), AppToast::kDisplayTime);
}

AppView::AppView(App& app, ApiClient& client, LogoutSignal& logoutSignal, QWidget* parent)
    : QWidget(parent), m_app(app), m_client(client) {
    setObjectName(QStringLiteral("AppView"));
    // Back in the foreground while signed in: the saved scales are read and checked afresh.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && m_app.authenticationBloc().status() == AuthStatus::Authenticated)
            m_app.scaleSessionManager().refreshSavedScales();
    });
    m_logoutSubscription = connect(&logoutSignal, &LogoutSignal::raised, this, [this] {
        qInfo().noquote() << "🚪 AppView: Logout signali qabul qilindi!";
        m_app.authenticationBloc().add(LoggedOut{});
    });
    initializeSharedAudioRouting();
    toolkit::widgets::afterFirstPaint(this, [this] { afterFirstFrame(); });

    AuthenticationBloc& authentication = m_app.authenticationBloc();
    TitleBarHooks titleBar;
    titleBar.go = [this](const QString& location) {
        if (toolkit::router::Router* router = m_appRouter ? m_appRouter->router() : nullptr)
            router->go(location);
    };
    titleBar.signOut = [&authentication] { authentication.add(LoggedOut{}); };
    titleBar.homeMenuVisibilityButton = [this](QWidget* parent) -> QWidget* {
        return new login::HomeMenuVisibilityButton(m_app.apiClient(), m_app.tr(), parent);
    };
    customer::installCustomerTitleBarHooks(titleBar, m_app, [this]() -> QWidget* {
        toolkit::router::Router* router = m_appRouter ? m_appRouter->router() : nullptr;
        return router ? router->currentPage() : nullptr;
    });
    m_titleBarActions = std::make_unique<TitleBarActions>(m_client, m_app.notificationProvider(), std::move(titleBar));
    m_appRouter = std::make_unique<AppRouter>(m_client, authentication, routerOptions(), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_appRouter->router());
    connect(&authentication, &AuthenticationBloc::stateChanged, this, &AppView::onAuthenticationState);
}

AppView::~AppView() {
    disconnect(m_logoutSubscription);
    m_app.channels().setApplicationHandler(QLatin1String(kCallRecordingShareChannel), {});
}

QCoro::Task<void> AppView::afterFirstFrame() {
    if (m_app.authenticationBloc().status() == AuthStatus::Authenticated)
        m_app.scaleSessionManager().start();
    Q_EMIT firstFrameHandled();
    AppUpdateService updates(m_client, m_app.persistentStorage());
    co_await updates.checkAndShow(this);
}

void AppView::onAuthenticationState() {
    switch (m_app.authenticationBloc().status()) {
    case AuthStatus::Authenticated:
        m_app.scaleSessionManager().start();
        routeToLidsIfReady();
        break;
    case AuthStatus::Unauthenticated:
        m_app.scaleSessionManager().stop();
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

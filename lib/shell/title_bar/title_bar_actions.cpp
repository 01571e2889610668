#include "shell/title_bar/title_bar_actions.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "core/config/deployment_config.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/widgets/app_dialog.h"
#include "shell/notifications/notification_provider.h"
#include "shell/notifications/widgets/notification_center_widget.h"
#include "shell/title_bar/notification_tap.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QToolButton>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcTitleBar, "kavsar.title_bar")

constexpr int kIconSize = 24;

std::optional<QString> typeForTab(int index) {
    if (index == 1)
        return QStringLiteral("NEW_TASK");
    if (index == 2)
        return QStringLiteral("WAITING");
    return std::nullopt;
}

// GET "business/" + the stored business id: the record under "object".
QCoro::Task<BusinessModel> fetchBusinessInfo(ApiClient& apiClient) {
    QCoro::Task<ServerAnswer> sending =
        sendRequest(apiClient, ServerRequest::get(QStringLiteral("business/") + kBusinessIdSlot));
    const ServerAnswer answer = co_await sending;
    co_return answer.record<BusinessModel>();
}

}  // namespace

TitleBarActions::TitleBarActions(ApiClient& apiClient, NotificationProvider& provider, TitleBarHooks hooks,
                                 QObject* parent)
    : QObject(parent), m_apiClient(apiClient), m_provider(provider), m_hooks(std::move(hooks)) {}

QWidget* TitleBarActions::makeButton(QWidget* parent, const QString& objectName, const QString& icon,
                                     const QString& toolTip, std::function<void(QWidget* button)> onClick) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setIcon(AppStyle::icon(icon, AppColors::white, kIconSize));
    button->setIconSize(QSize(kIconSize, kIconSize));
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    connect(button, &QToolButton::clicked, button, [button, onClick = std::move(onClick)] { onClick(button); });
    return button;
}

QWidget* TitleBarActions::makeBell(QWidget* parent) {
    NotificationSheetCallbacks callbacks;
    callbacks.onMarkAllRead = [this] { m_provider.markAllAsRead(); };
    callbacks.onClearAll = [this] { m_provider.clearAll(); };
    callbacks.onTabChanged = [this](int index) { m_provider.loadNotifications(typeForTab(index)); };
    callbacks.openLocation = m_hooks.go;
    callbacks.translate = m_hooks.translate;
    callbacks.onNotificationTap = [this](const AppNotification& notification) {
        openTappedNotification(m_provider, m_apiClient.userStorage(), notification,
                               {m_hooks.go, m_hooks.openSupportInbox, m_hooks.openSupportChat},
                               DeploymentConfig::current().supportAccountId);
    };
    auto* bell = new NotificationCenterWidget(m_provider, m_provider.notifications(), std::move(callbacks), parent);
    connect(&m_provider, &NotificationProvider::changed, bell,
            [this, bell] { bell->setNotifications(m_provider.notifications()); });
    return bell;
}

QList<QWidget*> TitleBarActions::buildAppBarActions(QWidget* parent, const QString& path) {
    const QString route = path.section(u'?', 0, 0);
    const auto translate = [this](const QString& key) { return m_hooks.translate ? m_hooks.translate(key) : key; };
    const auto signOutButton = [this, parent, translate] {
        return makeButton(parent, QStringLiteral("signOutButton"), QStringLiteral("exit"),
                          translate(QStringLiteral("exit")), [this, translate](QWidget* button) {
                              if (m_hooks.signOut)
                                  AppDialog::confirmSignOut(button, translate, m_hooks.signOut);
                          });
    };

    if (route == u"/a") {
        QList<QWidget*> buttons;
        if (m_hooks.homeMenuVisibilityButton)
            buttons.append(m_hooks.homeMenuVisibilityButton(parent));
        buttons.append(makeBell(parent));
        buttons.append(signOutButton());
        return buttons;
    }
    if (route == u"/agent-dashboard")
        return {makeBell(parent), signOutButton()};
    if (route == u"/c") {
        return {
            makeButton(parent, QStringLiteral("refreshCustomersButton"), QStringLiteral("refresh"), QString(),
                       [this](QWidget*) {
                           if (m_hooks.refreshCustomers)
                               m_hooks.refreshCustomers();
                       }),
            makeButton(parent, QStringLiteral("branchQrButton"), QStringLiteral("qr_code"), QString(),
                       [this](QWidget* button) { showBranchQr(button->window()); }),
            makeButton(parent, QStringLiteral("customerQuickActionsButton"), QStringLiteral("add_circle"),
                       translate(QStringLiteral("Tezkor amallar")),
                       [this](QWidget* button) {
                           if (m_hooks.customerQuickActions)
                               showCustomerQuickActions(button->window(), m_apiClient.userStorage(),
                                                        m_hooks.customerQuickActions(), m_hooks.translate);
                       }),
        };
    }
    if (route == u"/customer-groups") {
        return {makeButton(parent, QStringLiteral("addCustomerGroupButton"), QStringLiteral("add"), QString(),
                           [this](QWidget* button) {
                               if (!m_hooks.addCustomerGroup)
                                   return;
                               [](TitleBarHooks* hooks, QPointer<QWidget> context,
                                  QPointer<TitleBarActions> self) -> QCoro::Task<void> {
                                   const bool saved = co_await hooks->addCustomerGroup(context);
                                   if (saved && self && hooks->reloadCustomerGroups)
                                       hooks->reloadCustomerGroups();
                               }(&m_hooks, button->window(), this);
                           })};
    }
    return {};
}

QCoro::Task<void> TitleBarActions::showBranchQr(QWidget* context) {
    const QPointer<TitleBarActions> self(this);
    const QPointer<QWidget> owner(context);
    try {
        const QList<BranchModel> branches = co_await m_apiClient.userStorage().fetchBranches();
        if (!self || branches.isEmpty())
            co_return;
        const BusinessModel business = co_await fetchBusinessInfo(m_apiClient);
        if (!self || !owner)
            co_return;
        if (m_hooks.showBranchQr)
            m_hooks.showBranchQr(owner, branches, business);
    } catch (const std::exception& error) {
        qCWarning(lcTitleBar) << "❌ branch QR: business cannot be read:" << error.what();
    }
}

}  // namespace kavsar

#pragma once

#include "core/records/branch/branch_model.h"
#include "core/records/business/business_model.h"
#include "kit/widgets/widget_fwd.h"
#include "shell/title_bar/customer_quick_actions.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace kavsar {

class ApiClient;
class NotificationProvider;

// What the title-bar buttons reach outside the application core: the router, the
// authentication state, and the customers and management features.
struct TitleBarHooks {
    // Router::go: replaces the current location.
    std::function<void(const QString& location)> go;
    // Sends LoggedOut to the application-wide AuthenticationBloc.
    std::function<void()> signOut;
    // The home-card visibility button over the ApiClient.
    std::function<QWidget*(QWidget* parent)> homeMenuVisibilityButton;
    // Sends DataLoaded to the FetchCustomersBloc of the page inside the frame; does nothing
    // when no page is shown there.
    std::function<void()> refreshCustomers;
    // Shows the branch QR dialog.
    std::function<void(QWidget* context, QList<BranchModel> branches, BusinessModel business)> showBranchQr;
    // Opens the customer-group dialog for a new group; true when one was saved.
    std::function<QCoro::Task<bool>(QWidget* context)> addCustomerGroup;
    // Reloads the customer-groups page when it is shown.
    std::function<void()> reloadCustomerGroups;
    // The customer quick actions over a fresh import and export service (one per press).
    std::function<CustomerQuickActionHandlers()> customerQuickActions;
    // Push the support inbox or the user's own support chat above the current page.
    std::function<void()> openSupportInbox;
    std::function<void()> openSupportChat;
    // The text of a translation key in the interface language; empty: the buttons' tool tips
    // are the keys.
    std::function<QString(const QString& key)> translate;
};

// The buttons that follow the page search in the title bar of the page at a path. Made
// once by the router's owner; it outlives every button it makes.
class TitleBarActions : public QObject {
    Q_OBJECT

public:
    TitleBarActions(ApiClient& apiClient, NotificationProvider& provider, TitleBarHooks hooks,
                    QObject* parent = nullptr);

    // The buttons for `path`, left to right, made as children of `parent`; a query on the
    // path plays no part. Empty for every path without buttons of its own.
    QList<QWidget*> buildAppBarActions(QWidget* parent, const QString& path);

    // What the branch QR button does: nothing without stored branches (not even a request);
    // otherwise reads the business and shows the dialog, or only logs when it cannot.
    QCoro::Task<void> showBranchQr(QWidget* context);

private:
    QWidget* makeBell(QWidget* parent);
    QWidget* makeButton(QWidget* parent, const QString& objectName, const QString& icon, const QString& toolTip,
                        std::function<void(QWidget* button)> onClick);

    ApiClient& m_apiClient;
    NotificationProvider& m_provider;
    TitleBarHooks m_hooks;
};

}  // namespace kavsar

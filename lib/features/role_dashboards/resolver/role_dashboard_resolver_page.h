#pragma once

#include "core/page_fwd.h"
#include "features/role_dashboards/config/dashboard_config.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace kavsar::role_dashboards {

// What the role's composed dashboard is built from.
struct RoleDashboardChoice {
    QString roleId;
    QString title;
    std::optional<DashboardObject> storedConfig;
};

// The page behind the start routes of single-role users: the role's composed dashboard when
// the server, or else the copy stored with the user's role, has a configuration with an
// "items" list (even an empty one), and the role's fixed start page otherwise. The decision
// is made once; nothing of it is shown to the user but a busy ring while it is made, or the
// failed read, with a retry, when the server could not tell and no copy is stored.
class RoleDashboardResolverPage : public QWidget {
public:
    using PageBuilder = std::function<std::unique_ptr<QWidget>()>;
    using DashboardBuilder = std::function<std::unique_ptr<QWidget>(const RoleDashboardChoice&)>;

    // `tr` words its messages (a failed read, a page that could not be built).
    RoleDashboardResolverPage(ApiClient& client, PageBuilder fallbackBuilder, DashboardBuilder dashboardBuilder,
                              const Tr& tr, QWidget* parent = nullptr);

    // The page chosen, null while deciding.
    QWidget* current() const { return m_current; }

private:
    QCoro::Task<void> resolve();
    // Shows what `build` makes, or a message when it makes nothing.
    void showBuilt(const std::function<std::unique_ptr<QWidget>()>& build);
    void showFailure(std::exception_ptr failure);
    void tryAgain();

    ApiClient& m_client;
    PageBuilder m_fallbackBuilder;
    DashboardBuilder m_dashboardBuilder;
    const Tr& m_tr;
    QStackedLayout* m_stack;
    QWidget* m_current = nullptr;
    QWidget* m_failure = nullptr;
};

}  // namespace kavsar::role_dashboards

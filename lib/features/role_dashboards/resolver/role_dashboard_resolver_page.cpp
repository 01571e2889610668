#include "features/role_dashboards/resolver/role_dashboard_resolver_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/user_storage/user_storage.h"
#include "features/role_dashboards/config/role_dashboard_service.h"
#include "kit/widgets/form_widgets.h"

#include <QPointer>
#include <QStackedLayout>

namespace kavsar::role_dashboards {

RoleDashboardResolverPage::RoleDashboardResolverPage(ApiClient& client, PageBuilder fallbackBuilder,
                                                     DashboardBuilder dashboardBuilder, QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_fallbackBuilder(std::move(fallbackBuilder)),
      m_dashboardBuilder(std::move(dashboardBuilder)) {
    setObjectName(QStringLiteral("roleDashboardResolver"));
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(progressRing(this, QStringLiteral("roleDashboardResolverProgress")));
    resolve();
}

QCoro::Task<void> RoleDashboardResolverPage::resolve() {
    QPointer<RoleDashboardResolverPage> self(this);
    std::optional<UserModel> user;
    try {
        QCoro::Task<std::optional<UserModel>> reading = m_client.userStorage().getCurrentUser();
        user = co_await reading;
    } catch (const std::exception&) {
        // The stored user cannot be read: no decision can be made, the ring stays.
        co_return;
    }
    if (!self)
        co_return;
    const Role role = user ? user->role : Role{};
    if (role.id.isEmpty()) {
        show(m_fallbackBuilder());
        co_return;
    }
    std::optional<DashboardObjects> items;
    try {
        RoleDashboardService service(m_client);
        QCoro::Task<std::optional<DashboardObjects>> asking = service.getConfig(role.id);
        items = co_await asking;
    } catch (const std::exception&) {
        // The server's failure only moves the decision on to the stored copy.
        items = std::nullopt;
    }
    if (!self)
        co_return;
    const std::optional<DashboardObject> stored = configurationFromText(role.dashboardConfig);
    if (!items && stored)
        items = objectList(*stored, "items");
    if (!items) {
        show(m_fallbackBuilder());
        co_return;
    }
    show(m_dashboardBuilder(RoleDashboardChoice{role.id, role.name, stored}));
}

void RoleDashboardResolverPage::show(std::unique_ptr<QWidget> page) {
    if (!page)
        return;
    m_current = page.release();
    m_stack->addWidget(m_current);
    m_stack->setCurrentWidget(m_current);
}

}  // namespace kavsar::role_dashboards

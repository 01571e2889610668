#include "features/role_dashboards/resolver/role_dashboard_resolver_page.h"

#include "core/api_client/api_client.h"
#include "core/api_client/user_storage/user_storage.h"
#include "features/role_dashboards/config/role_dashboard_service.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/load_failure.h"
#include "kit/widgets/retire_widget.h"
#include "kit/widgets/translated_text.h"

#include <QLabel>
#include <QPointer>
#include <QStackedLayout>

namespace kavsar::role_dashboards {

RoleDashboardResolverPage::RoleDashboardResolverPage(ApiClient& client, PageBuilder fallbackBuilder,
                                                     DashboardBuilder dashboardBuilder, const Tr& tr, QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_fallbackBuilder(std::move(fallbackBuilder)),
      m_dashboardBuilder(std::move(dashboardBuilder)),
      m_tr(tr) {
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
        showBuilt(m_fallbackBuilder);
        co_return;
    }
    std::optional<DashboardObjects> items;
    std::exception_ptr failure;
    try {
        RoleDashboardService service(m_client);
        QCoro::Task<std::optional<DashboardObjects>> asking = service.getConfig(role.id);
        items = co_await asking;
    } catch (const std::exception&) {
        // The server's failure moves the decision on to the stored copy.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    const std::optional<DashboardObject> stored = configurationFromText(role.dashboardConfig);
    if (!items && stored)
        items = objectList(*stored, "items");
    // Without a copy, a failed read decides nothing: the fixed page would pass for the role's
    // having no dashboard.
    if (!items && failure) {
        showFailure(failure);
        co_return;
    }
    if (!items) {
        showBuilt(m_fallbackBuilder);
        co_return;
    }
    const RoleDashboardChoice choice{role.id, role.name, stored};
    showBuilt([this, &choice] { return m_dashboardBuilder(choice); });
}

void RoleDashboardResolverPage::showFailure(std::exception_ptr failure) {
    m_failure = loadFailureView(
        m_tr, std::move(failure), [this] { tryAgain(); }, this);
    m_stack->addWidget(m_failure);
    m_stack->setCurrentWidget(m_failure);
}

void RoleDashboardResolverPage::tryAgain() {
    // Called from the failure's own retry: the view goes once its click is over.
    retireWidget(m_failure);
    m_failure = nullptr;
    m_stack->setCurrentIndex(0);
    resolve();
}

void RoleDashboardResolverPage::showBuilt(const std::function<std::unique_ptr<QWidget>()>& build) {
    std::unique_ptr<QWidget> page;
    try {
        page = build();
    } catch (const std::exception&) {
        // A page asked without what it needs: say so rather than spin for ever.
        page.reset();
    }
    if (!page) {
        const QString text = QStringLiteral("Sahifani ochib bo‘lmadi");
        auto* message = new QLabel(text);
        bindText(*message, m_tr, text);
        message->setObjectName(QStringLiteral("roleDashboardResolverError"));
        message->setAlignment(Qt::AlignCenter);
        page.reset(message);
    }
    m_current = page.release();
    m_stack->addWidget(m_current);
    m_stack->setCurrentWidget(m_current);
}

}  // namespace kavsar::role_dashboards

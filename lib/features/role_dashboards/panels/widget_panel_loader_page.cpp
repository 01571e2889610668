#include "features/role_dashboards/panels/widget_panel_loader_page.h"

#include "core/api_client/api_client.h"
#include "core/repositories/failure_text.h"
#include "features/role_dashboards/panels/widget_panel.h"
#include "features/role_dashboards/panels/widget_panel_service.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/translated_text.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>

#include <boost/json.hpp>

namespace kavsar::role_dashboards {

WidgetPanelLoaderPage::WidgetPanelLoaderPage(ApiClient& client, Tr& tr, QString businessId, QString panelId,
                                             ReportCards cards, QWidget* parent)
    : QWidget(parent),
      m_client(client),
      m_tr(tr),
      m_businessId(std::move(businessId)),
      m_panelId(std::move(panelId)),
      m_cards(std::move(cards)),
      m_stack(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("widgetPanelLoaderPage"));
    auto* layout = flushColumn(this);
    layout->addWidget(m_stack);
    m_stack->addWidget(progressRing(m_stack, QStringLiteral("widgetPanelLoading")));
    load();
}

QCoro::Task<void> WidgetPanelLoaderPage::load() {
    QPointer<WidgetPanelLoaderPage> self(this);
    QString businessId = m_businessId;
    if (businessId.isEmpty()) {
        QCoro::Task<QString> reading = m_client.userStorage().fetchBusinessID();
        businessId = co_await reading;
        if (!self)
            co_return;
    }
    WidgetPanelService service(m_client);
    QList<boost::json::object> panels;
    try {
        QCoro::Task<QList<boost::json::object>> reading = service.getPanels(businessId);
        panels = co_await reading;
    } catch (const std::exception& error) {
        logFailure(QStringLiteral("widget panel not read"), error);
        if (self)
            showMessage(QStringLiteral("Panelni yuklab bo‘lmadi"));
        co_return;
    }
    if (!self)
        co_return;
    for (boost::json::object& panel : panels) {
        if (widgetPanelText(panel, "id") != m_panelId)
            continue;
        auto* view = new WidgetPanelViewPage(std::move(panel), m_client, m_tr, m_cards, m_stack);
        m_stack->addWidget(view);
        m_stack->setCurrentWidget(view);
        co_return;
    }
    showMessage(QStringLiteral("Panel topilmadi"));
}

void WidgetPanelLoaderPage::showMessage(const QString& key) {
    auto* message = new QLabel(m_stack);
    message->setObjectName(QStringLiteral("widgetPanelMessage"));
    message->setAlignment(Qt::AlignCenter);
    message->setProperty("muted", true);
    bindText(*message, m_tr, key);
    m_stack->addWidget(message);
    m_stack->setCurrentWidget(message);
}

}  // namespace kavsar::role_dashboards

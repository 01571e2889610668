#pragma once

// Which positions or employees may do what with production requests in each status: the
// business's workflow, loaded whole, edited on screen and saved back whole.

#include "core/page_fwd.h"
#include "features/manufacturing/requests/production_requests_service.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QSet>
#include <QWidget>

namespace kavsar::manufacturing {

class ProductionRequestWorkflowSettingsPage : public QWidget {
    Q_OBJECT

public:
    // `tr` must outlive the page.
    ProductionRequestWorkflowSettingsPage(ApiClient& client, const Tr& tr, QString businessId,
                                          QWidget* parent = nullptr);

    const QList<ProductionRequestStatus>& statuses() const { return m_statuses; }
    bool loading() const { return m_loading; }

private:
    QCoro::Task<void> load();
    QCoro::Task<void> addStatus();
    QCoro::Task<void> grantRights(qsizetype statusIndex);
    QCoro::Task<void> save();
    void render();
    QWidget* statusCard(qsizetype index, QWidget* parent);

    const Tr& m_tr;
    ProductionRequestsService m_service;
    QString m_businessId;
    QList<ProductionRequestStatus> m_statuses;
    QList<boost::json::object> m_roles;
    QList<boost::json::object> m_users;
    QSet<QString> m_expanded;  // status ids whose card is open
    bool m_loading = true;
    bool m_saving = false;
    // Saving replaces the whole workflow on the server, so it waits for a successful load.
    bool m_loaded = false;

    QPushButton* m_add;
    QPushButton* m_save;
    QStackedWidget* m_stack;
    QVBoxLayout* m_cards;
};

}  // namespace kavsar::manufacturing

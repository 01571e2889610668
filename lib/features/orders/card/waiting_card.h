#pragma once

#include "core/records/workflow/workflow_models.h"
#include "features/orders/card/waiting_card_state.h"
#include "kit/widgets/widget_fwd.h"

#include <QFrame>
#include <QList>
#include <QString>

#include <functional>

namespace kavsar::workflow {
class WorkflowProvider;
}

namespace kavsar::orders {

class SecondTicker;

// The roles that decide which statuses an order card offers.
struct WaitingCardRoles {
    bool roravuzu = false;
    bool agent = false;
    bool delivery = false;
};

// The statuses the card offers, in the workflow's order: the first of each name, less those
// the order does not allow, hides by action or the user's roles do not see; the shown status
// always stays (to be marked, not chosen).
QList<StepStatusModel> offeredStatuses(const QList<StepStatusModel>& statuses, const Waiting& order,
                                       const QString& shownStatus, const WaitingCardRoles& roles);
// The time left as the deadline pill shows it: "1 kun, 2 soat, 03:04 daq"; at or below zero
// the "time is up" text.
QString formatDuration(qint64 milliseconds, const Tr& tr);

// The card of one order in the orders page's list: its number, customer, status selector and
// deadline, the money figures, the map link, and the details that unfold below. Choosing a
// status runs the status change of WaitingCardState. The countdown follows the page's
// `ticker`; `openMap` opens directions to the order's place.
class WaitingCard : public QFrame {
    Q_OBJECT

public:
    // Milliseconds since 1970-01-01 UTC.
    using Clock = std::function<qint64()>;

    WaitingCard(Waiting order, WaitingCardServices services, workflow::WorkflowProvider& workflow, SecondTicker& ticker,
                std::function<void()> openMap, QWidget* parent = nullptr, Clock now = {});

    WaitingCardState& state() { return *m_state; }
    const WaitingCardRoles& roles() const { return m_roles; }
    bool isExpanded() const { return m_expanded; }
    qint64 remaining() const { return m_remaining; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> loadPermissions();
    void tick();
    void buildHeader();
    QWidget* buildSummaryGrid();
    QWidget* buildDetails();
    void refreshDetails();
    void rebuildStatusSelector();
    void showDeadline();
    void toggleExpanded();
    void applyLayout();
    void showBusy(bool updating);

    Waiting m_order;
    workflow::WorkflowProvider& m_workflow;
    Tr& m_tr;
    const NumberFormatStore& m_formats;
    ApiClient& m_client;
    std::function<void()> m_openMap;
    Clock m_now;
    WaitingCardState* m_state;
    WaitingCardRoles m_roles;
    bool m_expanded = false;
    qint64 m_remaining = 0;
    bool m_countingDown = false;

    QBoxLayout* m_headerRow = nullptr;
    QToolButton* m_status = nullptr;
    QLabel* m_deadline = nullptr;
    QGridLayout* m_summary = nullptr;
    QList<QWidget*> m_tiles;
    QPushButton* m_expand = nullptr;
    QWidget* m_details = nullptr;
    QBoxLayout* m_detailsRow = nullptr;
    QWidget* m_busy = nullptr;
};

}  // namespace kavsar::orders

#pragma once

#include "core/page_fwd.h"
#include "core/records/workflow/workflow_models.h"
#include "features/orders/detail/delivery_countdown.h"
#include "core/orders/waiting.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>

#include <functional>
#include <vector>

namespace kavsar {
class AppNumberFormatter;
}  // namespace kavsar

namespace kavsar::orders {

// One order's window: customer, delivery time with its countdown, status, amounts, instalment
// terms, product lines and the statuses the user's role may see. It reads the user's
// permission codes once, and sends nothing.
class WaitingDetailDialog : public AppDialog {
    Q_OBJECT

public:
    static constexpr int kMaxWidth = 600;

    // `statuses` are those of the workflow holder the dialog is opened under; sums are written
    // with `money`, which must outlive the dialog.
    WaitingDetailDialog(Waiting order, ApiClient& client, const Tr& tr, const AppNumberFormatter& money,
                        QList<StepStatusModel> statuses, QWidget* parent = nullptr, DeliveryCountdown::Clock now = {});

    bool loaded() const { return m_loaded; }
    // The statuses one role sees, in list order: a warehouse keeper those meant for the
    // warehouse, else a delivery user those for delivery, else an agent those for agents;
    // anyone else every status.
    static QList<StepStatusModel> visibleStatuses(const QList<StepStatusModel>& statuses,
                                                  const QStringList& permissions);

    // Up to the largest width, as tall as the content up to 90 % of the window.
    QSize sizeHint() const override;

private:
    QCoro::Task<void> loadPermissions();
    void buildContent(const QStringList& permissions);
    QWidget* buildInfoRow(QWidget* parent, const QString& objectName, const QString& icon,
                          std::function<QString()> label, std::function<QString()> value);
    QWidget* buildHeading(QWidget* parent, const QString& key);
    void applyTexts();

    Waiting m_order;
    ApiClient& m_client;
    const Tr& m_tr;
    const AppNumberFormatter& m_money;
    QList<StepStatusModel> m_statuses;
    DeliveryCountdown::Clock m_now;
    bool m_loaded = false;
    QStackedWidget* m_stack;
    QScrollArea* m_scroll = nullptr;
    std::vector<std::function<void()>> m_texts;
};

}  // namespace kavsar::orders

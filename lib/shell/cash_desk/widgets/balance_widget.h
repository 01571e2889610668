#pragma once

#include "kit/widgets/widget_fwd.h"
#include "shell/cash_desk/service/business_services.h"
#include "shell/cash_desk/service/cash_desk_context.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace kavsar {

// A balance request in flight, shared by the home page (which starts it) and the panel
// (which shows it); it keeps running when both let go of it.
class BalanceRequest : public QObject {
    Q_OBJECT

public:
    enum class Status { running, failed, finished };

    static std::shared_ptr<BalanceRequest> start(QCoro::Task<BalanceEntries> task);

    Status status() const { return m_status; }
    const BalanceEntries& entries() const { return m_entries; }
    // The failure's text ("Exception: " and the message for the plain errors).
    const QString& errorText() const { return m_errorText; }

Q_SIGNALS:
    void settled();

private:
    BalanceRequest() = default;
    static QCoro::Task<void> run(std::shared_ptr<BalanceRequest> self, QCoro::Task<BalanceEntries> task);

    Status m_status = Status::running;
    BalanceEntries m_entries;
    QString m_errorText;
};

// The cash-desk balance panel: one card per currency, two to a row, each with an edit
// button that opens the cash-desk actions on the chosen branch (or the user's first branch
// when all are shown).
class BalanceWidget : public QWidget {
    Q_OBJECT

public:
    using Aggregate = std::function<BalanceEntries(const BalanceEntries&)>;

    BalanceWidget(CashDeskContext context, Aggregate aggregate, QWidget* parent = nullptr);

    // What the home page hands down on every rebuild. A different request or branch replaces
    // the one shown; the same pair keeps the panel's own request (one it started after a
    // booking).
    void setInputs(std::shared_ptr<BalanceRequest> request, std::optional<QString> branchId,
                   std::optional<QString> firstBranchId);
    // Starts a new request of the panel's own and shows its progress at once.
    void refreshBalance();

    std::shared_ptr<BalanceRequest> currentRequest() const { return m_current; }

private:
    void display(std::shared_ptr<BalanceRequest> request);
    void render();
    void showMessage(const QString& text);
    QWidget* makeCard(const boost::json::object& entry);
    QCoro::Task<void> openActions(QString currency);

    CashDeskContext m_context;
    Aggregate m_aggregate;
    std::shared_ptr<BalanceRequest> m_given;
    std::shared_ptr<BalanceRequest> m_current;
    QMetaObject::Connection m_settled;
    std::optional<QString> m_branchId;
    std::optional<QString> m_firstBranchId;
    QWidget* m_body = nullptr;
};

// An entry of the home page's branch list.
struct BranchOption {
    QString value;
    QString label;
};

// The home page's balance block: the chosen branch's name (when the list knows it) above the
// panel.
class LabeledBalanceWidget : public QWidget {
    Q_OBJECT

public:
    LabeledBalanceWidget(CashDeskContext context, BalanceWidget::Aggregate aggregate, QWidget* parent = nullptr);

    void setInputs(std::shared_ptr<BalanceRequest> request, std::optional<QString> chosenBranchId,
                   const QList<BranchOption>& branches);
    BalanceWidget* panel() const { return m_panel; }

private:
    QWidget* m_label;
    QLabel* m_labelText;
    BalanceWidget* m_panel;
};

}  // namespace kavsar

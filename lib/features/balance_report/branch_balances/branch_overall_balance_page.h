#pragma once

#include "core/page_fwd.h"
#include "core/repositories/lost_answer.h"
#include "features/balance_report/branch_balances/branch_balance.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace kavsar {
struct HttpRequest;
class NumberFormatStore;
}  // namespace kavsar

namespace kavsar::balance_report {

struct BalanceEdit;
struct BalanceTransfer;

// Every branch's overall cash balance in som and dollars, with the overwrite of one branch's
// balances and the transfer between two; the list loads when the page is first shown. Only
// the latest load's answer is applied, so a list from before a change never replaces the one
// after it; a change cannot be sent while another is out.
class BranchOverallBalancePage : public QWidget {
    Q_OBJECT

public:
    BranchOverallBalancePage(ApiClient& client, const Tr& tr, const NumberFormatStore& formats,
                             QWidget* parent = nullptr);
    ~BranchOverallBalancePage() override;

    QCoro::Task<void> load();
    // Opens the edit dialog of the branch at `index` in the list.
    void editBranch(qsizetype index);
    // The transfer dialog, or the notice that two branches are needed.
    void openTransfer();

    const QList<BranchBalance>& branches() const { return m_branches; }
    bool loading() const { return m_loading; }
    // True while a balance change or a transfer waits for the server.
    bool sending() const { return m_sending; }

private:
    QCoro::Task<void> saveBalance(BalanceEdit edit);
    QCoro::Task<void> sendTransfer(BalanceTransfer transfer);
    // Sends one change, then reloads and says `doneKey`'s text, or says `failedKey`'s with the
    // server's reason.
    QCoro::Task<void> sendChange(HttpRequest request, QString doneKey, QString failedKey, const char* logWhat);
    void setSending(bool sending);
    void render();
    void notify(const QString& text, bool isError);

    ApiClient& m_client;
    const Tr& m_tr;
    const NumberFormatStore& m_formats;
    std::optional<QString> m_businessId;
    QList<BranchBalance> m_branches;
    bool m_loading = true;
    bool m_sending = false;
    // A transfer whose answer was lost and that its movements did not show yet: the next like
    // transfer, from this page or from it opened again, asks them before it is sent.
    WriteOnce m_transfers;
    int m_generation = 0;
    QStackedWidget* m_body;
    QVBoxLayout* m_list;
    QPushButton* m_transfer;
    QPointer<QWidget> m_dialog;
};

}  // namespace kavsar::balance_report

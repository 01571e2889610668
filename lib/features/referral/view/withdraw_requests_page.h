#pragma once

// The operator's list of referral pay-out requests, each card naming the business that asked,
// with a filter by status and a confirmation for each waiting request. A confirmation goes out
// once: its button is disabled from the press until the answer, and a second press is ignored.

#include "core/page_fwd.h"
#include "features/referral/service/withdraw_api.h"
#include "kit/widgets/widget_fwd.h"

#include <QSet>
#include <QWidget>

#include <QCoroTask>

#include <optional>

class QButtonGroup;

namespace kavsar::referral {

class WithdrawRequestsPage : public QWidget {
    Q_OBJECT

public:
    WithdrawRequestsPage(ApiClient& client, const Tr& tr, QWidget* parent = nullptr);

    bool loading() const { return m_loading; }
    std::optional<bool> filter() const { return m_filter; }
    const QList<WithdrawalDto>& requests() const { return m_requests; }
    // Ids whose confirmation is being asked or sent.
    const QSet<QString>& confirming() const { return m_confirming; }

    // Re-reads the list for the current filter; completes when the answer has arrived.
    QCoro::Task<void> _reload();
    void setFilter(std::optional<bool> processed);
    // Asks, then confirms request `request`; ignored while that request is already being confirmed.
    QCoro::Task<void> confirm(WithdrawalDto request);

private:
    QCoro::Task<bool> ask(const WithdrawalDto& request);
    void showList();
    void notice(const QString& text, std::chrono::milliseconds duration);

    ApiClient& m_client;
    const Tr& m_tr;
    std::optional<bool> m_filter;
    bool m_loading = true;
    int m_generation = 0;
    QList<WithdrawalDto> m_requests;
    QSet<QString> m_confirming;
    QButtonGroup* m_filters;
    QStackedWidget* m_stack;
    QLabel* m_message;
    QScrollArea* m_scroll;
};

}  // namespace kavsar::referral

#pragma once

#include "core/records/branch/branch_model.h"
#include "core/records/payment/payment_status_model.h"
#include "kit/widgets/widget_fwd.h"
#include "shell/cash_desk/service/balance_models.h"
#include "shell/cash_desk/service/cash_desk_context.h"

#include <QColor>
#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>

namespace kavsar {

// "Balans tarixi": the desks of one branch or the whole business as one card per pay
// method, and below them the branch's movements, ten a page, narrowed by dates and pay method.
class BalanceHistoryPage : public QWidget {
    Q_OBJECT

public:
    explicit BalanceHistoryPage(CashDeskContext cashDesk, QWidget* parent = nullptr);

    // Shows a new page over the window of `context`; it goes when that window closes.
    static BalanceHistoryPage* open(QWidget* context, CashDeskContext cashDesk);

    using PayMethodGroups = QList<std::pair<QString, QList<BalanceItem>>>;
    // By "payMethodName", groups in first-seen order.
    static PayMethodGroups groupByPayMethod(const QList<BalanceItem>& items);

    // The glyph a movement's row shows for its source; its tint (in or out) is the sheet's.
    static QString iconBySource(const BalanceHistoryItem& movement);

    // What the date-range picker reports.
    void chooseDateRange(QDate first, QDate last);

    const QList<BalanceHistoryItem>& movements() const { return m_movements; }
    bool hasMore() const { return m_hasMore; }
    bool isLoadingPage() const { return m_loadingPage; }
    std::optional<QString> chosenBranchId() const { return m_branchId; }

    // Reloads the cards and the movements from page 0 (after a card's operation).
    void reload();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<void> start();
    QCoro::Task<void> loadPayMethods();
    void loadBalance();
    QCoro::Task<void> fetchBalanceHistory(bool reset);
    void loadMoreIfNeeded();
    void renderStrip();
    QWidget* movementRow(const BalanceHistoryItem& movement, QWidget* parent) const;
    void renderMovements();
    QCoro::Task<void> pickDateRange();
    void showBranches();

    CashDeskContext m_cashDesk;
    QList<BranchModel> m_branches;
    bool m_branchesLoaded = false;
    QList<PayMethodModel> m_payMethods;
    std::optional<QString> m_payMethodId;
    std::optional<QString> m_branchId;
    std::optional<std::pair<QDate, QDate>> m_dateRange;

    enum class StripStatus { running, failed, finished };
    StripStatus m_stripStatus = StripStatus::running;
    QList<BalanceItem> m_stripItems;
    quint64 m_stripGeneration = 0;

    QList<BalanceHistoryItem> m_movements;
    int m_page = 0;
    bool m_hasMore = true;
    bool m_loadingPage = false;
    bool m_resetWaiting = false;
    // A failed page is tried again only when the user scrolls, never by itself in a loop.
    bool m_pageFailed = false;
    quint64 m_historyGeneration = 0;

    QComboBox* m_branchBox;
    QWidget* m_stripHolder;
    QPushButton* m_dateButton;
    QComboBox* m_payMethodBox;
    QScrollArea* m_list;
};

}  // namespace kavsar

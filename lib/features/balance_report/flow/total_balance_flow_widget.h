#pragma once

// The "Balans" tab of the balance report: where the period's money went (a chain of income
// and outgo ending in the net cash flow), how the stock's value changed since the previous
// snapshot, what moved between branches, and what lies in the cash desks now by payment
// method (the live balances, not the snapshot's). It sends no request; its one action is the
// reload the page hands it.

#include "core/page_fwd.h"
#include "features/balance_report/flow/balance_flow.h"
#include "kit/widgets/widget_fwd.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

namespace kavsar {
class AppNumberFormatter;
}  // namespace kavsar

namespace kavsar::balance_report {

// A chain of flow steps: one row of 190-point steps with arrows between them from a width of
// 900, else one under the other at full width. A row a little too narrow for its steps narrows
// them, down to 150 points, before it scrolls.
class FlowChain : public QWidget {
public:
    FlowChain(const Tr& tr, const AppNumberFormatter& money, QList<FlowStep> steps, QWidget* parent = nullptr);
    bool isHorizontal() const { return m_horizontal; }

    static constexpr int kRowFrom = 900;
    static constexpr int kStepWidth = 190;
    static constexpr int kNarrowestStep = 150;
    // The width of each step in a row `width` wide.
    static int stepWidthFor(int width, int steps);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(bool horizontal);
    void sizeSteps(int width);

    const Tr& m_tr;
    const AppNumberFormatter& m_money;
    QList<FlowStep> m_steps;
    QBoxLayout* m_layout;
    QWidget* m_holder = nullptr;
    QList<QWidget*> m_cards;
    int m_stepWidth = 0;
    bool m_horizontal = false;
    bool m_arranged = false;
};

class TotalBalanceFlowWidget : public QWidget {
public:
    // Sums are written with `money`, which must outlive the view.
    TotalBalanceFlowWidget(const Tr& tr, const AppNumberFormatter& money, const TotalReportBalanceDto& snapshot,
                           const std::optional<TotalReportBalanceDto>& previous, const BalanceRows& balances,
                           std::function<void()> reload, QWidget* parent = nullptr);

private:
    void addSection(QVBoxLayout* column, const QString& icon, const QString& title, const QString& text);
    QWidget* buildBalanceHero(const BalanceTotals& totals);
    QWidget* buildTransferSummary(const TotalReportBalanceDto& snapshot);
    QWidget* buildBalanceTotals(const BalanceTotals& totals);
    QWidget* buildPaymentMethods(const QList<PayMethodBalance>& groups);
    QWidget* buildEmptyBalance();
    QWidget* buildNote();

    const Tr& m_tr;
    const AppNumberFormatter& m_money;
    std::function<void()> m_reload;
};

}  // namespace kavsar::balance_report

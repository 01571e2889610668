#pragma once

#include "features/counter/widgets/counter_context.h"

#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QToolButton;

namespace kavsar::counter {

// The counter's branch choice; disabled while an existing sale is edited.
class BranchDropDown : public QComboBox {
    Q_OBJECT

public:
    BranchDropDown(CounterContext& context, bool backing, QWidget* parent = nullptr);

private:
    CounterContext& m_context;
    QList<BranchModel> m_branches;
};

// The counter's top bar: home, title, the mode chips, returns, held sales and the settings
// menu (branch, price list, currency, offline mode, cashbox, held sales).
class TradeAppBar : public QWidget {
    Q_OBJECT

public:
    TradeAppBar(CounterContext& context, bool backing, std::function<void()> goHome, QWidget* parent = nullptr);

    // The settings menu as the state is now; shown by the gear button.
    QMenu* buildSettingsMenu();
    QMenu* settingsMenu() const { return m_menu; }

private:
    void render();

    CounterContext& m_context;
    bool m_backing;
    std::function<void()> m_goHome;
    QLabel* m_title;
    QLabel* m_branchChip;
    QLabel* m_offlineChip;
    QLabel* m_wholesaleChip;
    QLabel* m_dollarChip;
    QLabel* m_heldBadge;
    QPointer<QMenu> m_menu;
};

}  // namespace kavsar::counter

#pragma once

#include "features/leads/page/lid_page_hooks.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace kavsar {
class ApiClient;
class AppRouter;
class Tr;
}  // namespace kavsar

namespace kavsar::leads {

class LidsBoard;
class LidsPageState;
class LidsToolbar;

// The leads page: the toolbar over the board of status columns, with the loading, error and
// empty views and the totals line. It owns its state, and with it the lead service, every
// timer and every request's result: answers that arrive after it closed change nothing.
class LidsPage : public QWidget {
    Q_OBJECT

public:
    // `router` may be null (a page shown outside the shell's router).
    LidsPage(ApiClient& client, const Tr& tr, const AppRouter* router = nullptr, QWidget* parent = nullptr);
    ~LidsPage() override;

    LidsPageState& state() const { return *m_state; }
    LidsBoard* board() const { return m_board; }

private:
    void redraw();
    QCoro::Task<void> start();

    const Tr& m_tr;
    std::unique_ptr<LidsPageState> m_state;
    LidCardActions m_cardActions;
    LidToolbarActions m_toolbarActions;
    std::function<void()> m_afterFirstLoad;
    LidsToolbar* m_toolbar = nullptr;
    QStackedWidget* m_stack = nullptr;
    QLabel* m_errorText = nullptr;
    QLabel* m_empty = nullptr;
    LidsBoard* m_board = nullptr;
    QLabel* m_totals = nullptr;
};

// Where the page's dialogs are tied to its board and toolbar: the detail sheet, the edits, the
// call, manual creation, the managers, and the questions the state asks.
struct LidsPageWiring {
    LidsPage& page;
    LidsPageState& state;
    const AppRouter* router;
    LidCardActions& card;
    LidToolbarActions& toolbar;
    // Runs once the first full load has ended, while the page is shown.
    std::function<void()>& afterFirstLoad;
};
void wireLidsPage(LidsPageWiring wiring);

}  // namespace kavsar::leads

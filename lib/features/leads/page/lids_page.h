#pragma once

#include "core/page_fwd.h"
#include "features/leads/page/lid_page_hooks.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace kavsar {
class UrlOpener;
}  // namespace kavsar

namespace toolkit::channels {
class ChannelRegistry;
}

namespace kavsar::leads {

class LidCountdownTicker;
class LidsBoard;
class LidsPageState;

// What the page uses of the application beyond the client; each may be missing (a page
// shown on its own), and the features that need it are then not offered.
struct LidsPageServices {
    // The channel of recordings shared from the device.
    toolkit::channels::ChannelRegistry* channels = nullptr;
    // Dials a lead's phone.
    std::shared_ptr<UrlOpener> opener;
};
class LidsToolbar;

// The leads page: the toolbar over the board of status columns, with the loading, error and
// empty views and the totals line. It owns its state, and with it the lead service, every
// timer and every request's result: answers that arrive after it closed change nothing.
class LidsPage : public QWidget {
    Q_OBJECT

public:
    LidsPage(ApiClient& client, const Tr& tr, LidsPageServices services = {}, QWidget* parent = nullptr);
    ~LidsPage() override;

    LidsPageState& state() const { return *m_state; }
    LidsBoard* board() const { return m_board; }
    LidCountdownTicker* ticker() const { return m_ticker; }

private:
    void redraw();
    // Loaded, without error, with statuses or leads to show.
    bool boardWanted() const;
    QCoro::Task<void> start();

    const Tr& m_tr;
    std::unique_ptr<LidsPageState> m_state;
    LidCardActions m_cardActions;
    LidToolbarActions m_toolbarActions;
    std::function<void()> m_afterFirstLoad;
    LidCountdownTicker* m_ticker = nullptr;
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
    const LidsPageServices& services;
    LidCountdownTicker& ticker;
    LidCardActions& card;
    LidToolbarActions& toolbar;
    // Runs once the first full load has ended, while the page is shown.
    std::function<void()>& afterFirstLoad;
};
void wireLidsPage(LidsPageWiring wiring);

}  // namespace kavsar::leads

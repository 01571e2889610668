#pragma once

#include "core/page_fwd.h"
#include "features/leads/board/lid_kanban_card.h"
#include "features/leads/models/lid_records.h"
#include "features/leads/page/lid_page_hooks.h"
#include "kit/widgets/widget_fwd.h"

#include <QFrame>
#include <QHash>
#include <QList>
#include <QString>

namespace kavsar::leads {

class LidsPageState;

// One status column: the header with count, select-all and search, the cards built as the
// list is scrolled (a few screens ahead), and the tile that loads the next 20 leads.
class LidColumnView : public QFrame {
    Q_OBJECT

public:
    static constexpr int kCardsAhead = 12;
    // New cards a refresh makes; the rest come in the refreshes after it, a turn of the event
    // loop apart, so that a board of many columns is never made in one turn.
    static constexpr int kCardsPerTurn = 3;

    LidColumnView(LidsPageState& state, LidStatus status, const LidCardActions& actions, const Tr& tr,
                  QWidget* parent = nullptr);

    const LidStatus& status() const { return m_status; }
    void setStatus(LidStatus status) { m_status = std::move(status); }
    void refresh();
    void setHovered(bool hovered);
    // The cards now built, in order.
    QList<LidKanbanCard*> cards() const;
    // Cards of the loaded leads are still to be made.
    bool makingCards() const { return m_makingCards; }

Q_SIGNALS:
    // Cards were built, dropped or reordered.
    void cardsChanged();

private:
    void onScrolled();
    LidCardData cardData(const LidItem& lid) const;

    LidsPageState& m_state;
    LidStatus m_status;
    const LidCardActions& m_actions;
    const Tr& m_tr;
    QLabel* m_dot;
    QLabel* m_name;
    QLabel* m_count;
    QToolButton* m_selectAll;
    QLineEdit* m_search;
    QProgressBar* m_reloading;
    QToolButton* m_clear;
    QScrollArea* m_scroll;
    QWidget* m_list;
    QVBoxLayout* m_listLayout;
    QWidget* m_emptyHint;
    QPushButton* m_loadMore;
    QHash<QString, LidKanbanCard*> m_cards;
    QList<LidKanbanCard*> m_order;
    int m_built = kCardsAhead;
    bool m_makingCards = false;
};

}  // namespace kavsar::leads

#pragma once

#include "core/page_fwd.h"
#include "features/leads/models/lid_records.h"
#include "features/leads/page/lid_page_hooks.h"
#include "kit/widgets/widget_fwd.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace kavsar {
class CardDrag;
}  // namespace kavsar

namespace kavsar::leads {

class LidsPageState;
class LidColumnView;

// How a board makes the columns of statuses it has none for yet: all in the redraw that finds
// them, or one a turn of the event loop, so that a board of many columns is never made in one.
enum class LidColumnPace { allAtOnce, onePerTurn };

// The kanban board: one column per visible status in one horizontally scrolling row. A card
// held for half a second follows the pointer and drops on another status's column. Columns
// and cards are kept between redraws: a redraw builds only what changed.
class LidsBoard : public QWidget {
    Q_OBJECT

public:
    LidsBoard(LidsPageState& state, LidCardActions actions, const Tr& tr, QWidget* parent = nullptr,
              LidColumnPace pace = LidColumnPace::allAtOnce);
    ~LidsBoard() override;

    // Draws the board from the state; called on every change of it.
    void refresh();
    LidColumnView* column(const QString& statusId) const;
    QScrollArea* scrollArea() const { return m_scroll; }
    // Columns of visible statuses are still to be made.
    bool makingColumns() const { return m_columnsPending; }

Q_SIGNALS:
    // The last column still to be made was made.
    void columnsMade();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Makes the missing columns (as the pace allows) and puts every column in its place;
    // `refreshKept` draws the columns already made anew too.
    void placeColumns(bool refreshKept);
    QString columnAt(const QPoint& globalPos) const;
    void setHovered(const QString& statusId);
    void watchCards();

    LidsPageState& m_state;
    LidCardActions m_actions;
    const Tr& m_tr;
    QScrollArea* m_scroll;
    QWidget* m_row;
    QHBoxLayout* m_rowLayout;
    CardDrag* m_drag;
    QStringList m_columnOrder;
    QHash<QString, LidColumnView*> m_columns;
    QList<LidItem> m_draggable;
    bool m_refreshWhenReleased = false;
    LidColumnPace m_pace;
    bool m_columnsPending = false;
    bool m_nextColumnQueued = false;
    int m_columnWidth = 310;
};

}  // namespace kavsar::leads

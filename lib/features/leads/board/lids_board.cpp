#include "features/leads/board/lids_board.h"

#include "core/translation/tr.h"
#include "features/leads/board/lid_column_view.h"
#include "features/leads/page/lids_page_state.h"
#include "kit/widgets/card_drag.h"
#include "kit/widgets/flush_layouts.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <chrono>
#include <utility>

namespace kavsar::leads {

namespace {

constexpr int kLidHoldToLift = 500;
// Time for the window to handle what came in before the next column is made.
constexpr std::chrono::milliseconds kNextColumnAfter{2};

}  // namespace

LidsBoard::LidsBoard(LidsPageState& state, LidCardActions actions, const Tr& tr, QWidget* parent, LidColumnPace pace)
    : QWidget(parent),
      m_state(state),
      m_actions(std::move(actions)),
      m_tr(tr),
      m_scroll(new QScrollArea(this)),
      m_row(new QWidget),
      m_rowLayout(new QHBoxLayout(m_row)),
      m_pace(pace) {
    setObjectName(QStringLiteral("lidsBoard"));
    auto* layout = flushColumn(this);
    m_scroll->setObjectName(QStringLiteral("lidsBoardScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_row->setObjectName(QStringLiteral("lidsBoardRow"));
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(12);
    m_rowLayout->addStretch(1);
    m_scroll->setWidget(m_row);
    layout->addWidget(m_scroll);

    m_drag = new CardDrag(
        this, CardDrag::Settings{QStringLiteral("lidDragGhost"), 300, kLidHoldToLift},
        [this](const QPoint& at) { return columnAt(at); },
        // A card's own column does not take it.
        [this](int card, const QString& statusId) {
            return card >= 0 && card < m_draggable.size() && !statusId.isEmpty() &&
                   m_draggable.at(card).lidStatusId.value_or(QString()) != statusId;
        },
        [this](const QString& statusId) { setHovered(statusId); },
        [this](int card, const QString& statusId) {
            if (card < 0 || card >= m_draggable.size() || !m_columns.contains(statusId))
                return;
            const LidItem lid = m_draggable.at(card);
            const LidStatus status = m_columns.value(statusId)->status();
            QMetaObject::invokeMethod(
                this, [this, lid, status] { m_state.moveLidToStatus(lid, status); }, Qt::QueuedConnection);
        });
    m_drag->setLifted([](int, QWidget* shown, bool lifted) {
        shown->setWindowOpacity(lifted ? 0.4 : 1.0);
        shown->setProperty("lifted", lifted);
        shown->setEnabled(!lifted);
    });
    m_drag->setTapped([this](int card) {
        if (card < 0 || card >= m_draggable.size() || !m_actions.showDetails)
            return;
        const LidItem lid = m_draggable.at(card);
        QMetaObject::invokeMethod(
            this, [this, lid] { m_actions.showDetails(lid); }, Qt::QueuedConnection);
    });
    connect(m_drag, &CardDrag::released, this, [this] {
        if (!std::exchange(m_refreshWhenReleased, false))
            return;
        QMetaObject::invokeMethod(
            this, [this] { refresh(); }, Qt::QueuedConnection);
    });
    connect(&m_tr, &Tr::languageChanged, this, [this] {
        // Every text of every card is drawn anew.
        for (LidColumnView* column : std::as_const(m_columns))
            column->deleteLater();
        m_columns.clear();
        m_columnOrder.clear();
        refresh();
    });
    refresh();
}

LidsBoard::~LidsBoard() = default;

LidColumnView* LidsBoard::column(const QString& statusId) const {
    return m_columns.value(statusId);
}

void LidsBoard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int width = lidColumnWidth(event->size().width());
    if (width == m_columnWidth)
        return;
    m_columnWidth = width;
    for (LidColumnView* column : std::as_const(m_columns))
        column->setFixedWidth(m_columnWidth);
}

void LidsBoard::refresh() {
    placeColumns(true);
}

void LidsBoard::placeColumns(bool refreshKept) {
    // Never from under a held card: the board is drawn once it is let go.
    if (m_drag->holding()) {
        m_refreshWhenReleased = true;
        return;
    }
    const bool paced = m_pace == LidColumnPace::onePerTurn;
    const QList<LidStatus> visible = m_state.visibleStatuses();
    QStringList wanted;
    for (const LidStatus& status : visible)
        wanted.append(status.id);
    for (auto it = m_columns.begin(); it != m_columns.end();) {
        if (wanted.contains(it.key())) {
            ++it;
            continue;
        }
        it.value()->hide();
        it.value()->deleteLater();
        it = m_columns.erase(it);
    }
    QStringList order;
    // Paced, a redraw makes no column: each is made in a turn of its own, after the redraw's.
    bool mayMake = !paced || !refreshKept;
    bool made = false;
    bool pending = false;
    for (const LidStatus& status : visible) {
        LidColumnView* view = m_columns.value(status.id);
        if (view) {
            view->setStatus(status);
            if (refreshKept)
                view->refresh();
        } else if (!mayMake) {
            pending = true;
            continue;
        } else {
            view = new LidColumnView(m_state, status, m_actions, m_tr, m_row);
            view->setFixedWidth(m_columnWidth);
            connect(view, &LidColumnView::cardsChanged, this, [this] { watchCards(); });
            m_columns.insert(status.id, view);
            made = true;
            mayMake = !paced;
            // Polished in its own turn: the board's first show then only lays out and paints.
            if (paced) {
                view->ensurePolished();
                view->layout()->activate();
            }
        }
        order.append(status.id);
    }
    if (order != m_columnOrder) {
        for (LidColumnView* view : std::as_const(m_columns))
            m_rowLayout->removeWidget(view);
        for (qsizetype index = 0; index < order.size(); ++index)
            m_rowLayout->insertWidget(static_cast<int>(index), m_columns.value(order[index]));
        m_columnOrder = order;
    }
    watchCards();
    // The board is told whole a turn after its last column was made, not in the same turn.
    const bool wasPending = m_columnsPending;
    m_columnsPending = pending || (paced && made && wasPending);
    if (m_columnsPending && !m_nextColumnQueued) {
        m_nextColumnQueued = true;
        QTimer::singleShot(kNextColumnAfter, this, [this] {
            m_nextColumnQueued = false;
            placeColumns(false);
        });
    }
    if (wasPending && !m_columnsPending)
        Q_EMIT columnsMade();
}

void LidsBoard::watchCards() {
    if (m_drag->holding()) {
        m_refreshWhenReleased = true;
        return;
    }
    m_drag->forget();
    m_draggable.clear();
    for (const QString& id : std::as_const(m_columnOrder)) {
        for (LidKanbanCard* card : m_columns.value(id)->cards()) {
            m_drag->watch(card, static_cast<int>(m_draggable.size()));
            m_draggable.append(card->data().lid);
        }
    }
}

QString LidsBoard::columnAt(const QPoint& globalPos) const {
    for (auto it = m_columns.cbegin(); it != m_columns.cend(); ++it) {
        const LidColumnView* view = it.value();
        if (view->isVisible() && view->rect().contains(view->mapFromGlobal(globalPos)))
            return it.key();
    }
    return {};
}

void LidsBoard::setHovered(const QString& statusId) {
    for (auto it = m_columns.cbegin(); it != m_columns.cend(); ++it)
        it.value()->setHovered(it.key() == statusId);
}

}  // namespace kavsar::leads

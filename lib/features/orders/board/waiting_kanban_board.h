#pragma once

// The "Status doskasi" view of the orders page: one column per workflow status, each filled
// with that status's orders in pages of ten, orders moved by dragging their cards to another
// column. What a move means is the page's drop handler; the board only shows and pages.

#include "core/page_fwd.h"
#include "core/records/workflow/workflow_models.h"
#include "features/orders/board/board_ticker.h"
#include "core/orders/waiting.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QScrollArea;
class QHBoxLayout;
class QLabel;

namespace kavsar {
class CardDrag;
class NumberFormatStore;
class WaitingService;
}  // namespace kavsar

namespace kavsar::orders {

class KanbanColumn;

// What the board shows. Columns are keyed by the status's name, which the page request
// filters by; an empty branch id loads nothing.
struct KanbanBoardInputs {
    QString branchId;
    QList<StepStatusModel> statuses;
    std::optional<QString> customerId;
    std::optional<QString> userId;
    std::optional<QString> deliveryCarId;
};

class WaitingKanbanBoard : public QWidget {
    Q_OBJECT

public:
    static constexpr int kPageSize = 10;

    // True when the order's status changed on the server.
    using DropHandler = std::function<QCoro::Task<bool>(Waiting order, StepStatusModel target)>;
    // A short tap on a card: the order's details.
    using OrderOpener = std::function<void(const Waiting& order)>;

    WaitingKanbanBoard(WaitingService& service, Tr& tr, const NumberFormatStore& formats, DropHandler onDrop,
                       OrderOpener openOrder, KanbanBoardInputs inputs, BoardTicker::Clock clock = {},
                       QWidget* parent = nullptr);
    ~WaitingKanbanBoard() override;

    // New inputs for this board: when the branch, a filter or the statuses (by id, in order)
    // differ, every column is thrown away and loaded again, one after another (true then).
    bool setInputs(KanbanBoardInputs inputs);
    // The board loaded afresh after a live change of the branch's orders: every column asks
    // for its first page again, all at once, and shows it in place of what it had. Until the
    // answer the column keeps its cards; then only the cards of new or changed orders are
    // made, those of unchanged orders stay (with their place in the drag and the scroll).
    void renew();
    const KanbanBoardInputs& inputs() const { return m_inputs; }

    // The next page of a column; nothing while it loads, after its last page, or without
    // a branch.
    QCoro::Task<void> loadMore(QString statusName);
    // The column emptied and its first page loaded again.
    QCoro::Task<void> reload(QString statusName);
    // An order dropped on a status's column: the drop handler decides; after a move both
    // the old and the new column start again from their first page.
    QCoro::Task<void> move(Waiting order, StepStatusModel target);

    // The newest loaded order (greatest arrival time, the first met on a tie), if any.
    std::optional<QString> latestWaitingId() const;
    // The loaded orders of a column, none for a status without a column.
    const QList<Waiting>* columnOrders(const QString& statusName) const;
    bool hasMorePages(const QString& statusName) const;
    bool isLoading(const QString& statusName) const;
    // The status whose column is at `globalPos`, or the empty text.
    QString columnAt(const QPoint& globalPos) const;
    BoardTicker& ticker() { return *m_ticker; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Column;

    Column& column(const QString& statusName);
    const Column* findColumn(const QString& statusName) const;
    void buildColumns(bool loadAtOnce);
    QCoro::Task<void> loadOneByOne(quint64 reset);
    void redraw(Column& column);
    void markNewest();
    void layoutColumns();
    void tickColumns(qint64 now);
    const StepStatusModel* statusNamed(const QString& name) const;
    void nearTheEnd(const QString& statusName);

    WaitingService& m_service;
    Tr& m_tr;
    const NumberFormatStore& m_formats;
    DropHandler m_onDrop;
    OrderOpener m_openOrder;
    KanbanBoardInputs m_inputs;
    BoardTicker* m_ticker;
    CardDrag* m_drag;
    QScrollArea* m_scroll;
    QWidget* m_row;
    QHBoxLayout* m_rowLayout;
    QLabel* m_noStatuses;
    std::vector<std::unique_ptr<Column>> m_columns;  // in status order
    // Raised by every reset, so a column thrown away takes its late answers with it.
    quint64 m_reset = 0;
    // The orders of the cards the drag can pick up, by the number it gives them.
    QList<Waiting> m_draggable;
};

}  // namespace kavsar::orders

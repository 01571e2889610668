#pragma once

// The transfers the list page has loaded, on six columns: pending, accepted and rejected,
// once for incoming and once for outgoing transfers. A pending card dropped on the accepted
// or rejected column of its own direction asks the page to answer the transfer; the cards'
// buttons open the details and, as the rights allow, accept, reject or edit. The board keeps
// nothing of its own between redraws: the page hands it everything each time, and every
// effect goes back to the page through the functions it was given.

#include "features/transfers/transfer_rules.h"
#include "kit/widgets/widget_fwd.h"

#include <boost/json/object.hpp>

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QWheelEvent;

namespace kavsar {
class CardDrag;
}

namespace kavsar::transfers {

// The status the board reads: "exchangeStatus"."status" when that is an object, else
// "status"; trimmed, in capitals; empty when absent.
QString kanbanStatus(const boost::json::object& transfer);
// The column of a transfer: the side is incoming when the user's branch must approve it.
QString kanbanColumnKey(const QString& status, bool isApprovalBranch);
// A pending card goes only to the accepted or rejected column of its own direction.
bool kanbanCanDragTo(const QString& from, const QString& to);
// The six column keys, left to right.
const QStringList& kanbanColumns();

struct ExchangeKanbanInputs {
    std::vector<boost::json::object> transfers;
    std::function<TransferPerspective(const boost::json::object&)> perspective;
    std::optional<QString> currentUserId;
    bool administrator = false;
    // A card button's "accept", "reject" or "edit", or the key of the column dropped on.
    std::function<void(const boost::json::object&, const QString&)> action;
    std::function<bool(const boost::json::object&)> mayAccept;
    std::function<bool(const boost::json::object&)> mayReject;
    std::function<bool(const boost::json::object&)> mayEdit;
    std::function<void(const boost::json::object&)> view;
    std::function<void()> loadMore;
    bool loadingMore = false;
    bool hasMore = false;
};

class ExchangeKanbanBoard : public QWidget {
    Q_OBJECT

public:
    ExchangeKanbanBoard(TransferTexts texts, QWidget* parent = nullptr);
    ~ExchangeKanbanBoard() override;

    // Draws the board anew from `inputs`; while a card is held the drawing waits for its
    // release, so an answer that arrives meanwhile does not pull the card away.
    void build(ExchangeKanbanInputs inputs);
    // The column under `globalPos`, or the empty text.
    QString columnAt(const QPoint& globalPos) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Column {
        QString key;
        QFrame* frame = nullptr;
        QLabel* title = nullptr;
        QLabel* count = nullptr;
        QScrollArea* scroll = nullptr;
        QVBoxLayout* cards = nullptr;
    };

    void redraw();
    QWidget* card(int number, const QString& column, quint32 colour, QWidget* parent);
    QWidget* body(const boost::json::object& transfer, const QString& sender, const QString& receiver,
                  quint32 colour, bool canAccept, bool canReject, bool canEdit, QWidget* parent);
    QString branchName(const boost::json::object& transfer, const char* key) const;
    void highlight(const QString& column);
    void fitColumns();
    void askForMoreWhenNearTheEnd(const Column& column);
    // A wheel turn that would carry the column's list past its end or start moves the page's
    // enclosing scroll area by the same amount; true when it did.
    bool pushPageBeyond(const Column& column, const QWheelEvent& wheel);

    TransferTexts m_texts;
    ExchangeKanbanInputs m_inputs;
    std::optional<ExchangeKanbanInputs> m_pending;
    QScrollArea* m_row;
    QList<Column> m_columns;
    std::vector<QString> m_columnOf;  // the column of each card that can be dragged
    CardDrag* m_drag;
};

}  // namespace kavsar::transfers

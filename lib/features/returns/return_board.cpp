#include "features/returns/return_board.h"

#include "core/translation/tr.h"
#include "features/returns/return_approval_service.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/card_drag.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/lit_drop_target.h"
#include "kit/widgets/translated_text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavsar::returns {

namespace {

constexpr int kColumnWidth = 360;
constexpr int kGhostWidth = 330;

// The key of a status column's title.
QString columnTitleKey(const QString& status) {
    if (status == u"APPROVED")
        return QStringLiteral("return_approval.approved");
    if (status == u"REJECTED")
        return QStringLiteral("return_approval.rejected");
    return QStringLiteral("return_approval.pending");
}

}  // namespace

const QStringList& ReturnBoard::statuses() {
    static const QStringList all{QStringLiteral("PENDING"), QStringLiteral("APPROVED"), QStringLiteral("REJECTED")};
    return all;
}

ReturnBoard::ReturnBoard(const Tr& tr, CardFactory cards, DropHandler onDrop, QWidget* parent)
    : QWidget(parent),
      m_tr(tr),
      m_cards(std::move(cards)),
      m_onDrop(std::move(onDrop)),
      m_scroll(framelessScroll(this)) {
    m_drag = new CardDrag(
        this, CardDrag::Settings{QStringLiteral("returnDragGhost"), kGhostWidth, 0},
        [this](const QPoint& at) { return columnAt(at); },
        // A column takes a card of another status; what the move means is the page's.
        [this](int card, const QString& status) { return status != returnRequestStatus(m_requests.at(card)); },
        [this](const QString& status) { highlight(status); },
        [this](int card, const QString& status) {
            // After the mouse event is done with the card: the decision redraws the board.
            QMetaObject::invokeMethod(
                this, [this, request = m_requests.at(card), status] { m_onDrop(request, status); },
                Qt::QueuedConnection);
        });
    connect(m_drag, &CardDrag::released, this, [this] {
        if (!m_pending)
            return;
        // After the mouse event is done with the card it was sent to.
        QMetaObject::invokeMethod(
            this,
            [this, pending = std::move(*m_pending)] {
                if (!m_drag->holding())
                    rebuild(pending.visible, pending.counts);
                else
                    m_pending = pending;
            },
            Qt::QueuedConnection);
        m_pending.reset();
    });
    auto* layout = flushColumn(this);
    layout->addWidget(m_scroll);
    auto* row = new QWidget;
    auto* columns = new QHBoxLayout(row);
    columns->setSpacing(12);
    for (const QString& status : statuses()) {
        Column column;
        column.status = status;
        column.frame = new QFrame(row);
        column.frame->setObjectName(QStringLiteral("returnColumn_") + status);
        column.frame->setFixedWidth(kColumnWidth);
        auto* body = new QVBoxLayout(column.frame);
        auto* header = new QHBoxLayout;
        auto* dot = new QLabel(column.frame);
        dot->setFixedSize(10, 10);
        dot->setObjectName(QStringLiteral("returnColumnDot"));
        auto* title = new QLabel(column.frame);
        title->setObjectName(QStringLiteral("returnColumnTitle"));
        bindText(*title, tr, columnTitleKey(status));
        column.count = new QLabel(QStringLiteral("0"), column.frame);
        column.count->setObjectName(QStringLiteral("returnColumnCount_") + status);
        header->addWidget(dot);
        header->addWidget(title, 1);
        header->addWidget(column.count);
        body->addLayout(header);
        column.cards = new QVBoxLayout;
        body->addLayout(column.cards);
        body->addStretch(1);
        columns->addWidget(column.frame, 0, Qt::AlignTop);
        m_columns.append(column);
    }
    columns->addStretch(1);
    m_scroll->setWidget(row);
}

void ReturnBoard::showRequests(const std::vector<boost::json::object>& visible, const QMap<QString, int>& counts) {
    // A card held by the pointer is not pulled away by an answer that arrives meanwhile.
    if (m_drag->holding()) {
        m_pending = Pending{visible, counts};
        return;
    }
    rebuild(visible, counts);
}

void ReturnBoard::rebuild(const std::vector<boost::json::object>& visible, const QMap<QString, int>& counts) {
    m_drag->forget();
    m_requests.clear();
    for (Column& column : m_columns) {
        // Later, not now: the card may be the one whose button or drop is being handled.
        while (QLayoutItem* item = column.cards->takeAt(0)) {
            if (QWidget* old = item->widget()) {
                old->hide();
                old->deleteLater();
            }
            delete item;
        }
        int shown = 0;
        for (const boost::json::object& request : visible) {
            if (returnRequestStatus(request) != column.status)
                continue;
            QWidget* card = m_cards(request, column.frame);
            column.cards->addWidget(card);
            ++shown;
            // An approved request is decided for good: its card cannot be picked up.
            if (column.status != u"APPROVED") {
                m_drag->watch(card, int(m_requests.size()));
                m_requests.push_back(request);
            }
        }
        if (shown == 0) {
            QLabel* empty = plainLabel(m_tr.text(QStringLiteral("return_approval.column_empty")), column.frame,
                                       QStringLiteral("returnColumnEmpty_") + column.status);
            empty->setAlignment(Qt::AlignCenter);
            column.cards->addWidget(empty);
        }
        column.count->setText(QString::number(counts.contains(column.status) ? counts.value(column.status) : shown));
    }
}

QString ReturnBoard::columnAt(const QPoint& globalPos) const {
    for (const Column& column : m_columns) {
        if (column.frame->rect().contains(column.frame->mapFromGlobal(globalPos)))
            return column.status;
    }
    return {};
}

void ReturnBoard::highlight(const QString& status) {
    for (const Column& column : m_columns)
        lightDropTarget(*column.frame, column.status == status);
}

}  // namespace kavsar::returns

#include "features/transfers/view/exchange_kanban_board.h"

#include "features/stock/stock_requests.h"
#include "features/transfers/notice_colours.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/style/surface.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/card_drag.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_button.h"
#include "kit/widgets/lit_drop_target.h"
#include "kit/widgets/repolish.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <memory>

namespace kavsar::transfers {

namespace {

constexpr int kKanbanGhostWidth = 280;
constexpr int kKanbanHoldToLift = 500;
// A column is the free height less this, and never lower than the least height.
constexpr int kKanbanColumnGap = 12;
constexpr int kKanbanLeastColumnHeight = 260;
constexpr int kKanbanMoreDistance = 80;
constexpr quint32 kKanbanBlue = 0xFF2196F3;

struct KanbanColumnLook {
    const char* key;
    const char* title;
    quint32 colour;
};

const KanbanColumnLook kKanbanLooks[] = {
    {"INCOMING", "transfer.pending_incoming", 0xFFFF5722},
    {"ACCEPTED_INCOMING", "transfer.accepted_incoming", 0xFF4CAF50},
    {"REJECTED_INCOMING", "transfer.rejected_incoming", 0xFFF44336},
    {"REJECTED_OUTGOING", "transfer.rejected_outgoing", 0xFFFF5722},
    {"OUTGOING", "transfer.pending_outgoing", 0xFF2196F3},
    {"ACCEPTED_OUTGOING", "transfer.accepted_outgoing", 0xFF009688},
};

const KanbanColumnLook& kanbanLook(const QString& key) {
    for (const KanbanColumnLook& look : kKanbanLooks) {
        if (key == QLatin1String(look.key))
            return look;
    }
    return kKanbanLooks[0];
}

bool kanbanPending(const QString& column) {
    return column == QStringLiteral("INCOMING") || column == QStringLiteral("OUTGOING");
}

}  // namespace

QString kanbanStatus(const boost::json::object& transfer) {
    const boost::json::value* status = transfer.if_contains("exchangeStatus");
    const boost::json::value* shown = nullptr;
    if (status && status->is_object())
        shown = status->as_object().if_contains("status");
    else
        shown = transfer.if_contains("status");
    return stock::shownValue(shown).trimmed().toUpper();
}

QString kanbanColumnKey(const QString& status, bool isApprovalBranch) {
    const QString side = isApprovalBranch ? QStringLiteral("INCOMING") : QStringLiteral("OUTGOING");
    if (status == kStatusAccepted)
        return QStringLiteral("ACCEPTED_") + side;
    if (status == kStatusRejected)
        return QStringLiteral("REJECTED_") + side;
    return side;
}

bool kanbanCanDragTo(const QString& from, const QString& to) {
    if (from != QStringLiteral("INCOMING") && from != QStringLiteral("OUTGOING"))
        return false;
    return to == QStringLiteral("ACCEPTED_") + from || to == QStringLiteral("REJECTED_") + from;
}

const QStringList& kanbanColumns() {
    static const QStringList keys = [] {
        QStringList all;
        for (const KanbanColumnLook& look : kKanbanLooks)
            all << QLatin1String(look.key);
        return all;
    }();
    return keys;
}

ExchangeKanbanBoard::ExchangeKanbanBoard(TransferTexts texts, QWidget* parent)
    : QWidget(parent), m_texts(std::move(texts)), m_row(framelessScroll(this, QStringLiteral("transferBoardRow"))) {
    setObjectName(QStringLiteral("transferBoard"));
    m_drag = new CardDrag(
        this, CardDrag::Settings{QStringLiteral("transferDragGhost"), kKanbanGhostWidth, kKanbanHoldToLift},
        [this](const QPoint& at) { return columnAt(at); },
        [this](int card, const QString& column) { return kanbanCanDragTo(m_columnOf.at(card), column); },
        [this](const QString& column) { highlight(column); },
        [this](int card, const QString& column) {
            // After the mouse event is done with the card: the answer redraws the board.
            QMetaObject::invokeMethod(
                this,
                [action = m_inputs.action, transfer = m_inputs.transfers.at(std::size_t(card)), column] {
                    if (action)
                        action(transfer, column);
                },
                Qt::QueuedConnection);
        });
    // The dragged copy and the card left behind show the details button only.
    m_drag->setPicture([this](int card, QWidget*) {
        const boost::json::object& transfer = m_inputs.transfers.at(std::size_t(card));
        const QString column = m_columnOf.at(card);
        std::unique_ptr<QWidget> face(body(transfer, branchName(transfer, "shippedBranch"),
                                           branchName(transfer, "receivedBranch"), kanbanLook(column).colour, false,
                                           false, false, nullptr));
        face->setFixedWidth(kKanbanGhostWidth);
        face->adjustSize();
        return face->grab();
    });
    m_drag->setLifted([](int, QWidget* shown, bool lifted) {
        for (QWidget* buttons : shown->findChildren<QWidget*>(QStringLiteral("transferBoardButtons")))
            buttons->setVisible(!lifted);
    });
    connect(m_drag, &CardDrag::released, this, [this] {
        if (!m_pending)
            return;
        // After the mouse event is done with the card it was sent to.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_pending && !m_drag->holding()) {
                    m_inputs = std::move(*m_pending);
                    m_pending.reset();
                    redraw();
                }
            },
            Qt::QueuedConnection);
    });

    auto* layout = flushColumn(this);
    layout->addWidget(m_row);
    m_row->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* row = new QWidget;
    auto* columns = new QHBoxLayout(row);
    columns->setSpacing(12);
    for (const QString& key : kanbanColumns()) {
        Column column;
        column.key = key;
        column.frame = new QFrame(row);
        column.frame->setObjectName(QStringLiteral("transferColumn_") + key);
        column.frame->setProperty("transferColumn", true);
        auto* body = new QVBoxLayout(column.frame);
        auto* header = new QHBoxLayout;
        auto* dot = new QLabel(column.frame);
        dot->setFixedSize(10, 10);
        dot->setObjectName(QStringLiteral("transferColumnDot"));
        header->addWidget(dot);
        column.title =
            plainLabel(QString(), column.frame, QStringLiteral("transferColumnTitle_") + key, LabelWrap::Words);
        column.title->setProperty("transferColumnTitle", true);
        column.title->setMaximumHeight(column.title->fontMetrics().lineSpacing() * 2 + 4);
        header->addWidget(column.title, 1);
        column.count = plainLabel(QString(), column.frame, QStringLiteral("transferColumnCount_") + key);
        // A pill: its ends are half its height round.
        column.count->setFixedHeight(18);
        column.count->setAlignment(Qt::AlignCenter);
        column.count->setProperty("transferColumnCount", true);
        header->addWidget(column.count);
        body->addLayout(header);
        column.scroll = framelessScroll(column.frame, QStringLiteral("transferColumnList_") + key);
        column.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* list = new QWidget;
        list->setObjectName(QStringLiteral("transferColumnCards"));
        auto* listLayout = flushColumn(list);
        column.cards = new QVBoxLayout;
        listLayout->addLayout(column.cards);
        listLayout->addStretch(1);
        column.scroll->setWidget(list);
        body->addWidget(column.scroll, 1);
        columns->addWidget(column.frame, 0, Qt::AlignTop);
        column.scroll->viewport()->installEventFilter(this);
        const QString watched = key;
        connect(column.scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, watched] {
            for (const Column& shown : m_columns) {
                if (shown.key == watched)
                    askForMoreWhenNearTheEnd(shown);
            }
        });
        m_columns.append(column);
    }
    columns->addStretch(1);
    m_row->setWidget(row);
    // The row scrolls sideways only; the columns take the height the board is given. Below
    // their least height the board stays that high and the page's own scroll area scrolls.
    setMinimumHeight(kKanbanLeastColumnHeight + kKanbanColumnGap + m_row->horizontalScrollBar()->sizeHint().height() +
                     2 * m_row->frameWidth());
    m_row->viewport()->installEventFilter(this);
    fitColumns();
}

ExchangeKanbanBoard::~ExchangeKanbanBoard() = default;

void ExchangeKanbanBoard::build(ExchangeKanbanInputs inputs) {
    if (m_drag->holding()) {
        m_pending = std::move(inputs);
        return;
    }
    m_pending.reset();
    m_inputs = std::move(inputs);
    redraw();
}

QString ExchangeKanbanBoard::branchName(const boost::json::object& transfer, const char* key) const {
    const boost::json::value* branch = transfer.if_contains(key);
    const boost::json::value* name = branch && branch->is_object() ? branch->as_object().if_contains("name") : nullptr;
    if (!name || name->is_null())
        return m_texts(QStringLiteral("transfer.unknown"));
    return stock::shownValue(name);
}

void ExchangeKanbanBoard::redraw() {
    m_drag->forget();
    m_columnOf.clear();
    m_columnOf.resize(m_inputs.transfers.size());
    QList<QList<int>> placed(m_columns.size());
    for (std::size_t number = 0; number < m_inputs.transfers.size(); ++number) {
        const boost::json::object& transfer = m_inputs.transfers[number];
        const bool approval = m_inputs.perspective && m_inputs.perspective(transfer).isApprovalBranch;
        const QString key = kanbanColumnKey(kanbanStatus(transfer), approval);
        m_columnOf[number] = key;
        placed[kanbanColumns().indexOf(key)].append(int(number));
    }
    bool anyEmpty = false;
    for (qsizetype index = 0; index < m_columns.size(); ++index) {
        Column& column = m_columns[index];
        const KanbanColumnLook& look = kanbanLook(column.key);
        column.title->setText(m_texts(QLatin1String(look.title)));
        column.count->setText(QString::number(placed[index].size()));

        // Later, not now: the card may be the one whose button or drop is being handled.
        while (QLayoutItem* item = column.cards->takeAt(0)) {
            if (QWidget* old = item->widget()) {
                old->hide();
                old->deleteLater();
            }
            delete item;
        }
        QWidget* list = column.scroll->widget();
        for (int number : placed[index])
            column.cards->addWidget(card(number, column.key, look.colour, list));
        if (m_inputs.loadingMore) {
            QProgressBar* progress = busyBar(list, QStringLiteral("transferColumnLoading"));
            column.cards->addWidget(progress);
        }
        if (placed[index].isEmpty()) {
            anyEmpty = true;
            QLabel* empty = plainLabel(m_texts(QStringLiteral("transfer.no_data")), list,
                                       QStringLiteral("transferColumnEmpty_") + column.key);
            empty->setAlignment(Qt::AlignCenter);
            column.cards->addWidget(empty);
        }
    }
    // Pages are asked for until every column holds a card or no page is left.
    if (m_inputs.hasMore && !m_inputs.loadingMore && anyEmpty) {
        QTimer::singleShot(0, this, [this] {
            if (m_inputs.hasMore && !m_inputs.loadingMore && m_inputs.loadMore)
                m_inputs.loadMore();
        });
    }
}

QWidget* ExchangeKanbanBoard::card(int number, const QString& column, quint32 colour, QWidget* parent) {
    const boost::json::object& transfer = m_inputs.transfers.at(std::size_t(number));
    const boost::json::value* createdBy = transfer.if_contains("createdById");
    const bool own = !m_inputs.administrator && createdBy && !createdBy->is_null() && m_inputs.currentUserId &&
                     stock::shownValue(createdBy) == *m_inputs.currentUserId;
    // The user never answers a transfer of their own here, unless administrator.
    const bool answerable = kanbanPending(column) && !own;
    const bool canAccept = answerable && m_inputs.mayAccept && m_inputs.mayAccept(transfer);
    const bool canReject = answerable && m_inputs.mayReject && m_inputs.mayReject(transfer);
    const bool canEdit = m_inputs.mayEdit && m_inputs.mayEdit(transfer);
    QWidget* shown = body(transfer, branchName(transfer, "shippedBranch"), branchName(transfer, "receivedBranch"),
                          colour, canAccept, canReject, canEdit, parent);
    if (canAccept || canReject)
        m_drag->watch(shown, number);
    return shown;
}

QWidget* ExchangeKanbanBoard::body(const boost::json::object& transfer, const QString& sender, const QString& receiver,
                                   quint32 colour, bool canAccept, bool canReject, bool canEdit, QWidget* parent) {
    const QString id = stock::shownValue(transfer.if_contains("id"));
    auto* face = new QFrame(parent);
    face->setObjectName(QStringLiteral("transferBoardCard_") + id);
    face->setProperty("transferBoardCard", true);
    auto* layout = new QVBoxLayout(face);
    const auto twoLines = [](QLabel* label) { label->setMaximumHeight(label->fontMetrics().lineSpacing() * 2 + 4); };
    auto* top = new QHBoxLayout;
    QLabel* route = plainLabel(sender + QStringLiteral(" ➡️ ") + receiver, face,
                               QStringLiteral("transferBoardRoute"), LabelWrap::Words);
    twoLines(route);
    top->addWidget(route, 1);
    auto* handle = new QLabel(face);
    handle->setObjectName(QStringLiteral("transferBoardHandle"));
    AppStyle::setIcon(*handle, QStringLiteral("drag_indicator"), QColor(0xFF9CA3AF), 18);
    top->addWidget(handle);
    layout->addLayout(top);
    const TransferPerspective perspective =
        m_inputs.perspective ? m_inputs.perspective(transfer) : TransferPerspective{};
    const QString status = kanbanStatus(transfer);
    // An answered transfer reads as its outcome from the user's side: the words of a waiting one
    // ("your branch must accept it") would be wrong on it.
    const bool answered = status == kStatusAccepted || status == kStatusRejected;
    QLabel* title = plainLabel(answered ? statusPerspectiveText(status, perspective, m_texts) : perspective.title, face,
                               QStringLiteral("transferBoardPerspective"));
    setTextColour(*title, QColor::fromRgb(colour));
    layout->addWidget(title);
    QLabel* statusLine = plainLabel(transferStatusName(status, m_texts), face, QStringLiteral("transferBoardStatus"));
    layout->addWidget(statusLine);
    const QString description = stock::shownValue(transfer.if_contains("description"));
    if (!description.trimmed().isEmpty()) {
        QLabel* shown = plainLabel(description, face, QStringLiteral("transferBoardDescription"), LabelWrap::Words);
        twoLines(shown);
        layout->addWidget(shown);
    }
    auto* buttons = new QWidget(face);
    buttons->setObjectName(QStringLiteral("transferBoardButtons"));
    auto* row = flushRow(buttons);
    const auto button = [&](const QString& name, const QString& icon, quint32 tint, const QString& tip) {
        auto* shown = iconButton(buttons, name + id, m_texts(tip), icon, QColor::fromRgba(tint), 20);
        shown->setFlat(true);
        row->addWidget(shown);
        return shown;
    };
    const boost::json::object kept = transfer;
    QPushButton* details = button(QStringLiteral("transferBoardDetails_"), QStringLiteral("visibility"), 0xFF374151,
                                  QStringLiteral("transfer.details"));
    connect(details, &QPushButton::clicked, this, [view = m_inputs.view, kept] {
        if (view)
            view(kept);
    });
    const auto actionButton = [&](const QString& name, const QString& icon, quint32 tint, const QString& tip,
                                  const QString& action) {
        QPushButton* shown = button(name, icon, tint, tip);
        connect(shown, &QPushButton::clicked, this, [this, kept, action] {
            // After the click is delivered: the answer redraws the board and this button.
            QMetaObject::invokeMethod(
                this,
                [run = m_inputs.action, kept, action] {
                    if (run)
                        run(kept, action);
                },
                Qt::QueuedConnection);
        });
    };
    if (canReject)
        actionButton(QStringLiteral("transferBoardReject_"), QStringLiteral("close"), kTransferRed,
                     QStringLiteral("transfer.reject"), QStringLiteral("reject"));
    if (canAccept)
        actionButton(QStringLiteral("transferBoardAccept_"), QStringLiteral("check"), kTransferGreen,
                     QStringLiteral("transfer.approve"), QStringLiteral("accept"));
    if (status == kStatusRejected && canEdit)
        actionButton(QStringLiteral("transferBoardEdit_"), QStringLiteral("edit"), kKanbanBlue,
                     QStringLiteral("transfer.edit"), QStringLiteral("edit"));
    row->addStretch(1);
    layout->addWidget(buttons);
    return face;
}

QString ExchangeKanbanBoard::columnAt(const QPoint& globalPos) const {
    for (const Column& column : m_columns) {
        if (column.frame->isVisible() && column.frame->rect().contains(column.frame->mapFromGlobal(globalPos)))
            return column.key;
    }
    return {};
}

// A lit column, and all it holds, takes a tint of its own colour over the sheet's grey.
void ExchangeKanbanBoard::highlight(const QString& lit) {
    for (const Column& column : m_columns) {
        if (!lightDropTarget(*column.frame, column.key == lit))
            continue;
        for (QFrame* shown : column.frame->findChildren<QFrame*>())
            repolish(*shown);
    }
}

void ExchangeKanbanBoard::fitColumns() {
    const int width = std::clamp(m_row->viewport()->width() / 4, 260, 340);
    const int height = std::max(kKanbanLeastColumnHeight, m_row->viewport()->height() - kKanbanColumnGap);
    for (const Column& column : m_columns)
        column.frame->setFixedSize(width, height);
}

void ExchangeKanbanBoard::askForMoreWhenNearTheEnd(const Column& column) {
    const QScrollBar* bar = column.scroll->verticalScrollBar();
    if (bar->value() >= bar->maximum() - kKanbanMoreDistance && !m_inputs.loadingMore && m_inputs.loadMore)
        m_inputs.loadMore();
}

bool ExchangeKanbanBoard::eventFilter(QObject* watched, QEvent* event) {
    // The row's free space changes after the board's own size: the scroll bar comes and goes.
    if (watched == m_row->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    if (event->type() != QEvent::Wheel)
        return QWidget::eventFilter(watched, event);
    for (const Column& column : m_columns) {
        if (column.scroll->viewport() != watched)
            continue;
        // A wheel turn over a list shorter than its column scrolls nothing, yet still asks.
        askForMoreWhenNearTheEnd(column);
        if (pushPageBeyond(column, *static_cast<QWheelEvent*>(event)))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool ExchangeKanbanBoard::pushPageBeyond(const Column& column, const QWheelEvent& wheel) {
    const QScrollBar* list = column.scroll->verticalScrollBar();
    QAbstractScrollArea* page = nullptr;
    for (QWidget* up = parentWidget(); up && !page; up = up->parentWidget())
        page = qobject_cast<QAbstractScrollArea*>(up);
    if (!page)
        return false;
    QScrollBar* outer = page->verticalScrollBar();
    const int pixels = wheel.pixelDelta().isNull()
                           ? wheel.angleDelta().y() * QApplication::wheelScrollLines() * outer->singleStep() / 120
                           : wheel.pixelDelta().y();
    const bool beyondEnd = pixels < 0 && list->value() >= list->maximum();
    const bool beyondStart = pixels > 0 && list->value() <= list->minimum();
    if (pixels == 0 || !(beyondEnd || beyondStart))
        return false;
    // setValue keeps the page between its start and its end.
    outer->setValue(outer->value() - pixels);
    return true;
}

}  // namespace kavsar::transfers

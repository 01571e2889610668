#include "features/orders/board/waiting_kanban_board.h"

#include "core/formats/number_format.h"
#include "core/orders/waiting_service.h"
#include "core/translation/tr.h"
#include "features/orders/board/kanban_card.h"
#include "features/workflow/models/status_color.h"
#include "kit/style/app_style.h"
#include "kit/style/bold_font.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/card_drag.h"
#include "kit/widgets/colour_pill.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/translated_text.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

namespace kavsar::orders {

namespace {

constexpr int kWideColumn = 330;
constexpr int kNarrowWindow = 600;
constexpr int kScrollBarWindow = 700;
constexpr int kColumnGap = 12;
constexpr int kNearTheEnd = 180;
constexpr int kGhostWidth = 300;
constexpr int kHoldToLift = 500;
constexpr QRgb kColumnBackground = 0xFFF5F7FA;
constexpr QRgb kColumnBorder = 0xFFE2E7EE;

QProgressBar* thinBusyBar(QWidget* parent, const QString& name) {
    QProgressBar* bar = busyBar(parent, name);
    bar->setMaximumHeight(4);
    return bar;
}

// The status's dot, and the count of loaded orders on a pill, in the status colour.
ColourPill* statusDot(const QColor& colour, QWidget* parent) {
    auto* dot = new ColourPill(colour, parent);
    dot->setFixedSize(9, 9);
    return dot;
}

ColourPill* statusBadge(const QColor& colour, QWidget* parent) {
    auto* badge = new ColourPill(colour, parent);
    badge->setMinimumWidth(24);
    badge->setContentsMargins(6, 1, 6, 1);
    return badge;
}

}  // namespace

// One column of the board: its head, its cards and its foot.
class KanbanColumn : public QWidget {
public:
    KanbanColumn(const StepStatusModel& status, QWidget* parent)
        : QWidget(parent), m_colour(QColor::fromRgba(workflow::workflowStatusColor(status.color))) {
        setObjectName(QStringLiteral("kanbanColumn"));
        setProperty("statusName", status.name);
        auto* layout = paddedColumn(this, 10);
        auto* head = new QHBoxLayout;
        head->addWidget(statusDot(m_colour, this));
        QLabel* name = plainLabel(status.name, this, QStringLiteral("kanbanColumnName"));
        makeBold(*name);
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        head->addWidget(name, 1);
        m_badge = statusBadge(m_colour, this);
        m_badge->setObjectName(QStringLiteral("kanbanCountBadge"));
        m_badge->setText(QStringLiteral("0"));
        head->addWidget(m_badge);
        layout->addLayout(head);

        m_firstLoad = thinBusyBar(this, QStringLiteral("kanbanColumnProgress"));
        layout->addWidget(m_firstLoad);
        m_empty = new QWidget(this);
        m_empty->setObjectName(QStringLiteral("kanbanEmptyColumn"));
        auto* emptyLayout = new QVBoxLayout(m_empty);
        auto* emptyIcon = new QLabel(m_empty);
        emptyIcon->setAlignment(Qt::AlignCenter);
        AppStyle::setIcon(*emptyIcon, QStringLiteral("inbox"), QColor::fromRgba(0xFF9CA3AF), 36);
        emptyLayout->addWidget(emptyIcon);
        m_emptyText = plainLabel(QString(), m_empty, QStringLiteral("kanbanEmptyText"));
        m_emptyText->setAlignment(Qt::AlignCenter);
        emptyLayout->addWidget(m_emptyText);
        layout->addWidget(m_empty);

        m_scroll = framelessScroll(this, QStringLiteral("kanbanColumnList"));
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->viewport()->setAutoFillBackground(false);
        auto* list = new QWidget(m_scroll);
        list->setAutoFillBackground(false);
        m_cards = flushColumn(list, 8);
        m_cards->addStretch(1);
        m_scroll->setWidget(list);
        layout->addWidget(m_scroll, 1);
        m_nextLoad = thinBusyBar(list, QStringLiteral("kanbanColumnMoreProgress"));
        m_cards->insertWidget(0, m_nextLoad);

        m_more = new QPushButton(this);
        m_more->setObjectName(QStringLiteral("kanbanMoreButton"));
        layout->addWidget(m_more);
    }

    QScrollArea* scroll() const { return m_scroll; }
    QPushButton* moreButton() const { return m_more; }
    const QList<DraggableOrderCard*>& cards() const { return m_shown; }

    void setTexts(const Tr& tr) {
        m_emptyText->setText(tr.text(QStringLiteral("order_board.empty_column")));
        m_more->setText(tr.text(QStringLiteral("order_board.more")));
    }

    // The countdowns of the cards in sight follow the tick; the others catch up when they
    // come into sight, so a tick costs the cards on screen, not the cards loaded.
    void tick(qint64 now) {
        if (!m_scroll->isVisible())
            return;
        const QRect seen(QPoint(0, m_scroll->verticalScrollBar()->value()), m_scroll->viewport()->size());
        for (DraggableOrderCard* card : std::as_const(m_shown)) {
            if (KanbanDeliveryCountdown* countdown = card->countdown(); countdown && card->geometry().intersects(seen))
                countdown->refresh(now);
        }
    }

    void setHovered(bool hovered) {
        if (hovered == m_hovered)
            return;
        m_hovered = hovered;
        update();
    }
    bool isHovered() const { return m_hovered; }

    // Drops every card, for a language change.
    void clearCards() {
        for (DraggableOrderCard* card : std::as_const(m_shown))
            discard(card);
        m_shown.clear();
    }

    // The cards of `orders` in their order: a card whose order is unchanged stays as it is,
    // the others are made anew (they are returned) and the cards of orders gone are dropped.
    // A renewal of the board from a live message thus touches only what changed. While the
    // column is `renewing` its cards stay without a progress row: they are still its orders.
    QList<DraggableOrderCard*> show(const QList<Waiting>& orders, bool loading, bool renewing, bool morePages,
                                    BoardTicker& ticker, const Tr& tr, const AppNumberFormatter& money) {
        QHash<QString, DraggableOrderCard*> byId;
        byId.reserve(m_shown.size());
        for (DraggableOrderCard* card : std::as_const(m_shown))
            byId.insert(card->waitingId(), card);
        QList<DraggableOrderCard*> shown;
        shown.reserve(orders.size());
        QList<DraggableOrderCard*> made;
        QWidget* list = m_scroll->widget();
        for (const Waiting& order : orders) {
            DraggableOrderCard* card = byId.take(order.id);
            if (card && card->order() != order) {
                discard(card);
                card = nullptr;
            }
            if (!card) {
                card = new DraggableOrderCard(order, ticker, tr, money, list);
                made << card;
            }
            shown << card;
        }
        for (DraggableOrderCard* gone : std::as_const(byId))
            discard(gone);
        // The layout holds the cards, then the further page's progress row and the stretch.
        for (qsizetype i = 0; i < shown.size(); ++i) {
            QLayoutItem* item = m_cards->itemAt(int(i));
            if (item && item->widget() == shown[i])
                continue;
            m_cards->removeWidget(shown[i]);
            m_cards->insertWidget(int(i), shown[i]);
        }
        m_shown = std::move(shown);
        m_badge->setText(QString::number(orders.size()));
        m_firstLoad->setVisible(orders.isEmpty() && loading);
        m_empty->setVisible(orders.isEmpty() && !loading);
        m_scroll->setVisible(!orders.isEmpty());
        m_nextLoad->setVisible(!orders.isEmpty() && loading && !renewing);
        // A renewal leaves the button as it was until the answer says whether more pages follow:
        // hidden and shown again, it laid the column out and painted it whole twice over.
        if (!renewing)
            m_more->setVisible(morePages && !loading);
        return made;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal border = m_hovered ? 2.0 : 1.0;
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2), 14, 14);
        QColor fill = m_colour;
        fill.setAlphaF(0.08);
        painter.fillPath(shape, m_hovered ? fill : QColor::fromRgba(kColumnBackground));
        painter.setPen(QPen(m_hovered ? m_colour : QColor::fromRgba(kColumnBorder), border));
        painter.drawPath(shape);
    }

private:
    void discard(DraggableOrderCard* card) {
        m_cards->removeWidget(card);
        card->hide();
        card->deleteLater();
    }

    QColor m_colour;
    QLabel* m_badge;
    QProgressBar* m_firstLoad;
    QWidget* m_empty;
    QLabel* m_emptyText;
    QScrollArea* m_scroll;
    QVBoxLayout* m_cards;
    QProgressBar* m_nextLoad;
    QPushButton* m_more;
    QList<DraggableOrderCard*> m_shown;
    bool m_hovered = false;
};

struct WaitingKanbanBoard::Column {
    QString name;
    QList<Waiting> orders;
    int nextPage = 0;
    bool morePages = true;
    bool loading = false;
    // Its first page asked for again by a renewal: the orders shown stay until it comes.
    bool renewing = false;
    // Raised by a reload: the answer of a request started before it is dropped, so it can
    // neither add its orders nor count its page on top of the reloaded column.
    quint64 request = 0;
    KanbanColumn* view = nullptr;
};

WaitingKanbanBoard::WaitingKanbanBoard(WaitingService& service, Tr& tr, const NumberFormatStore& formats,
                                       DropHandler onDrop, OrderOpener openOrder, KanbanBoardInputs inputs,
                                       BoardTicker::Clock clock, QWidget* parent)
    : QWidget(parent),
      m_service(service),
      m_tr(tr),
      m_formats(formats),
      m_onDrop(std::move(onDrop)),
      m_openOrder(std::move(openOrder)),
      m_inputs(std::move(inputs)),
      m_ticker(new BoardTicker(std::move(clock), this)),
      m_scroll(framelessScroll(this, QStringLiteral("kanbanBoardScroll"))),
      m_row(new QWidget(m_scroll)),
      m_rowLayout(new QHBoxLayout(m_row)) {
    setObjectName(QStringLiteral("waitingKanbanBoard"));
    m_drag = new CardDrag(
        this, CardDrag::Settings{QStringLiteral("kanbanDragGhost"), kGhostWidth, kHoldToLift},
        [this](const QPoint& at) { return columnAt(at); },
        // An order cannot be dropped back on its own column.
        [this](int card, const QString& status) { return status != m_draggable.value(card).status; },
        [this](const QString& status) {
            for (const auto& column : m_columns)
                column->view->setHovered(column->name == status);
        },
        [this](int card, const QString& status) {
            const StepStatusModel* target = statusNamed(status);
            if (!target)
                return;
            // After the mouse event is done with the card: the move redraws its column.
            QMetaObject::invokeMethod(
                this, [this, order = m_draggable.value(card), target = *target] { move(order, target); },
                Qt::QueuedConnection);
        });
    m_drag->setTapped([this](int card) {
        if (card < 0 || card >= m_draggable.size() || !m_openOrder)
            return;
        QMetaObject::invokeMethod(
            this, [this, order = m_draggable.at(card)] { m_openOrder(order); }, Qt::QueuedConnection);
    });

    auto* layout = flushColumn(this);
    m_noStatuses = plainLabel(QString(), this, QStringLiteral("kanbanNoStatuses"));
    m_noStatuses->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_noStatuses);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(kColumnGap);
    m_rowLayout->addStretch(1);
    m_scroll->setWidget(m_row);
    layout->addWidget(m_scroll, 1);
    connect(m_ticker, &BoardTicker::ticked, this, &WaitingKanbanBoard::tickColumns);
    connect(m_scroll->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { tickColumns(m_ticker->now()); });

    // The cards are made anew in the language or the number format just chosen.
    const auto renewTexts = [this] {
        m_noStatuses->setText(m_tr.text(QStringLiteral("order_board.no_statuses")));
        m_drag->forget();
        m_draggable.clear();
        for (const auto& column : m_columns) {
            column->view->setTexts(m_tr);
            column->view->clearCards();
            redraw(*column);
        }
    };
    followLanguage(*this, tr, renewTexts);
    connect(&m_formats, &NumberFormatStore::changed, this, renewTexts);
    buildColumns(true);
}

WaitingKanbanBoard::~WaitingKanbanBoard() = default;

void WaitingKanbanBoard::buildColumns(bool loadAtOnce) {
    m_noStatuses->setVisible(m_inputs.statuses.isEmpty());
    m_scroll->setVisible(!m_inputs.statuses.isEmpty());
    for (const StepStatusModel& status : std::as_const(m_inputs.statuses))
        column(status.name);
    layoutColumns();
    if (!loadAtOnce)
        return;
    // All columns ask for their first page at once.
    for (const StepStatusModel& status : std::as_const(m_inputs.statuses))
        loadMore(status.name);
}

WaitingKanbanBoard::Column& WaitingKanbanBoard::column(const QString& statusName) {
    for (const auto& column : m_columns) {
        if (column->name == statusName)
            return *column;
    }
    auto made = std::make_unique<Column>();
    made->name = statusName;
    StepStatusModel status;
    status.name = statusName;
    if (const StepStatusModel* known = statusNamed(statusName))
        status = *known;
    made->view = new KanbanColumn(status, m_row);
    made->view->setTexts(m_tr);
    m_rowLayout->insertWidget(m_rowLayout->count() - 1, made->view);
    connect(made->view->moreButton(), &QPushButton::clicked, this, [this, statusName] { loadMore(statusName); });
    QScrollBar* bar = made->view->scroll()->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this, statusName, view = made->view] {
        view->tick(m_ticker->now());
        nearTheEnd(statusName);
    });
    // A page that leaves the column unfilled asks for the next one.
    connect(bar, &QScrollBar::rangeChanged, this, [this, statusName] { nearTheEnd(statusName); });
    m_columns.push_back(std::move(made));
    Column& added = *m_columns.back();
    redraw(added);
    return added;
}

const WaitingKanbanBoard::Column* WaitingKanbanBoard::findColumn(const QString& statusName) const {
    for (const auto& column : m_columns) {
        if (column->name == statusName)
            return column.get();
    }
    return nullptr;
}

const StepStatusModel* WaitingKanbanBoard::statusNamed(const QString& name) const {
    for (const StepStatusModel& status : m_inputs.statuses) {
        if (status.name == name)
            return &status;
    }
    return nullptr;
}

void WaitingKanbanBoard::nearTheEnd(const QString& statusName) {
    const Column* found = findColumn(statusName);
    if (!found || !isVisible() || found->orders.isEmpty())
        return;
    const QScrollBar* bar = found->view->scroll()->verticalScrollBar();
    if (bar->maximum() - bar->value() < kNearTheEnd)
        loadMore(statusName);
}

QCoro::Task<void> WaitingKanbanBoard::loadMore(QString statusName) {
    Column& target = column(statusName);
    if (target.loading || !target.morePages || m_inputs.branchId.isEmpty())
        co_return;
    target.loading = true;
    const quint64 request = ++target.request;
    const quint64 reset = m_reset;
    redraw(target);
    QPointer<WaitingKanbanBoard> self(this);
    std::optional<QList<Waiting>> page;
    try {
        WaitingListFilter filter{statusName, m_inputs.customerId, m_inputs.userId, m_inputs.deliveryCarId};
        QCoro::Task<QList<Waiting>> fetching =
            m_service.fetchWaitingList(m_inputs.branchId, target.nextPage, kPageSize, std::move(filter));
        page = co_await fetching;
    } catch (const std::exception&) {
        // Not reported: the column keeps what it has and stops paging.
    }
    if (!self || reset != m_reset)
        co_return;
    Column& now = column(statusName);
    if (now.request != request)
        co_return;
    if (now.renewing) {
        now.orders.clear();
        now.renewing = false;
    }
    if (page) {
        QSet<QString> known;
        for (const Waiting& order : std::as_const(now.orders))
            known.insert(order.id);
        for (const Waiting& order : std::as_const(*page)) {
            if (known.contains(order.id))
                continue;
            known.insert(order.id);
            now.orders << order;
        }
        ++now.nextPage;
        now.morePages = page->size() == kPageSize;
    } else {
        now.morePages = false;
    }
    now.loading = false;
    redraw(now);
}

QCoro::Task<void> WaitingKanbanBoard::reload(QString statusName) {
    Column& target = column(statusName);
    target.orders.clear();
    target.nextPage = 0;
    target.morePages = true;
    target.loading = false;
    target.renewing = false;
    // Whatever was still under way for this column no longer counts.
    ++target.request;
    QCoro::Task<void> loading = loadMore(statusName);
    co_await loading;
}

QCoro::Task<void> WaitingKanbanBoard::move(Waiting order, StepStatusModel target) {
    if (order.status == target.name || !m_onDrop)
        co_return;
    QPointer<WaitingKanbanBoard> self(this);
    const quint64 reset = m_reset;
    QCoro::Task<bool> handling = m_onDrop(order, target);
    const bool moved = co_await handling;
    if (!self || !moved || reset != m_reset)
        co_return;
    QCoro::Task<void> previous = reload(order.status);
    QCoro::Task<void> next = reload(target.name);
    co_await previous;
    if (!self)
        co_return;
    co_await next;
}

void WaitingKanbanBoard::renew() {
    for (const auto& column : m_columns) {
        column->nextPage = 0;
        column->morePages = true;
        column->loading = false;
        column->renewing = true;
        // An answer still under way was asked for before the change.
        ++column->request;
    }
    // All columns ask for their first page at once, as on the first show.
    for (const StepStatusModel& status : std::as_const(m_inputs.statuses))
        loadMore(status.name);
}

bool WaitingKanbanBoard::setInputs(KanbanBoardInputs inputs) {
    const auto ids = [](const QList<StepStatusModel>& statuses) {
        QStringList list;
        for (const StepStatusModel& status : statuses)
            list << status.id;
        return list;
    };
    const bool same = inputs.branchId == m_inputs.branchId && inputs.customerId == m_inputs.customerId &&
                      inputs.userId == m_inputs.userId && inputs.deliveryCarId == m_inputs.deliveryCarId &&
                      ids(inputs.statuses) == ids(m_inputs.statuses);
    m_inputs = std::move(inputs);
    if (same)
        return false;
    ++m_reset;
    m_drag->forget();
    m_draggable.clear();
    for (const auto& column : m_columns) {
        column->view->hide();
        column->view->deleteLater();
    }
    m_columns.clear();
    buildColumns(false);
    loadOneByOne(m_reset);
    return true;
}

QCoro::Task<void> WaitingKanbanBoard::loadOneByOne(quint64 reset) {
    QPointer<WaitingKanbanBoard> self(this);
    const QList<StepStatusModel> statuses = m_inputs.statuses;
    for (const StepStatusModel& status : statuses) {
        if (!self || reset != m_reset)
            co_return;
        QCoro::Task<void> loading = loadMore(status.name);
        co_await loading;
    }
}

void WaitingKanbanBoard::redraw(Column& target) {
    const QList<DraggableOrderCard*> made = target.view->show(target.orders, target.loading, target.renewing,
                                                              target.morePages, *m_ticker, m_tr, m_formats.formatter());
    for (DraggableOrderCard* card : made) {
        m_drag->watch(card, int(m_draggable.size()));
        m_draggable << card->order();
    }
    markNewest();
}

std::optional<QString> WaitingKanbanBoard::latestWaitingId() const {
    const Waiting* newest = nullptr;
    for (const auto& column : m_columns) {
        for (const Waiting& order : column->orders) {
            if (order.createdAt >= 1 && (!newest || order.createdAt > newest->createdAt))
                newest = &order;
        }
    }
    return newest ? std::optional<QString>(newest->id) : std::nullopt;
}

void WaitingKanbanBoard::markNewest() {
    const std::optional<QString> newest = latestWaitingId();
    for (const auto& column : m_columns) {
        for (DraggableOrderCard* card : column->view->cards())
            card->setNewest(newest && card->waitingId() == *newest);
    }
}

const QList<Waiting>* WaitingKanbanBoard::columnOrders(const QString& statusName) const {
    const Column* found = findColumn(statusName);
    return found ? &found->orders : nullptr;
}

bool WaitingKanbanBoard::hasMorePages(const QString& statusName) const {
    const Column* found = findColumn(statusName);
    return found && found->morePages;
}

bool WaitingKanbanBoard::isLoading(const QString& statusName) const {
    const Column* found = findColumn(statusName);
    return found && found->loading;
}

QString WaitingKanbanBoard::columnAt(const QPoint& globalPos) const {
    for (const auto& column : m_columns) {
        const KanbanColumn* view = column->view;
        if (view->isVisible() && view->rect().contains(view->mapFromGlobal(globalPos)))
            return column->name;
    }
    return {};
}

void WaitingKanbanBoard::tickColumns(qint64 now) {
    if (!isVisible())
        return;
    const QRect seen(QPoint(m_scroll->horizontalScrollBar()->value(), 0), m_scroll->viewport()->size());
    for (const auto& column : m_columns) {
        if (column->view->geometry().intersects(seen))
            column->view->tick(now);
    }
}

void WaitingKanbanBoard::layoutColumns() {
    const int width = this->width();
    const int columnWidth = width >= kNarrowWindow ? kWideColumn : qMax(1, width - 28);
    for (const auto& column : m_columns)
        column->view->setFixedWidth(columnWidth);
    m_scroll->setHorizontalScrollBarPolicy(width >= kScrollBarWindow ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

void WaitingKanbanBoard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutColumns();
}

void WaitingKanbanBoard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_ticker->start();
}

void WaitingKanbanBoard::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_ticker->stop();
}

}  // namespace kavsar::orders

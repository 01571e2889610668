#include "features/leads/board/lid_column_view.h"

#include "core/translation/tr.h"
#include "features/leads/page/lids_page_state.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/count_words.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/repolish.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace kavsar::leads {

namespace {

constexpr int kLoadMoreDistance = 160;
// Time for the window to lay out and paint the cards of one refresh before the next are made.
constexpr std::chrono::milliseconds kNextCardsAfter{2};

QLabel* columnLabel(QWidget* parent, const QString& name) {
    QLabel* label = plainLabel(QString(), parent, name);
    return label;
}

// A style sheet polishes the widget and everything in it again: set only when it changed.
void setColumnSheet(QWidget& widget, const QString& sheet) {
    if (widget.styleSheet() != sheet)
        widget.setStyleSheet(sheet);
}

// The status's colour is the server's, any colour: the column's dot, its count and its frame while
// a card is dragged over it are drawn in it.
QString columnStatusSheet(const QColor& color) {
    QColor tint = color;
    tint.setAlpha(24);
    return QStringLiteral(
               "QFrame[lidColumn=\"true\"][hovered=\"true\"] { background: rgba(%1,%2,%3,%4); border: 2px solid %5; } "
               "QLabel#lidColumnDot, QLabel#lidColumnCount { background: %5; }")
        .arg(tint.red())
        .arg(tint.green())
        .arg(tint.blue())
        .arg(tint.alpha())
        .arg(color.name());
}

}  // namespace

LidColumnView::LidColumnView(LidsPageState& state, LidStatus status, const LidCardActions& actions, const Tr& tr,
                             QWidget* parent)
    : QFrame(parent), m_state(state), m_status(std::move(status)), m_actions(actions), m_tr(tr) {
    setObjectName(QStringLiteral("lidColumn_") + m_status.id);
    setProperty("lidColumn", true);
    auto* layout = paddedColumn(this, 10, 8);

    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    m_dot = columnLabel(this, QStringLiteral("lidColumnDot"));
    m_dot->setFixedSize(10, 10);
    head->addWidget(m_dot);
    m_name = columnLabel(this, QStringLiteral("lidColumnName"));
    head->addWidget(m_name, 1);
    m_count = columnLabel(this, QStringLiteral("lidColumnCount"));
    head->addWidget(m_count);
    m_selectAll = new QToolButton(this);
    m_selectAll->setObjectName(QStringLiteral("lidColumnSelectAll"));
    m_selectAll->setAutoRaise(true);
    connect(m_selectAll, &QToolButton::clicked, this, [this] { m_state.toggleStatusLids(m_status.id); });
    head->addWidget(m_selectAll);
    layout->addLayout(head);

    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(4);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("lidColumnSearch"));
    m_search->addAction(AppStyle::icon(QStringLiteral("search"), QColor(0x98, 0xA2, 0xB3), 16),
                        QLineEdit::LeadingPosition);
    m_search->setText(m_state.statusBoxText(m_status.id));
    connect(m_search, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_state.onStatusSearchChanged(m_status, text); });
    connect(m_search, &QLineEdit::returnPressed, this, [this] { m_state.applyStatusSearch(m_status); });
    searchRow->addWidget(m_search, 1);
    m_reloading = busyBar(this, QStringLiteral("lidColumnReloading"));
    m_reloading->setFixedSize(18, 6);
    searchRow->addWidget(m_reloading);
    m_clear = new QToolButton(this);
    m_clear->setObjectName(QStringLiteral("lidColumnSearchClear"));
    m_clear->setAutoRaise(true);
    AppStyle::setIcon(*m_clear, QStringLiteral("close"), QColor(0x66, 0x70, 0x85), 16);
    connect(m_clear, &QToolButton::clicked, this, [this] {
        m_search->clear();
        m_state.clearStatusSearch(m_status);
    });
    searchRow->addWidget(m_clear);
    layout->addLayout(searchRow);

    m_emptyHint = new QWidget(this);
    m_emptyHint->setObjectName(QStringLiteral("lidColumnEmptyHint"));
    auto* hintLayout = new QVBoxLayout(m_emptyHint);
    hintLayout->addStretch(1);
    auto* hintIcon = new QLabel(m_emptyHint);
    hintIcon->setObjectName(QStringLiteral("lidColumnEmptyIcon"));
    hintIcon->setAlignment(Qt::AlignCenter);
    hintLayout->addWidget(hintIcon);
    QLabel* hintText = columnLabel(m_emptyHint, QStringLiteral("lidColumnEmptyText"));
    hintText->setAlignment(Qt::AlignCenter);
    hintLayout->addWidget(hintText);
    hintLayout->addStretch(1);
    layout->addWidget(m_emptyHint, 1);

    m_scroll = framelessScroll(this, QStringLiteral("lidColumnScroll"));
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list = new QWidget;
    m_list->setObjectName(QStringLiteral("lidColumnList"));
    m_listLayout = insetColumn(m_list, QMargins(0, 0, 4, 0), 8);
    m_loadMore = new QPushButton(m_list);
    m_loadMore->setObjectName(QStringLiteral("lidColumnLoadMore"));
    connect(m_loadMore, &QPushButton::clicked, this, [this] { m_state.loadMoreStatus(m_status); });
    m_listLayout->addWidget(m_loadMore);
    m_listLayout->addStretch(1);
    m_scroll->setWidget(m_list);
    layout->addWidget(m_scroll, 1);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScrolled(); });
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { onScrolled(); });
    refresh();
}

void LidColumnView::setHovered(bool hovered) {
    if (property("hovered").toBool() == hovered)
        return;
    setProperty("hovered", hovered);
    repolish(*this);
    refresh();
}

QList<LidKanbanCard*> LidColumnView::cards() const {
    return m_order;
}

LidCardData LidColumnView::cardData(const LidItem& lid) const {
    LidCardData data;
    data.lid = lid;
    data.title = m_state.itemTitle(lid);
    data.dateLine = lid.timestamp ? lid.timestamp->toString(m_state.dateFormat) : QStringLiteral("-");
    data.phone = LidsPageState::phoneOf(lid);
    data.email = LidsPageState::emailOf(lid);
    data.color = m_state.statusColor(lid.lidStatusId.value_or(QString()));
    data.selected = m_state.isSelected(lid.id);
    return data;
}

void LidColumnView::refresh() {
    const QColor color = m_state.statusColor(m_status.id);
    setColumnSheet(*this, columnStatusSheet(color));
    m_name->setText(m_name->fontMetrics().elidedText(m_status.name, Qt::ElideRight, 150));
    m_name->setToolTip(m_status.name);

    const QList<LidItem>* loaded = m_state.lidsByStatus.find(m_status.id);
    const QList<LidItem> lids = loaded ? *loaded : QList<LidItem>{};
    const int count = m_state.totalByStatus.value(m_status.id, static_cast<int>(lids.size()));
    m_count->setText(countWords(m_tr, count, QStringLiteral("leads.count_pill_forms")));
    const bool allSelected = !lids.isEmpty() && std::all_of(lids.cbegin(), lids.cend(), [this](const LidItem& lid) {
        return m_state.isSelected(lid.id);
    });
    m_selectAll->setVisible(!lids.isEmpty());
    const QString tick = allSelected ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank");
    if (m_selectAll->property("lidIcon").toString() != tick + color.name()) {
        m_selectAll->setProperty("lidIcon", tick + color.name());
        AppStyle::setIcon(*m_selectAll, tick, color, 20);
    }
    m_selectAll->setToolTip(m_tr.text(allSelected ? QStringLiteral("Shu statusdagi tanlovni bekor qilish")
                                                  : QStringLiteral("Shu statusdagi lidlarni belgilash")));
    m_search->setPlaceholderText(m_tr.text(QStringLiteral("Shu statusdan izlash")));
    if (m_search->text() != m_state.statusBoxText(m_status.id))
        m_search->setText(m_state.statusBoxText(m_status.id));
    const bool reloading = m_state.reloadingStatuses.contains(m_status.id);
    m_reloading->setVisible(reloading);
    m_clear->setVisible(!reloading && !m_search->text().trimmed().isEmpty());
    m_clear->setToolTip(m_tr.text(QStringLiteral("Tozalash")));

    m_emptyHint->setVisible(lids.isEmpty());
    m_scroll->setVisible(!lids.isEmpty());
    auto* hintIcon = m_emptyHint->findChild<QLabel*>(QStringLiteral("lidColumnEmptyIcon"));
    if (hintIcon && lids.isEmpty() && hintIcon->property("lidIcon").toString() != color.name()) {
        hintIcon->setProperty("lidIcon", color.name());
        AppStyle::setIcon(*hintIcon, QStringLiteral("open_with"), color, 28);
    }
    if (auto* text = m_emptyHint->findChild<QLabel*>(QStringLiteral("lidColumnEmptyText")))
        text->setText(m_tr.text(QStringLiteral("Lidni shu yerga tashlang")));

    // Only the first cards are built; scrolling near the end builds more, then asks for more.
    const qsizetype wanted = std::min<qsizetype>(lids.size(), std::max(m_built, kCardsAhead));
    const qsizetype shown = std::min<qsizetype>(wanted, m_order.size() + kCardsPerTurn);
    // The cards' tints, set on their list before they are made.
    QList<QColor> tints = lidFixedTints();
    tints.append(color);
    for (qsizetype index = 0; index < shown; ++index)
        tints.append(m_state.statusColor(lids[index].lidStatusId.value_or(QString())));
    setColumnSheet(*m_list, lidCardTintSheet(tints));
    QHash<QString, LidKanbanCard*> kept;
    QList<LidKanbanCard*> order;
    order.reserve(shown);
    for (qsizetype index = 0; index < shown; ++index) {
        LidCardData data = cardData(lids[index]);
        LidKanbanCard* card = m_cards.take(data.lid.id);
        if (card && !(card->data() == data)) {
            card->hide();
            card->deleteLater();
            card = nullptr;
        }
        if (!card) {
            card = new LidKanbanCard(std::move(data), m_actions, m_tr, m_list);
            connect(card, &LidKanbanCard::selectionToggled, this,
                    [this](const LidItem& lid, bool selected) { m_state.toggleLidSelection(lid, selected); });
        }
        kept.insert(card->data().lid.id, card);
        order.append(card);
    }
    for (LidKanbanCard* gone : std::as_const(m_cards)) {
        gone->hide();
        gone->deleteLater();
    }
    m_cards = std::move(kept);
    if (order != m_order) {
        for (LidKanbanCard* card : std::as_const(m_order))
            m_listLayout->removeWidget(card);
        for (qsizetype index = 0; index < order.size(); ++index)
            m_listLayout->insertWidget(static_cast<int>(index), order[index]);
        m_order = std::move(order);
        Q_EMIT cardsChanged();
    }

    if (shown < wanted && !m_makingCards) {
        m_makingCards = true;
        QTimer::singleShot(kNextCardsAfter, this, [this] {
            m_makingCards = false;
            refresh();
        });
    }

    const bool hasMore = m_state.hasMoreByStatus.value(m_status.id, false);
    const bool loadingMore = m_state.loadingMoreStatuses.contains(m_status.id);
    m_loadMore->setVisible(hasMore && shown == lids.size());
    m_loadMore->setEnabled(!loadingMore);
    m_loadMore->setText(
        m_tr.text(loadingMore ? QStringLiteral("Yuklanmoqda...") : QStringLiteral("Keyingi 20 ta lid")));
    const QString moreIcon = loadingMore ? QString() : color.name();
    if (m_loadMore->property("lidIcon").toString() != moreIcon || moreIcon.isEmpty()) {
        m_loadMore->setProperty("lidIcon", moreIcon);
        m_loadMore->setIcon(loadingMore ? QIcon() : AppStyle::icon(QStringLiteral("expand_more"), color, 18));
    }
    setColumnSheet(*m_loadMore, QStringLiteral("QPushButton { border: 1px solid %1; color: %1; border-radius: 10px; "
                                               "padding: 6px; background: white; }")
                                    .arg(color.name()));
}

void LidColumnView::onScrolled() {
    const QScrollBar* bar = m_scroll->verticalScrollBar();
    if (!m_scroll->isVisible() || bar->maximum() - bar->value() >= kLoadMoreDistance)
        return;
    const QList<LidItem>* loaded = m_state.lidsByStatus.find(m_status.id);
    const qsizetype count = loaded ? loaded->size() : 0;
    if (m_built < count) {
        m_built += kCardsAhead;
        QMetaObject::invokeMethod(
            this, [this] { refresh(); }, Qt::QueuedConnection);
        return;
    }
    m_state.loadMoreStatus(m_status);
}

}  // namespace kavsar::leads

#include "features/leads/toolbar/lids_compact_toolbar.h"

#include "core/translation/tr.h"
#include "features/leads/page/lids_page_state.h"
#include "kit/style/app_style.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/icon_glyph.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"
#include "shell/notifications/widgets/modal_sheet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::leads {

namespace {

constexpr int kSheetWidth = 560;
const QColor kIconGrey(0x34, 0x40, 0x54);

template <typename Record>
std::optional<QString> nameIn(const QList<Record>& records, const std::optional<QString>& id) {
    if (!id)
        return std::nullopt;
    for (const Record& record : records) {
        if (record.id == *id)
            return record.name;
    }
    return std::nullopt;
}

QString dayRange(const std::optional<QDateTime>& start, const std::optional<QDateTime>& end) {
    return start->toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ") +
           end->toString(QStringLiteral("dd.MM.yyyy"));
}

QToolButton* compactIconButton(QWidget* parent, const QString& name, const QString& icon, const QString& tip,
                               const Tr& tr) {
    return iconToolButton(parent, name, icon, kIconGrey, 22, tr, tip);
}

// A sheet's content: a title row with a close button over `body`.
QWidget* sheetFrame(const QString& name, const QString& title, const Tr& tr, QVBoxLayout*& body,
                    QToolButton*& close) {
    auto* frame = new QFrame;
    frame->setObjectName(name);
    frame->setProperty("lidSheet", true);
    auto* layout = new QVBoxLayout(frame);
    // The bottom edge keeps its distance from whatever covers the window's foot.
    layout->setContentsMargins(18, 16, 18, 18);
    layout->setSpacing(12);
    auto* head = new QHBoxLayout;
    QLabel* heading = translatedLabel(tr, title, frame, QStringLiteral("lidSheetTitle"));
    head->addWidget(heading, 1);
    close = compactIconButton(frame, QStringLiteral("lidSheetClose"), QStringLiteral("close"), QStringLiteral("Yopish"), tr);
    head->addWidget(close);
    layout->addLayout(head);
    body = new QVBoxLayout;
    body->setSpacing(12);
    layout->addLayout(body);
    return frame;
}

ModalSheet* openSheet(QWidget* context, QWidget* content) {
    ModalSheet* sheet = ModalSheet::open(context, content);
    if (sheet)
        sheet->setMaximumContentWidth(kSheetWidth);
    return sheet;
}

}  // namespace

std::optional<QString> lidStatusName(const LidsPageState& state, const std::optional<QString>& id) {
    return nameIn(state.statuses, id);
}

std::optional<QString> lidSourceName(const LidsPageState& state, const std::optional<QString>& id) {
    return nameIn(state.sources, id);
}

std::optional<QString> lidMetaFormName(const LidsPageState& state, const std::optional<QString>& id) {
    return nameIn(state.metaFilterOptions.forms, id);
}

std::optional<QString> lidMetaAdName(const LidsPageState& state, const std::optional<QString>& id) {
    return nameIn(state.metaFilterOptions.ads, id);
}

QList<LidFilterChip> activeLidFilters(const LidsPageState& state, const Tr& tr) {
    QList<LidFilterChip> chips;
    const auto add = [&](const std::optional<QString>& id, const std::optional<QString>& name, const QString& icon,
                         const QString& fallback) {
        if (id)
            chips.append({icon, name.value_or(tr.text(fallback))});
    };
    add(state.sourceFilterId, lidSourceName(state, state.sourceFilterId), QStringLiteral("campaign"),
        QStringLiteral("Manba"));
    add(state.metaFormFilterId, lidMetaFormName(state, state.metaFormFilterId), QStringLiteral("dynamic_form"),
        QStringLiteral("Lead forma"));
    add(state.metaAdFilterId, lidMetaAdName(state, state.metaAdFilterId), QStringLiteral("ads_click"),
        QStringLiteral("Reklama"));
    add(state.statusFilterId, lidStatusName(state, state.statusFilterId), QStringLiteral("flag"),
        QStringLiteral("leads.status"));
    if (state.startDate && state.endDate)
        chips.append({QStringLiteral("date_range"), lidDateLabel(state, tr)});
    if (const std::optional<QString> search = state.globalSearch())
        chips.append({QStringLiteral("search"), *search});
    return chips;
}

LidActionTile::LidActionTile(const QString& icon, const QString& title, const QString& subtitle, const QColor& accent,
                             const Tr& tr, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("lidActionTile"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    auto* layout = insetRow(this, 12, 10, 12);
    QLabel* glyph = iconGlyph(this, icon, accent, 22);
    layout->addWidget(glyph);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* heading = translatedLabel(tr, title, this, QStringLiteral("lidActionTileTitle"));
    texts->addWidget(heading);
    QLabel* sub = translatedLabel(tr, subtitle, this, QStringLiteral("lidActionTileSubtitle"), LabelWrap::Words);
    texts->addWidget(sub);
    layout->addLayout(texts, 1);
    QLabel* chevron = iconGlyph(this, QStringLiteral("chevron_right"), QColor(0x98, 0xA2, 0xB3), 20);
    layout->addWidget(chevron);
}

void LidActionTile::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void LidActionTile::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        Q_EMIT clicked();
        return;
    }
    QFrame::keyPressEvent(event);
}

LidFilterSheet::LidFilterSheet(const LidsPageState& state, const Tr& tr, QWidget* parent)
    : QWidget(parent), m_state(state), m_tr(tr), m_values(LidFilterValues::of(state)) {
    setObjectName(QStringLiteral("lidsFilterSheet"));
    auto* outer = flushColumn(this);
    QScrollArea* scroll = framelessScroll(this);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QVBoxLayout* body = nullptr;
    QToolButton* close = nullptr;
    QWidget* frame = sheetFrame(QStringLiteral("lidsFilterSheetFrame"), QStringLiteral("Lidlarni filterlash"), tr, body, close);
    m_frame = frame;
    connect(close, &QToolButton::clicked, this, &LidFilterSheet::closeRequested);
    scroll->setWidget(frame);
    outer->addWidget(scroll);

    m_boxes.source = addLidFilterBox(*body, frame, QStringLiteral("lidsSheetSourceFilter"), QStringLiteral("Manba"), tr);
    m_boxes.form = addLidFilterBox(*body, frame, QStringLiteral("lidsSheetFormFilter"), QStringLiteral("Lead forma"), tr);
    m_boxes.ad = addLidFilterBox(*body, frame, QStringLiteral("lidsSheetAdFilter"), QStringLiteral("Reklama / Ad"), tr);
    m_boxes.status =
        addLidFilterBox(*body, frame, QStringLiteral("lidsSheetStatusFilter"), QStringLiteral("leads.status"), tr);
    onLidFilterChosen(m_boxes, this, [this](std::optional<QString> LidFilterValues::*field, std::optional<QString> id) {
        m_values.*field = std::move(id);
    });
    m_dates = new QPushButton(frame);
    m_dates->setObjectName(QStringLiteral("lidsSheetDateRange"));
    m_dates->setIcon(AppStyle::icon(QStringLiteral("calendar_today"), kIconGrey, 18));
    connect(m_dates, &QPushButton::clicked, this, [this] { pickDates(); });
    body->addWidget(m_dates);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    QPushButton* clear = translatedButton(tr, QStringLiteral("Tozalash"), frame, QStringLiteral("lidsSheetClear"));
    connect(clear, &QPushButton::clicked, this, [this] {
        m_values = {};
        refresh();
    });
    buttons->addWidget(clear, 1);
    QPushButton* apply =
        roleButton(frame, QStringLiteral("lidsSheetApply"), tr, QStringLiteral("Qo‘llash"), ButtonRole::primary);
    connect(apply, &QPushButton::clicked, this, [this] { Q_EMIT applied(m_values); });
    buttons->addWidget(apply, 1);
    body->addLayout(buttons);

    connect(&tr, &Tr::languageChanged, this, [this] { refresh(); });
    refresh();
}

QSize LidFilterSheet::sizeHint() const {
    // All of it where the window has the room; the sheet scrolls only in a shorter one.
    return m_frame->sizeHint();
}

void LidFilterSheet::refresh() {
    fillLidFilterBoxes(m_boxes, m_state, m_values, GoneLidFilter::All);
    m_dates->setText(m_values.start && m_values.end ? dayRange(m_values.start, m_values.end)
                                                    : m_tr.text(QStringLiteral("Sana tanlanmagan")));
}

QCoro::Task<void> LidFilterSheet::pickDates() {
    QPointer<LidFilterSheet> self(this);
    QCoro::Task<std::optional<std::pair<QDateTime, QDateTime>>> picking =
        pickLidDateRange(this, m_values.start, m_values.end);
    const std::optional<std::pair<QDateTime, QDateTime>> range = co_await picking;
    if (!self || !range)
        co_return;
    m_values.start = range->first;
    m_values.end = range->second;
    refresh();
}

LidsCompactToolbar::LidsCompactToolbar(LidsPageState& state, const LidToolbarActions& actions, const Tr& tr,
                                       QWidget* parent)
    : QWidget(parent), m_state(state), m_actions(actions), m_tr(tr) {
    setObjectName(QStringLiteral("lidsCompactToolbar"));
    m_layout = flushColumn(this, 8);

    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    m_filters = new QPushButton(this);
    m_filters->setObjectName(QStringLiteral("lidsMobileFilters"));
    m_filters->setIcon(AppStyle::icon(QStringLiteral("filter_list"), kIconGrey, 18));
    m_filters->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_filters, &QPushButton::clicked, this, [this] { showMobileFilters(); });
    row->addWidget(m_filters, 1);
    if (m_actions.create) {
        QToolButton* create = compactIconButton(this, QStringLiteral("lidsMobileCreate"), QStringLiteral("add"),
                                                QStringLiteral("Yangi lid"), tr);
        connect(create, &QToolButton::clicked, this, [this] { m_actions.create(); });
        row->addWidget(create);
    }
    m_sync = compactIconButton(this, QStringLiteral("lidsMobileMetaSync"), QStringLiteral("sync"),
                               QStringLiteral("Meta lidlarni sync"), tr);
    connect(m_sync, &QToolButton::clicked, this, [this] { m_state.syncExistingMetaLeads(); });
    row->addWidget(m_sync);
    QToolButton* settings = compactIconButton(this, QStringLiteral("lidsMobileSettings"), QStringLiteral("settings"),
                                              QStringLiteral("leads.settings"), tr);
    connect(settings, &QToolButton::clicked, this, [this] { showMobileManageMenu(); });
    row->addWidget(settings);
    m_layout->addLayout(row);

    auto* searchRow = new QHBoxLayout;
    searchRow->setSpacing(4);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("lidsMobileSearch"));
    m_search->addAction(AppStyle::icon(QStringLiteral("search"), QColor(0x98, 0xA2, 0xB3), 16), QLineEdit::LeadingPosition);
    bindPlaceholder(*m_search, tr, QStringLiteral("Umumiy izlash"));
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) { m_state.onGlobalSearchChanged(text); });
    connect(m_search, &QLineEdit::returnPressed, this, [this] { m_state.applyGlobalSearch(); });
    searchRow->addWidget(m_search, 1);
    m_searchClear = compactIconButton(this, QStringLiteral("lidsMobileSearchClear"), QStringLiteral("close"),
                                      QStringLiteral("Tozalash"), tr);
    connect(m_searchClear, &QToolButton::clicked, this, [this] {
        m_search->clear();
        m_state.clearGlobalSearch();
    });
    searchRow->addWidget(m_searchClear);
    m_layout->addLayout(searchRow);

    m_pillScroll = framelessScroll(this);
    m_pillScroll->setObjectName(QStringLiteral("lidsFilterPills"));
    m_pillScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pillScroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_pillRow = new QWidget(m_pillScroll);
    m_pillLayout = flushRow(m_pillRow, 6);
    m_pillLayout->addStretch(1);
    m_pillScroll->setWidget(m_pillRow);
    m_layout->addWidget(m_pillScroll);
}

void LidsCompactToolbar::placeBulkBar(QWidget* bar) {
    m_layout->insertWidget(m_layout->indexOf(m_pillScroll), bar);
}

void LidsCompactToolbar::refresh() {
    const QList<LidFilterChip> chips = activeLidFilters(m_state, m_tr);
    const qsizetype active = chips.size();
    m_filters->setText(active == 0 ? m_tr.text(QStringLiteral("leads.filter"))
                                   : m_tr.text(QStringLiteral("leads.filter")) + QStringLiteral(" (") +
                                         QString::number(active) + QStringLiteral(")"));
    if (m_search->text() != m_state.globalSearchText)
        m_search->setText(m_state.globalSearchText);
    m_searchClear->setVisible(!m_state.globalSearchText.trimmed().isEmpty());
    m_sync->setEnabled(!m_state.metaSyncing);
    m_sync->setToolTip(
        m_tr.text(m_state.metaSyncing ? QStringLiteral("Meta sync...") : QStringLiteral("Meta lidlarni sync")));
    refreshPills(chips);
}

void LidsCompactToolbar::refreshPills(const QList<LidFilterChip>& chips) {
    m_pillScroll->setVisible(!chips.isEmpty());
    if (chips == m_shownPills)
        return;
    m_shownPills = chips;
    while (m_pillLayout->count() > 1) {
        QLayoutItem* item = m_pillLayout->takeAt(0);
        delete item->widget();
        delete item;
    }
    int height = 0;
    for (qsizetype index = 0; index < chips.size(); ++index) {
        auto* pill = new QFrame(m_pillRow);
        pill->setObjectName(QStringLiteral("lidsFilterPill"));
        auto* layout = insetRow(pill, QMargins(10, 4, 12, 4), 4);
        QLabel* glyph = iconGlyph(pill, chips[index].icon, QColor(0x17, 0x5C, 0xD3), 14);
        layout->addWidget(glyph);
        auto* text = new QLabel(pill);
        text->setObjectName(QStringLiteral("lidsFilterPillText"));
        text->setTextFormat(Qt::PlainText);
        text->setText(chips[index].label);
        layout->addWidget(text);
        m_pillLayout->insertWidget(static_cast<int>(index), pill);
        height = std::max(height, pill->sizeHint().height());
    }
    m_pillScroll->setFixedHeight(height + m_pillScroll->horizontalScrollBar()->sizeHint().height());
}

ModalSheet* LidsCompactToolbar::showMobileFilters() {
    auto* content = new LidFilterSheet(m_state, m_tr);
    ModalSheet* sheet = openSheet(this, content);
    if (!sheet)
        return nullptr;
    connect(content, &LidFilterSheet::closeRequested, sheet, &ModalSheet::dismiss);
    // The sheet covers the window, not the page: it reads the page's lists, so it goes with it.
    connect(this, &QObject::destroyed, sheet, &ModalSheet::dismiss);
    QPointer<LidsCompactToolbar> self(this);
    connect(content, &LidFilterSheet::applied, sheet, [self, sheet](const LidFilterValues& values) {
        sheet->dismiss();
        if (!self)
            return;
        values.applyTo(self->m_state);
        self->m_state.notifyChanged();
        self->m_state.load();
    });
    return sheet;
}

ModalSheet* LidsCompactToolbar::showMobileManageMenu() {
    QVBoxLayout* body = nullptr;
    QToolButton* close = nullptr;
    QWidget* content = sheetFrame(QStringLiteral("lidsManageSheet"), QStringLiteral("Lid sozlamalari"), m_tr, body, close);
    struct Tile {
        QString name;
        QString icon;
        QString title;
        QString subtitle;
        QColor accent;
        const std::function<void()>* open;
    };
    const QList<Tile> tiles{
        {QStringLiteral("lidsManageStatuses"), QStringLiteral("flag"), QStringLiteral("Statuslar"),
         QStringLiteral("Status qo‘shish, rang berish va tahrirlash"), QColor(0x25, 0x63, 0xEB),
         &m_actions.showStatusManager},
        {QStringLiteral("lidsManageSources"), QStringLiteral("campaign"), QStringLiteral("Manbalar"),
         QStringLiteral("Instagram, Facebook va boshqa lid manbalari"), QColor(0x7C, 0x3A, 0xED),
         &m_actions.showSourceManager},
        {QStringLiteral("lidsManageFields"), QStringLiteral("notes"), QStringLiteral("Maydonlar"),
         QStringLiteral("Lid uchun qo‘shimcha field va tanlovlar"), QColor(0x05, 0x96, 0x69),
         &m_actions.showFieldManager},
        {QStringLiteral("lidsManageReasons"), QStringLiteral("block"), QStringLiteral("Rad etish sabablari"),
         QStringLiteral("Rejection statusida tanlanadigan sabablar"), QColor(0xDC, 0x26, 0x26),
         &m_actions.showRejectionReasonManager},
    };
    QList<std::pair<LidActionTile*, const std::function<void()>*>> made;
    for (const Tile& tile : tiles) {
        if (!*tile.open)
            continue;
        auto* widget = new LidActionTile(tile.icon, tile.title, tile.subtitle, tile.accent, m_tr, content);
        widget->setObjectName(tile.name);
        body->addWidget(widget);
        made.append({widget, tile.open});
    }
    ModalSheet* sheet = openSheet(this, content);
    if (!sheet)
        return nullptr;
    connect(close, &QToolButton::clicked, sheet, &ModalSheet::dismiss);
    connect(this, &QObject::destroyed, sheet, &ModalSheet::dismiss);
    QPointer<LidsCompactToolbar> self(this);
    for (const auto& [widget, open] : made) {
        connect(widget, &LidActionTile::clicked, sheet, [self, sheet, open] {
            sheet->dismiss();
            if (self && self->m_state.isShown())
                (*open)();
        });
    }
    return sheet;
}

}  // namespace kavsar::leads

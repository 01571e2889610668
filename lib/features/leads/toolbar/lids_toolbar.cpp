#include "features/leads/toolbar/lids_toolbar.h"

#include "core/translation/tr.h"
#include "features/leads/page/lids_page_state.h"
#include "features/leads/toolbar/lids_compact_toolbar.h"
#include "kit/style/app_style.h"
#include "kit/widgets/date_range_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/icon_tool_button.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::leads {

namespace {

// Fills a drop-down with "Barchasi" and the given (id, text) items, showing `chosen` when one
// of them has it; the user's choice is not taken for a change here.
void fillLidFilter(QComboBox& box, const QString& all, const QList<std::pair<QString, QString>>& items,
                   const std::optional<QString>& chosen, GoneLidFilter gone) {
    const QSignalBlocker quiet(box);
    box.clear();
    box.addItem(all, QString());
    for (const auto& [id, text] : items)
        box.addItem(text, id);
    if (!chosen || chosen->isEmpty()) {
        box.setCurrentIndex(0);
        return;
    }
    const int index = box.findData(*chosen);
    box.setCurrentIndex(index < 0 && gone == GoneLidFilter::All ? 0 : index);
}

QPushButton* lidToolbarButton(QWidget* parent, const QString& name, const QString& icon, const QString& role = {}) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    if (!icon.isEmpty())
        button->setIcon(AppStyle::icon(icon, role.isEmpty() ? QColor(0x34, 0x40, 0x54) : QColor(Qt::white), 18));
    if (!role.isEmpty())
        button->setProperty("role", role);
    return button;
}

}  // namespace

LidFilterValues LidFilterValues::of(const LidsPageState& state) {
    return {state.sourceFilterId, state.metaFormFilterId, state.metaAdFilterId,
            state.statusFilterId, state.startDate,        state.endDate};
}

void LidFilterValues::applyTo(LidsPageState& state) const {
    state.sourceFilterId = sourceId;
    state.metaFormFilterId = metaFormId;
    state.metaAdFilterId = metaAdId;
    state.statusFilterId = statusId;
    state.startDate = start;
    state.endDate = end;
}

QComboBox* addLidFilterBox(QBoxLayout& into, QWidget* parent, const QString& name, const QString& label, const Tr& tr) {
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    QLabel* caption = translatedLabel(tr, label, parent, QString());
    caption->setProperty("lidText", "filterCaption");
    column->addWidget(caption);
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    column->addWidget(box);
    into.addLayout(column);
    return box;
}

void fillLidFilterBoxes(const LidFilterBoxes& boxes, const LidsPageState& state, const LidFilterValues& chosen,
                        GoneLidFilter gone) {
    const QString all = state.text(QStringLiteral("Barchasi"));
    QList<std::pair<QString, QString>> sources;
    for (const LidSource& source : state.sources)
        sources.append({source.id, source.name});
    fillLidFilter(*boxes.source, all, sources, chosen.sourceId, gone);
    QList<std::pair<QString, QString>> forms;
    for (const MetaLidFilterOption& form : state.metaFilterOptions.forms)
        forms.append({form.id, metaOptionLabel(form)});
    fillLidFilter(*boxes.form, all, forms, chosen.metaFormId, gone);
    QList<std::pair<QString, QString>> ads;
    for (const MetaLidFilterOption& ad : state.metaFilterOptions.ads)
        ads.append({ad.id, metaOptionLabel(ad)});
    fillLidFilter(*boxes.ad, all, ads, chosen.metaAdId, gone);
    QList<std::pair<QString, QString>> statuses;
    for (const LidStatus& status : state.availableStatuses())
        statuses.append({status.id, status.name});
    fillLidFilter(*boxes.status, all, statuses, chosen.statusId, gone);
}

std::optional<QString> chosenLidFilter(const QComboBox& box) {
    const QString id = box.currentData().toString();
    if (id.isEmpty())
        return std::nullopt;
    return id;
}

void onLidFilterChosen(
    const LidFilterBoxes& boxes, QObject* context,
    const std::function<void(std::optional<QString> LidFilterValues::*, std::optional<QString>)>& chosen) {
    const auto follow = [&](QComboBox* box, std::optional<QString> LidFilterValues::*field) {
        QObject::connect(box, &QComboBox::activated, context,
                         [box, field, chosen] { chosen(field, chosenLidFilter(*box)); });
    };
    follow(boxes.source, &LidFilterValues::sourceId);
    follow(boxes.form, &LidFilterValues::metaFormId);
    follow(boxes.ad, &LidFilterValues::metaAdId);
    follow(boxes.status, &LidFilterValues::statusId);
}

QString metaOptionLabel(const MetaLidFilterOption& option) {
    const QString name = option.name.trimmed();
    if (!name.isEmpty() && name != option.id)
        return QStringLiteral("%1 (%2)").arg(name, QString::number(option.count));
    return QStringLiteral("ID: ") + option.id;
}

QString lidDateLabel(const LidsPageState& state, const Tr& tr) {
    if (!state.startDate || !state.endDate)
        return tr.text(QStringLiteral("Sana tanlash"));
    return state.startDate->toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ") +
           state.endDate->toString(QStringLiteral("dd.MM.yyyy"));
}

LidsToolbar::LidsToolbar(LidsPageState& state, LidToolbarActions actions, const Tr& tr, QWidget* parent)
    : QWidget(parent), m_state(state), m_actions(std::move(actions)), m_tr(tr) {
    setObjectName(QStringLiteral("lidsToolbar"));
    auto* layout = flushColumn(this, 0);
    // The desktop rows ask for more width than the switch point; they must not keep the page
    // from narrowing to where the compact row takes over.
    m_desktop = new QWidget(this);
    m_desktop->setObjectName(QStringLiteral("lidsDesktopToolbar"));
    m_desktop->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_desktopLayout = flushColumn(m_desktop, 10);
    buildDesktop(*m_desktopLayout);
    layout->addWidget(m_desktop);
    m_compact = new LidsCompactToolbar(m_state, m_actions, tr, this);
    m_compact->hide();
    layout->addWidget(m_compact);
    buildBulkBar();
    m_desktopLayout->addWidget(m_bulk);

    connect(&tr, &Tr::languageChanged, this, [this] { refresh(); });
    refresh();
}

void LidsToolbar::buildDesktop(QVBoxLayout& layout) {
    QWidget* const host = m_desktop;
    auto* filters = new QHBoxLayout;
    filters->setSpacing(10);
    layout.addLayout(filters);
    // At their own widths where the row has room; narrower, down to a readable width, in a
    // window just wide enough for this layout.
    const auto placeFilter = [&](const QString& name, const QString& label, int width) {
        QComboBox* box = addLidFilterBox(*filters, host, name, label, m_tr);
        box->setMinimumWidth(150);
        box->setMaximumWidth(width);
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        filters->setStretch(filters->count() - 1, 1);
        return box;
    };
    m_filters.source = placeFilter(QStringLiteral("lidsSourceFilter"), QStringLiteral("Manba"), 260);
    m_filters.form = placeFilter(QStringLiteral("lidsFormFilter"), QStringLiteral("Lead forma"), 260);
    m_filters.ad = placeFilter(QStringLiteral("lidsAdFilter"), QStringLiteral("Reklama / Ad"), 280);
    m_filters.status = placeFilter(QStringLiteral("lidsStatusFilter"), QStringLiteral("leads.status"), 260);
    onLidFilterChosen(m_filters, this,
                      [this](std::optional<QString> LidFilterValues::*field, std::optional<QString> id) {
                          LidFilterValues values = LidFilterValues::of(m_state);
                          values.*field = std::move(id);
                          values.applyTo(m_state);
                          m_state.load();
                      });
    filters->addStretch(0);

    auto* actionsRow = new QHBoxLayout;
    actionsRow->setSpacing(10);
    layout.addLayout(actionsRow);
    m_search = new QLineEdit(host);
    m_search->setObjectName(QStringLiteral("lidsGlobalSearch"));
    m_search->setMinimumWidth(200);
    m_search->setMaximumWidth(310);
    m_search->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_search->addAction(AppStyle::icon(QStringLiteral("search"), QColor(0x98, 0xA2, 0xB3), 16),
                        QLineEdit::LeadingPosition);
    bindPlaceholder(*m_search, m_tr, QStringLiteral("Ism, telefon, izoh..."));
    bindToolTip(*m_search, m_tr, QStringLiteral("Umumiy izlash"));
    connect(m_search, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_state.onGlobalSearchChanged(text); });
    connect(m_search, &QLineEdit::returnPressed, this, [this] { m_state.applyGlobalSearch(); });
    actionsRow->addWidget(m_search, 1);
    m_searchClear = iconToolButton(host, QStringLiteral("lidsGlobalSearchClear"), QStringLiteral("close"),
                                   QColor(0x66, 0x70, 0x85), 16, m_tr, QStringLiteral("Tozalash"));
    connect(m_searchClear, &QToolButton::clicked, this, [this] {
        m_search->clear();
        m_state.clearGlobalSearch();
    });
    actionsRow->addWidget(m_searchClear);
    m_dates = lidToolbarButton(host, QStringLiteral("lidsDateRange"), QStringLiteral("calendar_today"));
    connect(m_dates, &QPushButton::clicked, this, [this] { pickDates(); });
    actionsRow->addWidget(m_dates);
    QPushButton* clearAll = lidToolbarButton(host, QStringLiteral("lidsClearFilters"), QStringLiteral("close"));
    bindText(*clearAll, m_tr, QStringLiteral("Tozalash"));
    connect(clearAll, &QPushButton::clicked, this, [this] {
        m_search->clear();
        m_state.resetFilters();
    });
    actionsRow->addWidget(clearAll);
    QPushButton* find =
        lidToolbarButton(host, QStringLiteral("lidsSearchButton"), QStringLiteral("search"), QStringLiteral("primary"));
    bindText(*find, m_tr, QStringLiteral("Qidirish"));
    connect(find, &QPushButton::clicked, this, [this] { m_state.applyGlobalSearch(); });
    actionsRow->addWidget(find);
    actionsRow->addStretch(0);
    actionsRow = new QHBoxLayout;
    actionsRow->setSpacing(10);
    layout.addLayout(actionsRow);
    m_actionsRow = actionsRow;
    m_sync = lidToolbarButton(host, QStringLiteral("lidsMetaSync"), QStringLiteral("sync"));
    connect(m_sync, &QPushButton::clicked, this, [this] { m_state.syncExistingMetaLeads(); });
    actionsRow->addWidget(m_sync);
    // The managers' buttons move onto a line of their own where the window is too narrow for
    // them beside the others.
    m_managers = new QWidget(host);
    m_managers->setObjectName(QStringLiteral("lidsManagerButtons"));
    auto* managers = flushRow(m_managers, 10);
    const auto addAction = [&](QHBoxLayout* row, const QString& name, const QString& icon, const QString& key,
                               std::function<void()> run, const QString& role = {}) {
        if (!run)
            return static_cast<QPushButton*>(nullptr);
        QPushButton* button = lidToolbarButton(host, name, icon, role);
        bindText(*button, m_tr, key);
        connect(button, &QPushButton::clicked, this, [run = std::move(run)] { run(); });
        row->addWidget(button);
        return button;
    };
    m_create = addAction(actionsRow, QStringLiteral("lidsCreate"), QStringLiteral("add"), QStringLiteral("Yangi lid"),
                         m_actions.create, QStringLiteral("primary"));
    addAction(managers, QStringLiteral("lidsStatusManager"), QStringLiteral("flag"), QStringLiteral("Statuslar"),
              m_actions.showStatusManager);
    addAction(managers, QStringLiteral("lidsSourceManager"), QStringLiteral("settings"), QStringLiteral("Manbalar"),
              m_actions.showSourceManager);
    addAction(managers, QStringLiteral("lidsFieldManager"), QStringLiteral("notes"), QStringLiteral("Maydonlar"),
              m_actions.showFieldManager);
    addAction(managers, QStringLiteral("lidsReasonManager"), QStringLiteral("block"),
              QStringLiteral("Rad etish sabablari"), m_actions.showRejectionReasonManager);
    actionsRow->addWidget(m_managers);
    actionsRow->addStretch(1);
    m_managersRow = new QHBoxLayout;
    m_managersRow->addStretch(1);
    layout.addLayout(m_managersRow);
}

void LidsToolbar::placeManagers(int width) {
    const int beside = m_sync->sizeHint().width() + (m_create ? m_create->sizeHint().width() : 0) +
                       m_managers->sizeHint().width() + 3 * m_actionsRow->spacing();
    const bool ownLine = width < beside;
    if (ownLine == (m_managersRow->indexOf(m_managers) >= 0))
        return;
    if (ownLine) {
        m_actionsRow->removeWidget(m_managers);
        m_managersRow->insertWidget(0, m_managers);
    } else {
        m_managersRow->removeWidget(m_managers);
        m_actionsRow->insertWidget(m_actionsRow->count() - 1, m_managers);
    }
}

void LidsToolbar::buildBulkBar() {
    // One bar serves both layouts: it moves to the one shown.
    m_bulk = new QWidget(m_desktop);
    m_bulk->setObjectName(QStringLiteral("lidsBulkBar"));
    auto* bulkLayout = flushRow(m_bulk, 10);
    QLabel* bulkLabel = translatedLabel(m_tr, QStringLiteral("Tanlangan lidlar:"), m_bulk, QString());
    bulkLayout->addWidget(bulkLabel);
    m_bulkCount = new QLabel(m_bulk);
    m_bulkCount->setObjectName(QStringLiteral("lidsBulkCount"));
    m_bulkCount->setTextFormat(Qt::PlainText);
    bulkLayout->addWidget(m_bulkCount);
    m_bulkDelete =
        lidToolbarButton(m_bulk, QStringLiteral("lidsBulkDelete"), QStringLiteral("delete"), QStringLiteral("danger"));
    bindText(*m_bulkDelete, m_tr, QStringLiteral("Tanlanganlarni o‘chirish"));
    connect(m_bulkDelete, &QPushButton::clicked, this, [this] { m_state.deleteSelected(); });
    bulkLayout->addWidget(m_bulkDelete);
    bulkLayout->addStretch(1);
}

void LidsToolbar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    setCompact(event->size().width() < kDesktopWidth);
    placeManagers(event->size().width());
}

void LidsToolbar::setCompact(bool compact) {
    if (compact == m_isCompact)
        return;
    m_isCompact = compact;
    if (compact)
        m_compact->placeBulkBar(m_bulk);
    else
        m_desktopLayout->addWidget(m_bulk);
    m_desktop->setVisible(!compact);
    m_compact->setVisible(compact);
    refresh();
}

void LidsToolbar::refresh() {
    if (m_isCompact) {
        m_compact->refresh();
    } else {
        fillLidFilterBoxes(m_filters, m_state, LidFilterValues::of(m_state), GoneLidFilter::NoValue);
        if (m_search->text() != m_state.globalSearchText)
            m_search->setText(m_state.globalSearchText);
        m_searchClear->setVisible(!m_state.globalSearchText.trimmed().isEmpty());
        m_dates->setText(lidDateLabel(m_state, m_tr));
        m_sync->setEnabled(!m_state.metaSyncing);
        m_sync->setText(
            m_tr.text(m_state.metaSyncing ? QStringLiteral("Meta sync...") : QStringLiteral("Meta lidlarni sync")));
    }
    const qsizetype selected = m_state.selectedLidIds.size();
    m_bulk->setVisible(selected > 0);
    m_bulkCount->setText(QString::number(selected) + m_tr.text(QStringLiteral("leads.count_suffix")));
    m_bulkDelete->setEnabled(!m_state.bulkDeleting);
}

QCoro::Task<std::optional<std::pair<QDateTime, QDateTime>>> pickLidDateRange(QWidget* context,
                                                                             std::optional<QDateTime> start,
                                                                             std::optional<QDateTime> end) {
    const QDate today = QDate::currentDate();
    const QDate earliest(today.year() - 5, 1, 1);
    const QDate latest(today.year() + 1, 1, 1);
    std::pair<QDate, QDate> initial{today, today};
    if (start && end)
        initial = {start->date(), end->date()};
    QCoro::Task<std::optional<std::pair<QDate, QDate>>> picking = pickDateRange(context, earliest, latest, initial);
    const std::optional<std::pair<QDate, QDate>> range = co_await picking;
    if (!range)
        co_return std::nullopt;
    const std::pair<QDateTime, QDateTime> days(QDateTime(range->first, QTime(0, 0)),
                                               QDateTime(range->second, QTime(23, 59, 59)));
    co_return days;
}

QCoro::Task<void> LidsToolbar::pickDates() {
    QPointer<LidsToolbar> self(this);
    QCoro::Task<std::optional<std::pair<QDateTime, QDateTime>>> picking =
        pickLidDateRange(this, m_state.startDate, m_state.endDate);
    const std::optional<std::pair<QDateTime, QDateTime>> range = co_await picking;
    if (!self || !range)
        co_return;
    m_state.startDate = range->first;
    m_state.endDate = range->second;
    m_state.notifyChanged();
    QCoro::Task<void> loading = m_state.load();
    co_await loading;
}

}  // namespace kavsar::leads

#include "features/leads/toolbar/lids_toolbar.h"

#include "core/translation/tr.h"
#include "features/leads/page/lids_page_state.h"
#include "kit/style/app_style.h"
#include "kit/widgets/date_range_dialog.h"
#include "kit/widgets/translated_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace kavsar::leads {

namespace {

// Fills a drop-down with "Barchasi" and the given (id, text) items, showing `chosen` only
// when one of them has it; the user's choice is not taken for a change here.
void fillLidFilter(QComboBox& box, const QString& all, const QList<std::pair<QString, QString>>& items,
                   const std::optional<QString>& chosen) {
    const QSignalBlocker quiet(box);
    box.clear();
    box.addItem(all, QString());
    for (const auto& [id, text] : items)
        box.addItem(text, id);
    if (!chosen || chosen->isEmpty()) {
        box.setCurrentIndex(0);
        return;
    }
    box.setCurrentIndex(box.findData(*chosen));
}

std::optional<QString> chosenLidFilter(const QComboBox& box) {
    const QString id = box.currentData().toString();
    if (id.isEmpty())
        return std::nullopt;
    return id;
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
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto* filters = new QHBoxLayout;
    filters->setSpacing(10);
    layout->addLayout(filters);
    const auto placeFilter = [&](const QString& name, const QString& label, int width) {
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        auto* caption = new QLabel(this);
        caption->setTextFormat(Qt::PlainText);
        bindText(*caption, tr, label);
        caption->setStyleSheet(QStringLiteral("color: #475467; font-size: 11px;"));
        column->addWidget(caption);
        QComboBox* box = addFilter(name, width);
        column->addWidget(box);
        filters->addLayout(column);
        return box;
    };
    m_source = placeFilter(QStringLiteral("lidsSourceFilter"), QStringLiteral("Manba"), 260);
    m_form = placeFilter(QStringLiteral("lidsFormFilter"), QStringLiteral("Lead forma"), 260);
    m_ad = placeFilter(QStringLiteral("lidsAdFilter"), QStringLiteral("Reklama / Ad"), 280);
    m_status = placeFilter(QStringLiteral("lidsStatusFilter"), QStringLiteral("leads.status"), 260);
    const auto onChosen = [this](QComboBox* box, std::optional<QString> LidsPageState::*field) {
        connect(box, &QComboBox::activated, this, [this, box, field] {
            m_state.*field = chosenLidFilter(*box);
            m_state.load();
        });
    };
    onChosen(m_source, &LidsPageState::sourceFilterId);
    onChosen(m_form, &LidsPageState::metaFormFilterId);
    onChosen(m_ad, &LidsPageState::metaAdFilterId);
    onChosen(m_status, &LidsPageState::statusFilterId);
    filters->addStretch(1);

    auto* actionsRow = new QHBoxLayout;
    actionsRow->setSpacing(10);
    layout->addLayout(actionsRow);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("lidsGlobalSearch"));
    m_search->setFixedWidth(310);
    m_search->addAction(AppStyle::icon(QStringLiteral("search"), QColor(0x98, 0xA2, 0xB3), 16), QLineEdit::LeadingPosition);
    bindPlaceholder(*m_search, tr, QStringLiteral("Ism, telefon, izoh..."));
    bindToolTip(*m_search, tr, QStringLiteral("Umumiy izlash"));
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) { m_state.onGlobalSearchChanged(text); });
    connect(m_search, &QLineEdit::returnPressed, this, [this] { m_state.applyGlobalSearch(); });
    actionsRow->addWidget(m_search);
    m_searchClear = new QToolButton(this);
    m_searchClear->setObjectName(QStringLiteral("lidsGlobalSearchClear"));
    m_searchClear->setAutoRaise(true);
    AppStyle::setIcon(*m_searchClear, QStringLiteral("close"), QColor(0x66, 0x70, 0x85), 16);
    bindToolTip(*m_searchClear, tr, QStringLiteral("Tozalash"));
    connect(m_searchClear, &QToolButton::clicked, this, [this] {
        m_search->clear();
        m_state.clearGlobalSearch();
    });
    actionsRow->addWidget(m_searchClear);
    m_dates = lidToolbarButton(this, QStringLiteral("lidsDateRange"), QStringLiteral("calendar_today"));
    connect(m_dates, &QPushButton::clicked, this, [this] { pickDates(); });
    actionsRow->addWidget(m_dates);
    QPushButton* clearAll = lidToolbarButton(this, QStringLiteral("lidsClearFilters"), QStringLiteral("close"));
    bindText(*clearAll, tr, QStringLiteral("Tozalash"));
    connect(clearAll, &QPushButton::clicked, this, [this] {
        m_search->clear();
        m_state.resetFilters();
    });
    actionsRow->addWidget(clearAll);
    QPushButton* find = lidToolbarButton(this, QStringLiteral("lidsSearchButton"), QStringLiteral("search"),
                                         QStringLiteral("primary"));
    bindText(*find, tr, QStringLiteral("Qidirish"));
    connect(find, &QPushButton::clicked, this, [this] { m_state.applyGlobalSearch(); });
    actionsRow->addWidget(find);
    m_sync = lidToolbarButton(this, QStringLiteral("lidsMetaSync"), QStringLiteral("sync"));
    connect(m_sync, &QPushButton::clicked, this, [this] { m_state.syncExistingMetaLeads(); });
    actionsRow->addWidget(m_sync);
    const auto addAction = [&](const QString& name, const QString& icon, const QString& key, std::function<void()> run,
                               const QString& role = {}) {
        if (!run)
            return;
        QPushButton* button = lidToolbarButton(this, name, icon, role);
        bindText(*button, tr, key);
        connect(button, &QPushButton::clicked, this, [run = std::move(run)] { run(); });
        actionsRow->addWidget(button);
    };
    addAction(QStringLiteral("lidsCreate"), QStringLiteral("add"), QStringLiteral("Yangi lid"), m_actions.create,
              QStringLiteral("primary"));
    addAction(QStringLiteral("lidsStatusManager"), QStringLiteral("flag"), QStringLiteral("Statuslar"),
              m_actions.showStatusManager);
    addAction(QStringLiteral("lidsSourceManager"), QStringLiteral("settings"), QStringLiteral("Manbalar"),
              m_actions.showSourceManager);
    addAction(QStringLiteral("lidsFieldManager"), QStringLiteral("notes"), QStringLiteral("Maydonlar"),
              m_actions.showFieldManager);
    addAction(QStringLiteral("lidsReasonManager"), QStringLiteral("block"), QStringLiteral("Rad etish sabablari"),
              m_actions.showRejectionReasonManager);
    actionsRow->addStretch(1);

    m_bulk = new QWidget(this);
    m_bulk->setObjectName(QStringLiteral("lidsBulkBar"));
    auto* bulkLayout = new QHBoxLayout(m_bulk);
    bulkLayout->setContentsMargins(0, 0, 0, 0);
    bulkLayout->setSpacing(10);
    auto* bulkLabel = new QLabel(m_bulk);
    bulkLabel->setTextFormat(Qt::PlainText);
    bindText(*bulkLabel, tr, QStringLiteral("Tanlangan lidlar:"));
    bulkLayout->addWidget(bulkLabel);
    m_bulkCount = new QLabel(m_bulk);
    m_bulkCount->setObjectName(QStringLiteral("lidsBulkCount"));
    m_bulkCount->setTextFormat(Qt::PlainText);
    m_bulkCount->setStyleSheet(QStringLiteral("color: #DC2626; font-weight: 700;"));
    bulkLayout->addWidget(m_bulkCount);
    m_bulkDelete = lidToolbarButton(m_bulk, QStringLiteral("lidsBulkDelete"), QStringLiteral("delete"),
                                    QStringLiteral("danger"));
    bindText(*m_bulkDelete, tr, QStringLiteral("Tanlanganlarni o‘chirish"));
    connect(m_bulkDelete, &QPushButton::clicked, this, [this] { m_state.deleteSelected(); });
    bulkLayout->addWidget(m_bulkDelete);
    bulkLayout->addStretch(1);
    layout->addWidget(m_bulk);

    connect(&tr, &Tr::languageChanged, this, [this] { refresh(); });
    refresh();
}

QComboBox* LidsToolbar::addFilter(const QString& name, int width) {
    auto* box = new QComboBox(this);
    box->setObjectName(name);
    box->setFixedWidth(width);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
}

void LidsToolbar::fillFilters() {
    const QString all = m_tr.text(QStringLiteral("Barchasi"));
    QList<std::pair<QString, QString>> sources;
    for (const LidSource& source : m_state.sources)
        sources.append({source.id, source.name});
    fillLidFilter(*m_source, all, sources, m_state.sourceFilterId);
    QList<std::pair<QString, QString>> forms;
    for (const MetaLidFilterOption& form : m_state.metaFilterOptions.forms)
        forms.append({form.id, metaOptionLabel(form)});
    fillLidFilter(*m_form, all, forms, m_state.metaFormFilterId);
    QList<std::pair<QString, QString>> ads;
    for (const MetaLidFilterOption& ad : m_state.metaFilterOptions.ads)
        ads.append({ad.id, metaOptionLabel(ad)});
    fillLidFilter(*m_ad, all, ads, m_state.metaAdFilterId);
    QList<std::pair<QString, QString>> statuses;
    for (const LidStatus& status : m_state.availableStatuses())
        statuses.append({status.id, status.name});
    fillLidFilter(*m_status, all, statuses, m_state.statusFilterId);
}

void LidsToolbar::refresh() {
    fillFilters();
    if (m_search->text() != m_state.globalSearchText)
        m_search->setText(m_state.globalSearchText);
    m_searchClear->setVisible(!m_state.globalSearchText.trimmed().isEmpty());
    m_dates->setText(lidDateLabel(m_state, m_tr));
    m_sync->setEnabled(!m_state.metaSyncing);
    m_sync->setText(m_tr.text(m_state.metaSyncing ? QStringLiteral("Meta sync...") : QStringLiteral("Meta lidlarni sync")));
    const qsizetype selected = m_state.selectedLidIds.size();
    m_bulk->setVisible(selected > 0);
    m_bulkCount->setText(QString::number(selected) + m_tr.text(QStringLiteral("leads.count_suffix")));
    m_bulkDelete->setEnabled(!m_state.bulkDeleting);
}

QCoro::Task<void> LidsToolbar::pickDates() {
    QPointer<LidsToolbar> self(this);
    const QDate today = QDate::currentDate();
    const QDate earliest(today.year() - 5, 1, 1);
    const QDate latest(today.year() + 1, 1, 1);
    std::pair<QDate, QDate> initial{today, today};
    if (m_state.startDate && m_state.endDate)
        initial = {m_state.startDate->date(), m_state.endDate->date()};
    QCoro::Task<std::optional<std::pair<QDate, QDate>>> picking = pickDateRange(this, earliest, latest, initial);
    const std::optional<std::pair<QDate, QDate>> range = co_await picking;
    if (!self || !range)
        co_return;
    m_state.startDate = QDateTime(range->first, QTime(0, 0));
    m_state.endDate = QDateTime(range->second, QTime(23, 59, 59));
    m_state.notifyChanged();
    QCoro::Task<void> loading = m_state.load();
    co_await loading;
}

}  // namespace kavsar::leads

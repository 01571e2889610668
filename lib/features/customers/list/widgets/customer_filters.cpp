#include "features/customers/list/widgets/customer_filters.h"

#include "core/translation/tr.h"
#include "features/customers/list/bloc/fetch_customers_bloc.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/translated_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <iterator>
#include <optional>
#include <type_traits>

namespace kavsar::customers {

namespace {

// The caption's translation key and the drop-down's object name of each kind of filter.
struct FilterNames {
    const char* captionKey;
    const char* objectName;
};

FilterNames namesOf(FilterDropDown::Kind kind) {
    switch (kind) {
    case FilterDropDown::Kind::branch:
        return {"branch_filter", "branchFilter"};
    case FilterDropDown::Kind::group:
        return {"customer_group_filter", "groupFilter"};
    case FilterDropDown::Kind::balance:
        return {"customer_balance", "balanceFilter"};
    }
    return {"", ""};
}

// The entry of `items` at `entry`, or none when it lies outside them.
template <typename Items>
auto entryAt(const Items& items, qsizetype entry) -> std::optional<std::decay_t<decltype(items[0])>> {
    if (entry < 0 || entry >= qsizetype(std::size(items)))
        return std::nullopt;
    return items[entry];
}

constexpr CustomerDebt kDebtChoices[] = {CustomerDebt::qarzdor, CustomerDebt::balance, CustomerDebt::haqdor};

}  // namespace

FilterDropDown::FilterDropDown(Kind kind, FetchCustomersBloc& bloc, Tr& tr, std::function<void()> onChanged,
                               QWidget* parent)
    : QWidget(parent), m_kind(kind), m_bloc(bloc), m_tr(tr), m_onChanged(std::move(onChanged)) {
    const FilterNames names = namesOf(kind);
    auto* layout = flushColumn(this);
    auto* caption = new QLabel(this);
    bindText(*caption, tr, QString::fromLatin1(names.captionKey));
    layout->addWidget(caption);
    auto* row = new QHBoxLayout;
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QString::fromLatin1(names.objectName));
    row->addWidget(m_combo, 1);
    m_clear = new QToolButton(this);
    m_clear->setObjectName(QString::fromLatin1(names.objectName) + QStringLiteral("Clear"));
    m_clear->setText(QStringLiteral("✕"));
    bindToolTip(*m_clear, tr, QStringLiteral("clear"));
    row->addWidget(m_clear);
    layout->addLayout(row);
    connect(m_combo, &QComboBox::activated, this, &FilterDropDown::choose);
    connect(m_clear, &QToolButton::clicked, this, [this] { choose(0); });
    connect(&m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &FilterDropDown::render);
    // The choices are made anew, so "all" takes the new language too.
    followLanguage(*this, tr, [this] { render(); });
}

void FilterDropDown::render() {
    const FetchCustomersState& state = m_bloc.state();
    const QSignalBlocker blocker(m_combo);
    m_combo->clear();
    m_combo->addItem(m_tr.text(QStringLiteral("all")));
    int selected = 0;
    switch (m_kind) {
    case Kind::branch:
        for (const BranchModel& branch : state.branches) {
            m_combo->addItem(branch.name);
            if (state.branch && state.branch->id == branch.id)
                selected = m_combo->count() - 1;
        }
        break;
    case Kind::group:
        for (const AddCustomerGroupModel& group : state.customerGroupModels) {
            m_combo->addItem(group.name);
            if (state.customerGroupModel && *state.customerGroupModel == group)
                selected = m_combo->count() - 1;
        }
        break;
    case Kind::balance:
        for (CustomerDebt debt : kDebtChoices) {
            m_combo->addItem(labelOf(debt));
            if (state.customerDebt == debt)
                selected = m_combo->count() - 1;
        }
        break;
    }
    m_combo->setCurrentIndex(selected);
    m_clear->setVisible(selected > 0);
}

void FilterDropDown::choose(int index) {
    const FetchCustomersState& state = m_bloc.state();
    // Row 0 is "all", which chooses none.
    const qsizetype entry = index - 1;
    switch (m_kind) {
    case Kind::branch:
        m_bloc.add(BranchChanged{entryAt(state.branches, entry)});
        break;
    case Kind::group:
        m_bloc.add(GroupChanged{entryAt(state.customerGroupModels, entry)});
        break;
    case Kind::balance:
        m_bloc.add(CustomerDebtChanged{entryAt(kDebtChoices, entry)});
        break;
    }
    if (m_onChanged)
        m_onChanged();
}

TransformDropdown::TransformDropdown(FetchCustomersBloc& bloc, Tr& tr, QWidget* parent)
    : QWidget(parent), m_bloc(bloc) {
    auto* layout = flushColumn(this);
    auto* top = new QHBoxLayout;
    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("filterPanelButton"));
    bindText(*m_button, tr, QStringLiteral("Filter"));
    m_button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    top->addWidget(m_button);
    m_badge = new QLabel(this);
    m_badge->setObjectName(QStringLiteral("filterBadge"));
    top->addWidget(m_badge);
    top->addStretch();
    layout->addLayout(top);
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("filterPanel"));
    auto* panel = flushColumn(m_panel);
    const auto changed = [this] { checkFilters(); };
    panel->addWidget(new FilterDropDown(FilterDropDown::Kind::branch, bloc, tr, changed, m_panel));
    panel->addWidget(new FilterDropDown(FilterDropDown::Kind::group, bloc, tr, changed, m_panel));
    panel->addWidget(new FilterDropDown(FilterDropDown::Kind::balance, bloc, tr, changed, m_panel));
    layout->addWidget(m_panel);
    connect(m_button, &QToolButton::clicked, this, &TransformDropdown::toggleExpand);
    render();
}

void TransformDropdown::toggleExpand() {
    m_expanded = !m_expanded;
    render();
}

void TransformDropdown::checkFilters() {
    m_activeFilters = calculateActiveFilters();
    m_expanded = false;
    render();
}

int TransformDropdown::calculateActiveFilters() const {
    const FetchCustomersState& state = m_bloc.state();
    return int(state.branch.has_value()) + int(state.customerGroupModel.has_value()) +
           int(state.customerDebt.has_value());
}

void TransformDropdown::render() {
    m_panel->setVisible(m_expanded);
    m_badge->setVisible(m_activeFilters > 0);
    m_badge->setText(QString::number(m_activeFilters));
}

DynamicSearchAndFilter::DynamicSearchAndFilter(FetchCustomersBloc& bloc, Tr& tr,
                                               std::function<void(const QString&)> onSearch, QWidget* parent)
    : QWidget(parent), m_bloc(bloc), m_tr(tr) {
    auto* layout = flushRow(this);
    m_filterSide = new QWidget(this);
    auto* side = flushColumn(m_filterSide);
    m_toggle = new QToolButton(m_filterSide);
    m_toggle->setObjectName(QStringLiteral("filterToggle"));
    AppStyle::setIcon(*m_toggle, QStringLiteral("filter_list"), AppColors::blue, 20);
    // The open panel names itself beside the icon; closed, the icon alone with its tip.
    bindText(*m_toggle, tr, QStringLiteral("Filter"));
    bindToolTip(*m_toggle, tr, QStringLiteral("Filter"));
    m_toggle->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_toggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    side->addWidget(m_toggle);
    side->addStretch();
    layout->addWidget(m_filterSide, 1);
    m_search = lineField(this, QStringLiteral("customerSearchField"), tr, QStringLiteral("search_client_hint"));
    m_search->setClearButtonEnabled(true);
    layout->addWidget(m_search, 3);
    layout->setAlignment(m_search, Qt::AlignTop);
    connect(m_search, &QLineEdit::textChanged, this, [onSearch = std::move(onSearch)](const QString& text) {
        if (onSearch)
            onSearch(text);
    });
    connect(m_toggle, &QToolButton::clicked, this, &DynamicSearchAndFilter::toggle);
}

void DynamicSearchAndFilter::toggle() {
    m_expanded = !m_expanded;
    auto* layout = static_cast<QHBoxLayout*>(this->layout());
    if (m_expanded) {
        m_toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        m_dropdown = new TransformDropdown(m_bloc, m_tr, m_filterSide);
        m_dropdown->setObjectName(QStringLiteral("transformDropdown"));
        static_cast<QVBoxLayout*>(m_filterSide->layout())->insertWidget(1, m_dropdown);
    } else {
        m_toggle->setToolButtonStyle(Qt::ToolButtonIconOnly);
        delete m_dropdown;
        m_dropdown = nullptr;
    }
    layout->setStretch(0, m_expanded ? 3 : 1);
    layout->setStretch(1, m_expanded ? 1 : 3);
}

}  // namespace kavsar::customers

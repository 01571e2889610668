#include "features/manufacturing/fetch_production/fetch_production_page.h"

#include "core/formats/number_format.h"
#include "core/repositories/manufacture_repository.h"
#include "core/translation/tr.h"
#include "features/manufacturing/production_info/production_info_sheet.h"
#include "kit/style/app_style.h"
#include "kit/style/date_extensions.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/choice_field.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/frame_kinds.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/line_field.h"
#include "kit/widgets/load_failure.h"
#include "kit/widgets/load_failure_slot.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_text.h"
#include "kit/widgets/window_width.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::manufacturing {

namespace {

constexpr int kRunsPerPage = 20;
constexpr int kRunCardsShown = 5;
constexpr int kLoadMoreDistance = 220;
// The section's padding of the application style, on both sides of a title.
constexpr int kTitlePadding = 20;

// 12 as 12.0, 2.5 as 2.5.
QString plainDecimal(double value) {
    QString text = QString::number(value, 'g', 15);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

const ProductInfo* productOfRun(const ProductionModel& run) {
    if (run.product)
        return &*run.product;
    return run.productTypePrice ? &*run.productTypePrice : nullptr;
}

QString dashIfEmpty(const QString& text) {
    return text.isEmpty() ? QStringLiteral("—") : text;
}

QString runProductName(const ProductionModel& run, const Tr& tr) {
    if (run.product && !run.product->name.isEmpty())
        return run.product->name;
    if (run.productTypePrice && !run.productTypePrice->name.isEmpty())
        return run.productTypePrice->name;
    return tr.text(QStringLiteral("manufacture.unknown_product"));
}

QTableWidgetItem* runCell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

}  // namespace

ProductionGrid::ProductionGrid(ManufactureRepository& manufacture, const Tr& tr, const NumberFormatStore& formats,
                               std::function<void(const QString&)> openDetails, QWidget* parent)
    : QWidget(parent), m_manufacture(manufacture), m_tr(tr), m_formats(formats), m_openDetails(std::move(openDetails)) {
    setObjectName(QStringLiteral("productionGrid"));
    auto* layout = flushColumn(this);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack, 1);

    auto* loading = new QLabel(QStringLiteral("…"), m_stack);
    loading->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(loading);

    auto* shown = new QWidget(m_stack);
    auto* shownLayout = flushColumn(shown);
    m_table = new QTableWidget(0, 12, shown);
    m_table->setObjectName(QStringLiteral("productionTable"));
    const int widths[] = {65, 125, 220, 145, 135, 145, 120, 145, 145, 120, 220, 90};
    for (int column = 0; column < 12; ++column)
        m_table->setColumnWidth(column, widths[column]);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setFixedHeight(48);
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, this, &ProductionGrid::fitTitles);
    m_table->verticalHeader()->setDefaultSectionSize(54);
    m_table->verticalHeader()->hide();
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        const int maximum = m_table->verticalScrollBar()->maximum();
        if (maximum > 0 && maximum - value <= kLoadMoreDistance)
            loadMore();
    });
    shownLayout->addWidget(m_table, 1);
    auto* footer = new QWidget(shown);
    footer->setFixedHeight(48);
    auto* footerLayout = new QHBoxLayout(footer);
    m_count = new QLabel(footer);
    m_count->setObjectName(QStringLiteral("productionCount"));
    m_more_ = new QLabel(footer);
    m_more_->setObjectName(QStringLiteral("productionMore"));
    footerLayout->addWidget(m_count);
    footerLayout->addStretch(1);
    footerLayout->addWidget(m_more_);
    shownLayout->addWidget(footer);
    m_stack->addWidget(shown);
    followLanguage(*this, m_tr, [this] { applyTexts(); });
    followNumberFormat(*this, m_formats, [this] { writeSums(); });
}

void ProductionGrid::writeSums() {
    for (int row = 0; row < m_table->rowCount(); ++row) {
        for (const int column : {kContentPriceColumn, kTotalPriceColumn}) {
            if (QTableWidgetItem* cell = m_table->item(row, column))
                cell->setText(m_formats.formatter().format(cell->data(kSumRole).toDouble()));
        }
    }
}

void ProductionGrid::fitTitles() {
    // The style draws the titles heavier than the header's font measures them, so a long one
    // would be clipped at both ends; it is cut here, in the drawn weight, with the whole title
    // in its tooltip.
    QFont drawn = m_table->horizontalHeader()->font();
    drawn.setWeight(QFont::DemiBold);
    const QFontMetrics metrics(drawn);
    for (int column = 0; column < m_titles.size() && column < m_table->columnCount(); ++column) {
        QTableWidgetItem* title = m_table->horizontalHeaderItem(column);
        if (!title)
            continue;
        const int room = m_table->horizontalHeader()->sectionSize(column) - kTitlePadding;
        title->setText(metrics.elidedText(m_titles[column], Qt::ElideRight, std::max(room, 0)));
        title->setToolTip(m_titles[column]);
    }
}

void ProductionGrid::applyTexts() {
    const auto text = [this](const char* key) { return m_tr.text(QLatin1String(key)); };
    // "#" numbers the rows in every language.
    m_titles = {QStringLiteral("#"),
                text("manufacture.grid.date"),
                text("manufacture.grid.product"),
                text("manufacture.grid.barcode"),
                text("manufacture.plan_quantity"),
                text("manufacture.produced"),
                text("manufacture.defect"),
                text("manufacture.grid.net_material"),
                text("manufacture.grid.total_value"),
                text("manufacture.grid.status"),
                text("manufacture.note"),
                text("manufacture.grid.actions")};
    m_table->setHorizontalHeaderLabels(m_titles);
    fitTitles();
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (QWidget* view = m_table->cellWidget(row, 11))
            view->setToolTip(text("manufacture.grid.view"));
    }
    updateFooter();
}

void ProductionGrid::setQuery(const QString& branchId, const std::optional<QString>& name) {
    if (m_queried && branchId == m_branchId && name == m_name)
        return;
    m_queried = true;
    m_branchId = branchId;
    m_name = name;
    reset();
}

void ProductionGrid::clear() {
    ++m_generation;
    m_queried = false;
    m_runs.clear();
    m_table->setRowCount(0);
    m_loading = false;
    m_loadingMore = false;
}

void ProductionGrid::reset() {
    ++m_generation;
    m_runs.clear();
    m_table->setSortingEnabled(false);
    m_table->setRowCount(0);
    m_lastPage = 0;
    m_total = 0;
    m_loading = true;
    m_loadingMore = false;
    m_more = true;
    m_failure = replaceLoadFailure(m_failure, *m_stack, m_tr, nullptr, {});
    m_stack->setCurrentIndex(0);
    loadFirst();
}

QCoro::Task<void> ProductionGrid::loadFirst() {
    const QPointer<ProductionGrid> self(this);
    const quint64 generation = m_generation;
    try {
        QCoro::Task<ProductionModelPageable> read =
            m_manufacture.fetchProductionsByBranch(m_branchId, 0, m_name, kRunsPerPage);
        const ProductionModelPageable page = co_await read;
        // Gone, or a newer query asked since: its answer is not this one.
        if (!self || generation != m_generation)
            co_return;
        m_runs = page.getAllProduction;
        m_total = page.totalItems;
        m_lastPage = 0;
        m_more = m_runs.size() < m_total && !page.getAllProduction.isEmpty();
        m_loading = false;
        appendRows(m_runs, 0);
        m_stack->setCurrentIndex(1);
        updateFooter();
    } catch (...) {
        if (!self || generation != m_generation)
            co_return;
        m_loading = false;
        showFailure(std::current_exception());
    }
}

QCoro::Task<void> ProductionGrid::loadMore() {
    if (m_loading || m_loadingMore || !m_more)
        co_return;
    const QPointer<ProductionGrid> self(this);
    const quint64 generation = m_generation;
    m_loadingMore = true;
    updateFooter();
    const int page = m_lastPage + 1;
    try {
        QCoro::Task<ProductionModelPageable> read =
            m_manufacture.fetchProductionsByBranch(m_branchId, page, m_name, kRunsPerPage);
        const ProductionModelPageable answer = co_await read;
        if (!self || generation != m_generation)
            co_return;
        QSet<QString> known;
        for (const ProductionModel& run : m_runs)
            known.insert(run.id);
        QList<ProductionModel> fresh;
        for (const ProductionModel& run : answer.getAllProduction) {
            if (!known.contains(run.id)) {
                known.insert(run.id);
                fresh.append(run);
            }
        }
        const int offset = int(m_runs.size());
        m_runs += fresh;
        m_lastPage = page;
        m_total = answer.totalItems;
        m_more = m_runs.size() < m_total && !answer.getAllProduction.isEmpty();
        m_loadingMore = false;
        appendRows(fresh, offset);
        updateFooter();
    } catch (...) {
        // The same page is asked for at the next scroll near the end.
        if (!self || generation != m_generation)
            co_return;
        m_loadingMore = false;
        updateFooter();
    }
}

void ProductionGrid::appendRows(const QList<ProductionModel>& runs, int offset) {
    m_table->setSortingEnabled(false);
    for (int i = 0; i < runs.size(); ++i) {
        const ProductionModel& run = runs[i];
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        const ProductInfo* product = productOfRun(run);
        const QString unit = product ? product->measurementName.value_or(QString()) : QString();
        const QString suffix = unit.isEmpty() ? QString() : QLatin1Char(' ') + unit;
        m_table->setItem(row, 0, runCell(QStringLiteral("#%1").arg(offset + i + 1)));
        m_table->setItem(row, 1, runCell(TimestampToFormattedDate::toFormattedDate(run.date)));
        m_table->setItem(row, 2, runCell(product ? dashIfEmpty(product->name) : QStringLiteral("—")));
        m_table->setItem(row, 3, runCell(product ? dashIfEmpty(product->barcode) : QStringLiteral("—")));
        m_table->setItem(row, 4, runCell(plainDecimal(run.totalQuantity) + suffix));
        m_table->setItem(row, 5, runCell(plainDecimal(run.quantity) + suffix));
        QTableWidgetItem* defect = runCell(QString::number(run.invalid) + suffix);
        defect->setForeground(QColor(0xE5, 0x39, 0x35));
        m_table->setItem(row, 6, defect);
        for (const auto& [column, sum] : {std::pair{kContentPriceColumn, run.contentPrice},
                                          std::pair{kTotalPriceColumn, run.totalPrice}}) {
            QTableWidgetItem* cell = runCell(m_formats.formatter().format(sum));
            cell->setData(kSumRole, sum);
            m_table->setItem(row, column, cell);
        }
        QTableWidgetItem* status = runCell(dashIfEmpty(run.status));
        status->setForeground(QColor(0x33, 0x7A, 0xFF));
        m_table->setItem(row, 9, status);
        m_table->setItem(row, 10, runCell(dashIfEmpty(run.description)));
        auto* view = new QPushButton(m_table);
        view->setObjectName(QStringLiteral("productionView_") + run.id);
        view->setIcon(AppStyle::icon(QStringLiteral("visibility"), QColor(0x33, 0x7A, 0xFF), 20));
        view->setToolTip(m_tr.text(QStringLiteral("manufacture.grid.view")));
        connect(view, &QPushButton::clicked, this, [this, id = run.id] {
            if (m_openDetails && !id.isEmpty())
                m_openDetails(id);
        });
        m_table->setCellWidget(row, 11, view);
    }
}

void ProductionGrid::updateFooter() {
    m_count->setText(m_tr.text(QStringLiteral("manufacture.grid.count")).arg(m_runs.size()).arg(m_total));
    if (m_loadingMore)
        m_more_->setText(QStringLiteral("…"));
    else if (m_more)
        m_more_->setText(m_tr.text(QStringLiteral("manufacture.grid.scroll_more")));
    else
        m_more_->setText(m_tr.text(QStringLiteral("manufacture.grid.all_loaded")));
}

void ProductionGrid::showFailure(std::exception_ptr error) {
    m_failure = replaceLoadFailure(m_failure, *m_stack, m_tr, std::move(error), [this] { reset(); });
    m_stack->setCurrentWidget(m_failure);
}

FetchProductionPage::FetchProductionPage(const ManufactureServices& services,
                                         std::function<QCoro::Task<bool>()> openEditor, QWidget* parent)
    : QWidget(parent),
      m_services(services),
      m_openEditor(std::move(openEditor)),
      m_bloc(new FetchProductionsBloc(services.users, this)) {
    const Tr& tr = services.tr;
    setObjectName(QStringLiteral("fetchProductionPage"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    m_branch = new ChoiceField<BranchModel>(
        tr.text(QStringLiteral("manufacture.branch")), tr.text(QStringLiteral("manufacture.select_branch")),
        [](const BranchModel& b) { return b.name; }, [](const BranchModel& b) { return b.id; },
        [this](const BranchModel& b) { m_bloc->add(fetch_productions_event::BranchChanged{b}); }, this);
    m_branch->setObjectName(QStringLiteral("productionsBranch"));
    top->addWidget(m_branch, 1);
    auto* add = roleButton(tr.text(QStringLiteral("manufacture.add")), this, QStringLiteral("productionsAdd"),
                           ButtonRole::primary);
    connect(add, &QPushButton::clicked, this, [this] { addRun(); });
    top->addWidget(add, 0, Qt::AlignBottom);
    layout->addLayout(top);
    m_search = lineField(this, QStringLiteral("productionsSearch"), tr, QStringLiteral("manufacture.search"));
    bindToolTip(*m_search, tr, QStringLiteral("manufacture.name"));
    followLanguage(*m_branch, tr, [this, &tr, add] {
        m_branch->setTexts(tr.text(QStringLiteral("manufacture.branch")),
                           tr.text(QStringLiteral("manufacture.select_branch")));
        add->setText(tr.text(QStringLiteral("manufacture.add")));
    });
    m_search->setClearButtonEnabled(true);
    connect(m_search, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_bloc->add(fetch_productions_event::SearchChanged{text}); });
    layout->addWidget(m_search);
    m_grid = new ProductionGrid(
        services.manufacture, tr, services.formats, [this](const QString& id) { showProductionInfoDialog(this, m_services, id); }, this);
    m_grid->hide();
    layout->addWidget(m_grid, 1);
    m_cards = framelessScroll(this, QStringLiteral("productionCards"));
    m_cards->hide();
    layout->addWidget(m_cards, 1);
    followLanguage(*m_cards, tr, [this] { renderCards(); });
    connect(&services.formats, &NumberFormatStore::changed, m_cards, [this] { renderCards(); });
    connect(m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &FetchProductionPage::render);
    m_bloc->add(fetch_productions_event::BranchesLaoded{});
}

FetchProductionPage::~FetchProductionPage() = default;

void FetchProductionPage::render() {
    const FetchProductionsState& state = m_bloc->state();
    m_branch->show(state.branches, state.branch);
    m_cards->setVisible(m_narrow && state.branch.has_value());
    m_grid->setVisible(!m_narrow && state.branch.has_value());
    // Nothing is read for a page off screen, nor for the form it does not show; showing it
    // renders again.
    if (!isVisible())
        return;
    if (m_narrow) {
        loadCards();
        return;
    }
    if (state.branch)
        m_grid->setQuery(state.branch->id, state.searchTerm);
}

void FetchProductionPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    render();
}

void FetchProductionPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool narrow = windowWidth(*this) < kNarrowBelow;
    if (narrow == m_narrow)
        return;
    m_narrow = narrow;
    // The grid does not keep its runs while the cards show: wide again, it starts anew.
    if (narrow)
        m_grid->clear();
    render();
}

void FetchProductionPage::showCards(QWidget* shown) {
    showCentred(*m_cards, shown);
}

QCoro::Task<void> FetchProductionPage::loadCards() {
    const QPointer<FetchProductionPage> self(this);
    const int load = ++m_cardsLoad;
    const FetchProductionsState state = m_bloc->state();
    m_cardsPage.reset();
    m_cardsFailure = nullptr;
    if (!state.branch) {
        m_cards->setWidget(new QWidget);
        co_return;
    }
    showCards(progressRing(nullptr, QStringLiteral("productionCardsLoading")));
    std::optional<ProductionModelPageable> page;
    std::exception_ptr failure;
    try {
        QCoro::Task<ProductionModelPageable> read =
            m_services.manufacture.fetchProductionsByBranch(state.branch->id, 0, state.searchTerm, kRunCardsShown);
        page = co_await read;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || load != self->m_cardsLoad)
        co_return;
    if (page)
        self->m_cardsPage = std::move(page);
    else
        self->m_cardsFailure = failure;
    self->renderCards();
}

void FetchProductionPage::renderCards() {
    const Tr& tr = m_services.tr;
    if (!m_cardsPage) {
        // Still reading: the progress ring stays.
        if (m_cardsFailure)
            showCards(loadFailureView(tr, m_cardsFailure, [this] { loadCards(); }, nullptr));
        return;
    }
    if (m_cardsPage->getAllProduction.isEmpty()) {
        showCards(plainLabel(tr.text(QStringLiteral("manufacture.no_data")), nullptr,
                             QStringLiteral("productionCardsEmpty")));
        return;
    }
    auto* list = new QWidget;
    auto* cards = new QVBoxLayout(list);
    cards->setSpacing(12);
    for (const ProductionModel& run : m_cardsPage->getAllProduction)
        cards->addWidget(card(run, list));
    cards->addStretch(1);
    m_cards->setWidget(list);
}

QWidget* FetchProductionPage::card(const ProductionModel& run, QWidget* parent) {
    const Tr& tr = m_services.tr;
    auto* frame = panelFrame(parent, QStringLiteral("productionCard_") + run.id);
    auto* column = new QVBoxLayout(frame);
    QLabel* date =
        plainLabel(TimestampToFormattedDate::toFormattedDate(run.date), frame, QStringLiteral("productionCardDate"));

    column->addWidget(date);

    auto* head = new QHBoxLayout;
    auto* factory = new QLabel(frame);
    AppStyle::setIcon(*factory, QStringLiteral("factory"), QColor(0x33, 0x7A, 0xFF), 22);
    head->addWidget(factory);
    QLabel* name = plainLabel(runProductName(run, tr), frame, QStringLiteral("productionCardName"));
    head->addWidget(name, 1);
    auto* details = new QPushButton(frame);
    details->setObjectName(QStringLiteral("productionCardDetails_") + run.id);
    details->setIcon(AppStyle::icon(QStringLiteral("visibility"), QColor(0x33, 0x7A, 0xFF), 20));
    details->setToolTip(tr.text(QStringLiteral("manufacture.grid.details")));
    connect(details, &QPushButton::clicked, this, [this, id = run.id] {
        if (!id.isEmpty())
            showProductionInfoDialog(this, m_services, id);
    });
    head->addWidget(details);
    column->addLayout(head);

    QString unit;
    if (run.product && run.product->measurementName)
        unit = *run.product->measurementName;
    else if (run.productTypePrice && run.productTypePrice->measurementName)
        unit = *run.productTypePrice->measurementName;
    struct Tile {
        QString label;
        QString value;
        const char* icon;
        QColor colour;
    };
    const Tile tiles[] = {
        {tr.text(QStringLiteral("manufacture.produced")), plainDecimal(run.quantity) + QLatin1Char(' ') + unit,
         "inventory", QColor(0x00, 0x96, 0x88)},
        {tr.text(QStringLiteral("manufacture.plan_quantity")),
         plainDecimal(run.totalQuantity) + QLatin1Char(' ') + unit, "flag", QColor(0x4C, 0xAF, 0x50)},
        {tr.text(QStringLiteral("Sof homashyo")), m_services.formats.formatter().format(run.contentPrice),
         "inventory_2", QColor(0x67, 0x3A, 0xB7)},
        {tr.text(QStringLiteral("manufacture.total_cost")), m_services.formats.formatter().format(run.totalPrice),
         "payments", QColor(0x21, 0x96, 0xF3)},
        {tr.text(QStringLiteral("manufacture.defect")), QString::number(run.invalid) + QLatin1Char(' ') + unit,
         "report", QColor(0xF4, 0x43, 0x36)},
        {tr.text(QStringLiteral("manufacture.note")), run.description.isEmpty() ? QStringLiteral("-") : run.description,
         "notes", QColor(0x75, 0x75, 0x75)},
    };
    auto* grid = new QGridLayout;
    grid->setSpacing(12);
    for (int i = 0; i < 6; ++i) {
        const Tile& tile = tiles[i];
        auto* box = new QWidget(frame);
        box->setFixedWidth(160);
        auto* boxRow = flushRow(box);
        auto* icon = new QLabel(box);
        AppStyle::setIcon(*icon, QString::fromLatin1(tile.icon), tile.colour, 18);
        boxRow->addWidget(icon, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        QLabel* label = plainLabel(tile.label, box, QStringLiteral("productionCardCaption"));
        texts->addWidget(label);
        QLabel* value = plainLabel(tile.value, box, QStringLiteral("productionCardValue_%1").arg(i));
        value->setWordWrap(true);
        value->setMaximumHeight(value->fontMetrics().lineSpacing() * 2);
        texts->addWidget(value);
        boxRow->addLayout(texts, 1);
        grid->addWidget(box, i / 2, i % 2);
    }
    column->addLayout(grid);
    if (run.totalQuantity != 0.0) {
        QLabel* unitPrice = plainLabel(tr.text(QStringLiteral("manufacture.unit_price")) + QStringLiteral(": ") +
                                           m_services.formats.formatter().format(run.totalPrice / run.totalQuantity),
                                       frame, QStringLiteral("productionCardUnitPrice"));

        column->addWidget(unitPrice);
    }
    return frame;
}

QCoro::Task<void> FetchProductionPage::addRun() {
    if (!m_openEditor)
        co_return;
    const QPointer<FetchProductionPage> self(this);
    QCoro::Task<bool> edit = m_openEditor();
    const bool saved = co_await edit;
    if (!self || !saved)
        co_return;
    if (self->m_narrow)
        self->loadCards();
    else if (!self->m_grid->isHidden())
        self->m_grid->reset();
}

}  // namespace kavsar::manufacturing

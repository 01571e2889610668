#include "features/purchases/list/view/fetch_purchases_page.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/read_pages.h"
#include "kit/widgets/repolish.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/user_storage/user_storage.h"
#include "core/formats/number_format.h"
#include "core/records/chosen_id.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/failure_words.h"
#include "core/repositories/purchase_repository.h"
#include "core/translation/tr.h"
#include "features/purchases/detail/purchase_info_dialog.h"
#include "features/purchases/list/view/purchase_card_table.h"
#include "features/purchases/list/view/purchased_products_report_page.h"
#include "features/purchases/list/widgets/purchase_filter_bar.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/bold_font.h"
#include "kit/style/money_formatter.h"
#include "kit/style/plain_label.h"
#include "kit/style/share_file.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/form_widgets.h"
#include "kit/widgets/icon_button.h"
#include "kit/widgets/inset_layouts.h"
#include "kit/widgets/load_failure.h"
#include "kit/widgets/retire_widget.h"
#include "kit/widgets/role_button.h"
#include "kit/widgets/translated_text.h"

#include <QColor>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace kavsar::purchases {

namespace {

Q_LOGGING_CATEGORY(lcPurchases, "kavsar.purchase.list")

// A cell that sorts by its amount or date where it has one, and by its text otherwise.
class PurchaseGridItem : public QTableWidgetItem {
public:
    static constexpr int kSortRole = Qt::UserRole + 1;

    using QTableWidgetItem::QTableWidgetItem;

    bool operator<(const QTableWidgetItem& other) const override {
        const QVariant mine = data(kSortRole);
        const QVariant theirs = other.data(kSortRole);
        if (mine.isValid() && theirs.isValid())
            return mine.toDouble() < theirs.toDouble();
        return text().localeAwareCompare(other.text()) < 0;
    }
};

// Column titles with a row of filter fields under them, each as wide as its column and
// moving with it.
class PurchaseGridFilterHeader : public QHeaderView {
public:
    explicit PurchaseGridFilterHeader(QTableWidget* table) : QHeaderView(Qt::Horizontal, table) {
        setSectionsClickable(true);
        setHighlightSections(false);
        connect(this, &QHeaderView::sectionResized, this, [this] { placeFilters(); });
        connect(table->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { placeFilters(); });
    }

    // One field for each of the first `columns` columns.
    void addFilters(int columns) {
        for (int column = 0; column < columns; ++column) {
            auto* field = new QLineEdit(this);
            field->setObjectName(QStringLiteral("purchasesGridFilter%1").arg(column));
            field->setClearButtonEnabled(true);
            m_filters.append(field);
        }
        m_filterHeight = m_filters.isEmpty() ? 0 : m_filters.first()->sizeHint().height() + 4;
        updateGeometries();
    }

    QLineEdit* filter(int column) const { return m_filters.value(column); }

    QSize sizeHint() const override {
        QSize size = QHeaderView::sizeHint();
        size.setHeight(size.height() + m_filterHeight);
        return size;
    }

protected:
    void updateGeometries() override {
        setViewportMargins(0, 0, 0, m_filterHeight);
        QHeaderView::updateGeometries();
        placeFilters();
    }

private:
    void placeFilters() {
        for (int column = 0; column < m_filters.size(); ++column) {
            QLineEdit* field = m_filters[column];
            field->setGeometry(sectionViewportPosition(column) + 2, height() - m_filterHeight + 2,
                               sectionSize(column) - 4, m_filterHeight - 4);
        }
    }

    QList<QLineEdit*> m_filters;
    int m_filterHeight = 0;
};

}  // namespace

PurchaseGrid::PurchaseGrid(PurchaseServices services, QWidget* parent) : QWidget(parent), m_services(services) {
    m_views = new QStackedLayout(this);
    m_views->setContentsMargins(0, 0, 0, 0);
    m_loadingView = progressRing(this, QStringLiteral("purchasesGridLoading"));
    m_views->addWidget(m_loadingView);

    m_errorView = new QWidget(this);
    m_errorView->setObjectName(QStringLiteral("purchasesGridError"));
    auto* errorColumn = new QVBoxLayout(m_errorView);
    errorColumn->addStretch(1);
    errorColumn->addStretch(1);
    m_views->addWidget(m_errorView);

    m_gridView = new QWidget(this);
    auto* layout = flushColumn(m_gridView, 0);
    const QStringList titles{QStringLiteral("#"),
                             QStringLiteral("invoice"),
                             QStringLiteral("purchase_grid.bought_by"),
                             QStringLiteral("purchase_grid.supplier"),
                             QStringLiteral("purchase_grid.branch"),
                             QStringLiteral("purchase_grid.total"),
                             QStringLiteral("purchase_grid.debt"),
                             QStringLiteral("purchase_grid.paid"),
                             QStringLiteral("purchase_grid.date"),
                             QStringLiteral("purchase_grid.actions")};
    m_table = new QTableWidget(0, static_cast<int>(titles.size()), m_gridView);
    m_table->setObjectName(QStringLiteral("purchasesGrid"));
    m_table->viewport()->installEventFilter(this);
    auto* header = new PurchaseGridFilterHeader(m_table);
    m_table->setHorizontalHeader(header);
    followLanguage(*m_table, m_services.tr, [this, titles] {
        QStringList shown;
        for (const QString& key : titles)
            shown.append(key == u"#" ? key : m_services.tr.text(key));
        m_table->setHorizontalHeaderLabels(shown);
        writeSums();
    });
    followNumberFormat(*m_table, m_services.formats, [this] { writeSums(); });
    for (int column = 0; column < titles.size(); ++column)
        m_table->setColumnWidth(column, kColumnWidths[column]);
    header->setStretchLastSection(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->addFilters(kActionsColumn);
    for (int column = 0; column < kActionsColumn; ++column)
        connect(header->filter(column), &QLineEdit::textChanged, this, &PurchaseGrid::applyColumnFilters);
    connect(header, &QHeaderView::sortIndicatorChanged, this, &PurchaseGrid::onSortIndicator);
    m_table->verticalHeader()->hide();
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(m_table, 1);

    auto* footer = new QWidget(m_gridView);
    footer->setObjectName(QStringLiteral("purchasesGridFooter"));
    footer->setFixedHeight(52);
    auto* footerRow = insetRow(footer, {12, 0, 12, 0});
    m_count = plainLabel(QString(), footer, QStringLiteral("purchasesGridCount"));
    makeBold(*m_count);
    footerRow->addWidget(m_count);
    footerRow->addStretch(1);
    auto* spinner = busyBar(footer, QStringLiteral("purchasesGridMoreSpinner"));
    spinner->setFixedSize(48, 8);
    m_moreSpinner = spinner;
    footerRow->addWidget(m_moreSpinner);
    m_status = plainLabel(QString(), footer, QStringLiteral("purchasesGridStatus"));
    footerRow->addWidget(m_status);
    layout->addWidget(footer);
    m_views->addWidget(m_gridView);

    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, &PurchaseGrid::onScrolled);
    // The footer's words are set as it is drawn.
    connect(&m_services.tr, &Tr::languageChanged, this, &PurchaseGrid::render);
    resetAndReload();
}

// A grid wider than its columns widens each in proportion; a narrower one scrolls sideways. The
// user's own widths last until the grid's width changes.
bool PurchaseGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_table->viewport() && event->type() == QEvent::Resize) {
        int natural = 0;
        for (int width : kColumnWidths)
            natural += width;
        const double scale = std::max(1.0, double(m_table->viewport()->width()) / natural);
        for (int column = 0; column < kActionsColumn; ++column)
            m_table->setColumnWidth(column, int(kColumnWidths[column] * scale));
    }
    return QWidget::eventFilter(watched, event);
}

QLineEdit* PurchaseGrid::columnFilter(int column) const {
    return static_cast<PurchaseGridFilterHeader*>(m_table->horizontalHeader())->filter(column);
}

void PurchaseGrid::setFilter(const Filter& filter) {
    if (filter == m_filter)
        return;
    m_filter = filter;
    resetAndReload();
}

void PurchaseGrid::setPermissions(const QStringList& permissions) {
    m_permissions = permissions;
    const bool editing = permissions.contains(QStringLiteral("EDIT_PURCHASE"));
    const bool deleting = permissions.contains(QStringLiteral("DELETE_PURCHASE"));
    for (QPushButton* edit : m_table->findChildren<QPushButton*>(QStringLiteral("purchaseEdit")))
        edit->setVisible(editing);
    for (QPushButton* remove : m_table->findChildren<QPushButton*>(QStringLiteral("purchaseDelete")))
        remove->setVisible(deleting);
}

void PurchaseGrid::resetAndReload() {
    ++m_generation;
    m_purchases.clear();
    m_known.clear();
    m_table->setRowCount(0);
    m_page = 0;
    m_total = 0;
    m_hasMore = true;
    m_loading = true;
    m_loadingMore = false;
    m_failed = false;
    // Called from the failure's own retry: the view goes once its click is over.
    retireWidget(m_failureView);
    m_failureView = nullptr;
    render();
    loadPage(0);
}

void PurchaseGrid::render() {
    if (showReadPage(*m_views, {.busy = m_loadingView, .failure = m_errorView},
                     {.loading = m_loading, .failed = m_failed}))
        return;
    m_views->setCurrentWidget(m_gridView);
    m_count->setText(m_services.tr.text(QStringLiteral("purchase_grid.count")).arg(m_purchases.size()).arg(m_total));
    m_moreSpinner->setVisible(m_loadingMore);
    if (m_status->property("loading").toBool() != m_loadingMore || !m_status->property("loading").isValid()) {
        m_status->setProperty("loading", m_loadingMore);
        repolish(*m_status);
    }
    if (m_loadingMore)
        m_status->setText(m_services.tr.text(QStringLiteral("purchase_grid.loading")));
    else
        m_status->setText(m_services.tr.text(m_hasMore ? QStringLiteral("purchase_grid.scroll_more")
                                                       : QStringLiteral("purchase_grid.all_loaded")));
}

void PurchaseGrid::onScrolled(int value) {
    if (m_loading || m_loadingMore || !m_hasMore)
        return;
    const int largest = m_table->verticalScrollBar()->maximum();
    if (largest <= 0)
        return;
    qCDebug(lcPurchases).noquote() << QStringLiteral("[PURCHASES SCROLL] current=%1, max=%2, remaining=%3")
                                          .arg(value)
                                          .arg(largest)
                                          .arg(largest - value);
    if (largest - value <= kLoadMoreDistance)
        loadMoreWhenNeeded();
}

void PurchaseGrid::loadMoreWhenNeeded() {
    if (m_loading || m_loadingMore || !m_hasMore || m_purchases.isEmpty())
        return;
    loadPage(m_page + 1);
}

// The index and the actions keep no order of their own: a press on their titles leaves the
// order shown as it is.
void PurchaseGrid::onSortIndicator(int column, Qt::SortOrder order) {
    if (column == kIndexColumn || column == kActionsColumn) {
        const QSignalBlocker blocker(m_table->horizontalHeader());
        m_table->horizontalHeader()->setSortIndicator(m_sortColumn, m_sortOrder);
        return;
    }
    m_sortColumn = column;
    m_sortOrder = order;
    applySort();
}

void PurchaseGrid::applySort() {
    if (m_sortColumn >= 0)
        m_table->sortItems(m_sortColumn, m_sortOrder);
}

void PurchaseGrid::applyColumnFilters() {
    QList<std::pair<int, QString>> wanted;
    for (int column = 0; column < kActionsColumn; ++column) {
        const QString text = columnFilter(column)->text().trimmed();
        if (!text.isEmpty())
            wanted.append({column, text});
    }
    for (int row = 0; row < m_table->rowCount(); ++row) {
        bool shown = true;
        for (const auto& [column, text] : wanted) {
            const QTableWidgetItem* item = m_table->item(row, column);
            if (!item || !item->text().contains(text, Qt::CaseInsensitive)) {
                shown = false;
                break;
            }
        }
        m_table->setRowHidden(row, !shown);
    }
}

QCoro::Task<void> PurchaseGrid::loadPage(int page) {
    QPointer<PurchaseGrid> self(this);
    const quint64 generation = m_generation;
    if (page > 0) {
        m_loadingMore = true;
        render();
    }
    PurchaseListQuery query;
    query.date = m_filter.date;
    query.page = page;
    query.size = kPageSize;
    query.supplierId = m_filter.supplierId;
    query.userId = m_filter.userId;
    try {
        QString branchId = m_filter.branchId.value_or(QString());
        if (branchId.isEmpty()) {
            QCoro::Task<QList<BranchModel>> branchesRead = m_services.client.userStorage().fetchBranches();
            const QList<BranchModel> branches = co_await branchesRead;
            if (!self || generation != m_generation)
                co_return;
            if (branches.isEmpty())
                throw std::runtime_error("Foydalanuvchiga hech qanday filial biriktirilmagan");
            branchId = branches.first().id;
        }
        QCoro::Task<PurchaseModelPageable> read = m_services.purchases.fetchPurchaseByBranch(branchId, query);
        const PurchaseModelPageable answer = co_await read;
        if (!self || generation != m_generation)
            co_return;
        const qsizetype before = m_purchases.size();
        m_page = page;
        m_total = answer.totalItem;
        appendRows(answer.list);
        // A page that brings nothing new ends the reading, whatever the count says.
        m_hasMore = !answer.list.isEmpty() && m_purchases.size() < m_total;
        m_loading = false;
        m_loadingMore = false;
        render();
        if (page == 0) {
            qCInfo(lcPurchases).noquote()
                << QStringLiteral("[PURCHASES INITIAL] page=0, received=%1, loaded=%2, total=%3, hasMore=%4")
                       .arg(answer.list.size())
                       .arg(m_purchases.size())
                       .arg(m_total)
                       .arg(m_hasMore);
        } else {
            qCInfo(lcPurchases).noquote()
                << QStringLiteral(
                       "[PURCHASES LOAD MORE] page=%1, received=%2, unique=%3, loaded=%4, total=%5, "
                       "hasMore=%6")
                       .arg(page)
                       .arg(answer.list.size())
                       .arg(m_purchases.size() - before)
                       .arg(m_purchases.size())
                       .arg(m_total)
                       .arg(m_hasMore);
        }
        // The view keeps reading while its rows do not fill it.
        const int rowsHeight = m_table->rowCount() * m_table->verticalHeader()->defaultSectionSize();
        if (rowsHeight < m_table->viewport()->height())
            QTimer::singleShot(0, this, &PurchaseGrid::loadMoreWhenNeeded);
    } catch (...) {
        if (!self || generation != m_generation)
            co_return;
        const std::exception_ptr error = std::current_exception();
        const QString failure = shownReason(error, m_services.tr);
        qCWarning(lcPurchases).noquote() << (page == 0 ? QStringLiteral("[PURCHASES INITIAL ERROR] ")
                                                       : QStringLiteral("[PURCHASES LOAD MORE ERROR] "))
                                         << failure;
        m_loading = false;
        m_loadingMore = false;
        if (page == 0)
            showFailure(error);
        render();
        // The rows read so far stay, and the next scroll to the end asks for the same page again.
        if (page > 0)
            AppToast::errorToast(
                this, m_services.tr.text(QStringLiteral("Keyingi xaridlarni yuklashda xatolik: ")) + failure);
    }
}

void PurchaseGrid::showFailure(std::exception_ptr error) {
    m_failed = true;
    retireWidget(m_failureView);
    m_failureView = loadFailureView(
        m_services.tr, std::move(error), [this] { resetAndReload(); }, m_errorView);
    auto* column = static_cast<QVBoxLayout*>(m_errorView->layout());
    column->insertWidget(1, m_failureView);
}

void PurchaseGrid::writeSums() {
    for (int row = 0; row < m_table->rowCount(); ++row) {
        for (int column = kTotalColumn; column <= kPaidColumn; ++column) {
            QTableWidgetItem* item = m_table->item(row, column);
            item->setText(MoneyFormatterX::formatToSum(
                m_services.formats.formatter(), item->data(PurchaseGridItem::kSortRole).toDouble(), m_services.tr));
        }
    }
}

void PurchaseGrid::appendRows(const QList<PurchaseModel>& purchases) {
    for (const PurchaseModel& purchase : purchases) {
        if (m_known.contains(purchase.id))
            continue;
        m_known.insert(purchase.id, static_cast<int>(m_purchases.size()));
        m_purchases.append(purchase);
        const int row = m_table->rowCount();
        m_table->insertRow(row);
        QString seller = purchase.seller.username.trimmed();
        if (seller.isEmpty())
            seller = purchase.seller.id;
        if (seller.isEmpty())
            seller = QStringLiteral("—");
        const auto money = [this](double amount) {
            return MoneyFormatterX::formatToSum(m_services.formats.formatter(), amount, m_services.tr);
        };
        const std::pair<QString, QVariant> cells[] = {
            {QStringLiteral("#") + QString::number(m_purchases.size()), {}},
            {purchase.invoice, {}},
            {seller, {}},
            {purchase.supplier.name, {}},
            {purchase.branch.name, {}},
            {money(purchase.totalSum), purchase.totalSum},
            {money(purchase.debtSum), purchase.debtSum},
            {money(purchase.paidSum), purchase.paidSum},
            {QDateTime::fromMSecsSinceEpoch(purchase.date).toString(QStringLiteral("dd.MM.yyyy")),
             static_cast<double>(purchase.date)}};
        for (int column = 0; column < kActionsColumn; ++column) {
            auto* item = new PurchaseGridItem(cells[column].first);
            item->setData(PurchaseGridItem::kSortRole, cells[column].second);
            m_table->setItem(row, column, item);
        }
        QFont bold = m_table->font();
        bold.setBold(true);
        m_table->item(row, kDebtColumn)->setFont(bold);
        // Red marks money still owed; a settled purchase is not an alarm.
        if (purchase.debtSum > 0)
            m_table->item(row, kDebtColumn)->setForeground(QColor(0xC6, 0x28, 0x28));
        m_table->item(row, kPaidColumn)->setFont(bold);
        m_table->item(row, kPaidColumn)->setForeground(QColor(0x2E, 0x7D, 0x32));
        auto* actions = new QWidget;
        auto* layout = insetRow(actions, {2, 0, 2, 0});
        auto* view =
            iconButton(actions, QStringLiteral("purchaseView"), m_services.tr, QStringLiteral("purchase_grid.view"),
                       QStringLiteral("visibility"), QColor(0x15, 0x65, 0xc0), 18);
        connect(view, &QPushButton::clicked, this, [this, id = purchase.id] { Q_EMIT viewRequested(id); });
        layout->addWidget(view);
        auto* edit = new QPushButton(QStringLiteral("✎"), actions);
        edit->setObjectName(QStringLiteral("purchaseEdit"));
        bindToolTip(*edit, m_services.tr, QStringLiteral("purchase_grid.edit"));
        const QString id = purchase.id;
        connect(edit, &QPushButton::clicked, this, [this, id] { Q_EMIT editRequested(id); });
        auto* remove = new QPushButton(QStringLiteral("✕"), actions);
        remove->setObjectName(QStringLiteral("purchaseDelete"));
        bindToolTip(*remove, m_services.tr, QStringLiteral("purchase_grid.delete"));
        // A second press confirms, so one slip does not delete a purchase.
        connect(remove, &QPushButton::clicked, this, [this, id, remove] {
            if (remove->property("armed").toBool()) {
                Q_EMIT deleteRequested(id);
                return;
            }
            remove->setProperty("armed", true);
            remove->setText(m_services.tr.text(QStringLiteral("O'chirilsinmi?")));
        });
        edit->setVisible(m_permissions.contains(QStringLiteral("EDIT_PURCHASE")));
        remove->setVisible(m_permissions.contains(QStringLiteral("DELETE_PURCHASE")));
        layout->addWidget(edit);
        layout->addWidget(remove);
        m_table->setCellWidget(row, kActionsColumn, actions);
    }
    // New rows take the order and the filters the user chose for the rows already shown.
    applySort();
    applyColumnFilters();
}

FetchPurchasesPage::FetchPurchasesPage(PurchaseServices services, OpenPurchaseEditor editorOpener, bool inWorkspace,
                                       QWidget* parent)
    : QWidget(parent),
      m_services(services),
      m_openEditor(std::move(editorOpener)),
      m_inWorkspace(inWorkspace),
      m_bloc(new FetchPurchasesBloc(services.purchases, services.users, this)) {
    setObjectName(QStringLiteral("fetchPurchasesPage"));
    const Tr& tr = services.tr;
    auto* layout = new QVBoxLayout(this);
    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    actions->addStretch();
    // Offered once the permission codes are read and hold the right to add.
    m_add = roleButton(this, QStringLiteral("purchasesAdd"), tr, QStringLiteral("purchases.add"), ButtonRole::primary);
    m_add->setIcon(AppStyle::icon(QStringLiteral("add"), AppColors::white, 20));
    m_add->hide();
    connect(m_add, &QPushButton::clicked, this, [this] { openEditor(std::nullopt); });
    auto* refresh = iconButton(this, QStringLiteral("purchasesRefresh"), tr, QStringLiteral("Yangilash"),
                               QStringLiteral("refresh"), AppColors::blue, 20);
    connect(refresh, &QPushButton::clicked, this, [this] {
        m_grid->resetAndReload();
        if (m_cards)
            m_cards->reload();
        m_bloc->add(fetch_purchases_event::DataLoaded{});
    });
    auto* pdf = iconButton(this, QStringLiteral("purchasesPdf"), m_services.tr, QStringLiteral("PDF yuklab olish"),
                           QStringLiteral("picture_as_pdf"), QColor(0xc6, 0x28, 0x28), 20);
    connect(pdf, &QPushButton::clicked, this, [this] { downloadPurchasesPdf(); });
    QPushButton* report =
        iconButton(this, QStringLiteral("purchasesReport"), m_services.tr, QStringLiteral("Mahsulotlar hisoboti"),
                   QStringLiteral("manage_search"), AppColors::white, 20);
    connect(report, &QPushButton::clicked, this, &FetchPurchasesPage::openReport);
    actions->addWidget(m_add);
    actions->addWidget(refresh);
    actions->addWidget(pdf);
    actions->addWidget(report);
    layout->addLayout(actions);

    m_filterToggle = new QPushButton(this);
    m_filterToggle->setObjectName(QStringLiteral("purchasesFilterToggle"));
    m_filterToggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_filterToggle, &QPushButton::clicked, this, [this] { setFilterPanelOpen(m_filterPanel->isHidden()); });
    layout->addWidget(m_filterToggle);
    m_filterPanel = new QWidget(this);
    m_filterPanel->setObjectName(QStringLiteral("purchasesFilterPanel"));
    auto* filters = flushColumn(m_filterPanel);
    m_filterBar = new PurchaseFilterBar(*m_bloc, tr, {QStringLiteral("purchases"), true, Qt::Vertical}, m_filterPanel);
    filters->addWidget(m_filterBar);
    layout->addWidget(m_filterPanel);
    setFilterPanelOpen(false);
    followLanguage(*this, tr, [this] { setFilterPanelOpen(!m_filterPanel->isHidden()); });

    m_grid = new PurchaseGrid(services, this);
    connect(m_grid, &PurchaseGrid::viewRequested, this, &FetchPurchasesPage::showPurchase);
    connect(m_grid, &PurchaseGrid::editRequested, this, [this](const QString& id) { openGridEditor(id); });
    connect(m_grid, &PurchaseGrid::deleteRequested, this, &FetchPurchasesPage::deletePurchase);
    layout->addWidget(m_grid, 1);

    connect(m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &FetchPurchasesPage::onState);
    m_bloc->add(fetch_purchases_event::DataLoaded{});
    readPermissions();
}

QCoro::Task<void> FetchPurchasesPage::readPermissions() {
    const QPointer<FetchPurchasesPage> self(this);
    QCoro::Task<QStringList> reading = m_services.client.userStorage().fetchPermissions();
    const QStringList permissions = co_await reading;
    if (!self)
        co_return;
    qCInfo(lcPurchases).noquote() << QStringLiteral("Permissions loaded: ") + permissions.join(u',');
    m_add->setVisible(permissions.contains(QStringLiteral("ADD_PURCHASE")));
    m_grid->setPermissions(permissions);
    m_cards = new PurchaseCardTable(
        std::make_unique<FetchPurchaseDataSource>(m_services.client, m_services.purchases, permissions), m_services.tr,
        m_services.formats, this);
    connect(m_cards, &PurchaseCardTable::viewRequested, this, &FetchPurchasesPage::showPurchase);
    connect(m_cards, &PurchaseCardTable::editRequested, this, [this](const QString& id) { openEditor(id); });
    connect(m_cards, &PurchaseCardTable::deleteRequested, this, &FetchPurchasesPage::deletePurchase);
    static_cast<QVBoxLayout*>(layout())->addWidget(m_cards, 1);
    onState();
    applyWidth();
}

void FetchPurchasesPage::showPurchase(const QString& purchaseId) {
    showPurchaseInfoDialog(m_services.client, m_services.purchases, m_services.tr, m_services.formats.formatter(), this,
                           purchaseId);
}

void FetchPurchasesPage::deletePurchase(const QString& purchaseId) {
    m_bloc->add(fetch_purchases_event::DeletePurchase{purchaseId});
}

bool FetchPurchasesPage::wide() const {
    return window()->width() >= 900;
}

void FetchPurchasesPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyWidth();
}

void FetchPurchasesPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    applyWidth();
}

// Both layouts stay over the one container, so crossing 900 keeps the filters as chosen.
void FetchPurchasesPage::applyWidth() {
    const bool grid = wide();
    m_grid->setVisible(grid);
    if (m_cards)
        m_cards->setVisible(!grid);
}

void FetchPurchasesPage::setFilterPanelOpen(bool open) {
    m_filterPanel->setVisible(open);
    m_filterToggle->setText(m_services.tr.text(open ? QStringLiteral("close_filter") : QStringLiteral("Filter")));
    m_filterToggle->setIcon(
        AppStyle::icon(open ? QStringLiteral("close") : QStringLiteral("filter_list"), AppColors::blue, 18));
}

QCoro::Task<void> FetchPurchasesPage::downloadPurchasesPdf() {
    const QPointer<FetchPurchasesPage> self(this);
    const FetchPurchasesState state = m_bloc->state();
    ApiClient& client = m_services.client;
    const Tr& tr = m_services.tr;
    const auto failed = [self, &tr](const QString& text) {
        if (self)
            AppToast::errorToast(self, tr.text(QStringLiteral("PDF xatosi: ")) + text);
    };
    try {
        QString branchId = state.branch ? state.branch->id : QString();
        if (branchId.isEmpty()) {
            QCoro::Task<QList<BranchModel>> readingBranches = client.userStorage().fetchBranches();
            const QList<BranchModel> stored = co_await readingBranches;
            if (stored.isEmpty())
                throw PlainException(tr.text(QStringLiteral("Filial topilmadi")));
            branchId = stored.first().id;
        }
        const auto encoded = [](const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); };
        QString path = QStringLiteral("purchase/pdf?branchId=") + encoded(branchId);
        if (state.user)
            path += QStringLiteral("&userId=") + encoded(state.user->id);
        if (state.supplier)
            path += QStringLiteral("&supplierId=") + encoded(state.supplier->id);
        if (state.date)
            path += QStringLiteral("&date=") + encoded(*state.date);
        QCoro::Task<QByteArray> download = client.downloadFile(path);
        const QByteArray pdf = co_await download;
        if (pdf.isEmpty())
            throw PlainException(tr.text(QStringLiteral("PDF bo'sh qaytdi")));
        if (!self)
            co_return;
        auto saving = saveBytesAs(this, QStringLiteral("Haridlar ro'yxati PDF faylini saqlash"),
                                  QStringLiteral("xaridlar_royxati.pdf"), QStringLiteral("PDF (*.pdf)"), pdf,
                                  QStringLiteral("purchasesPdfSaveDialog"));
        const std::optional<QString> saved = co_await std::move(saving);
        if (saved && self)
            AppToast::successToast(self, tr.text(QStringLiteral("PDF fayl saqlandi")));
    } catch (...) {
        failed(shownReason(std::current_exception()));
    }
}

FetchPurchasesPage::~FetchPurchasesPage() {
    m_bloc->close();
}

void FetchPurchasesPage::onState() {
    const FetchPurchasesState state = m_bloc->state();
    m_filterBar->render(state);
    const PurchaseGrid::Filter filter{.branchId = chosenId(state.branch),
                                      .supplierId = chosenId(state.supplier),
                                      .userId = chosenId(state.user),
                                      .date = state.date};
    m_grid->setFilter(filter);
    if (m_cards)
        m_cards->setFilters({filter.branchId, filter.supplierId, filter.userId, filter.date});
    if (m_shown && m_shown->status != state.status) {
        if (state.status == FetchPurchasesStatus::success) {
            AppToast::successToast(this, m_services.tr.text(QStringLiteral("Muvaffaqiyatli o'chirildi")));
            m_grid->resetAndReload();
            if (m_cards)
                m_cards->reload();
        } else if (state.status == FetchPurchasesStatus::failure) {
            AppToast::errorToast(
                this, state.errorText.isEmpty() ? m_services.tr.text(QStringLiteral("Xatolik")) : state.errorText);
        }
    }
    m_shown = state;
}

void FetchPurchasesPage::openReport() {
    // A window of the list's own, so the filters it shares never outlive the list.
    auto report = std::make_unique<PurchasedProductsReportPage>(m_services, m_bloc);
    if (m_services.showFramed) {
        m_services.showFramed(this, std::move(report), m_services.tr.text(QStringLiteral("purchase.title")));
        return;
    }
    PurchasedProductsReportPage* shown = report.release();
    shown->setParent(this, Qt::Window);
    shown->setAttribute(Qt::WA_DeleteOnClose);
    shown->setWindowTitle(m_services.tr.text(QStringLiteral("Mahsulotlar hisoboti")));
    shown->resize(1100, 700);
    shown->show();
}

QCoro::Task<void> FetchPurchasesPage::openEditor(std::optional<QString> purchaseId) {
    if (!m_openEditor)
        co_return;
    QPointer<FetchPurchasesPage> self(this);
    QCoro::Task<bool> opened = m_openEditor(this, m_inWorkspace, purchaseId);
    const bool saved = co_await opened;
    if (self && saved) {
        m_grid->resetAndReload();
        if (m_cards)
            m_cards->reload();
    }
}

QCoro::Task<void> FetchPurchasesPage::openGridEditor(QString purchaseId) {
    if (!m_openEditor)
        co_return;
    QPointer<FetchPurchasesPage> self(this);
    QCoro::Task<bool> opened = m_openEditor(this, true, std::move(purchaseId));
    co_await opened;
    if (self)
        m_grid->resetAndReload();
}

}  // namespace kavsar::purchases

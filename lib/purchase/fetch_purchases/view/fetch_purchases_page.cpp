#include "purchase/fetch_purchases/view/fetch_purchases_page.h"

#include "api_client/api_client.h"
#include "api_client/src/user_storage/user_storage.h"
#include "app_ui/app_style.h"
#include "app_ui/app_toast.h"
#include "app_ui/money_formatter.h"
#include "purchase/fetch_purchases/view/purchased_products_report_page.h"
#include "purchase/purchase_info/purchase_info_dialog.h"
#include "repositories/purchase_repository.h"
#include "services/translation/tr.h"
#include "ui_custom/choice_field.h"

#include <QColor>
#include <QDateEdit>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kavsar::purchase {

namespace {

Q_LOGGING_CATEGORY(lcPurchases, "kavsar.purchase.list")

using namespace fetch_purchases_event;

QString purchaseListFailure(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QStringLiteral("Exception: ") + QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Xatolik yuz berdi");
    }
}

}  // namespace

PurchaseGrid::PurchaseGrid(PurchaseServices services, QWidget* parent) : QWidget(parent), m_services(services) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_table = new QTableWidget(0, 8, this);
    m_table->setObjectName(QStringLiteral("purchasesGrid"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("№"), QStringLiteral("Sana"), QStringLiteral("Taminotchi"),
                                        QStringLiteral("Filial"), QStringLiteral("Jami"), QStringLiteral("To'langan"),
                                        QStringLiteral("Qarz"), QString()});
    m_table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(m_table, 1);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("purchasesGridStatus"));
    m_status->setTextFormat(Qt::PlainText);
    layout->addWidget(m_status);
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        QScrollBar* bar = m_table->verticalScrollBar();
        if (value >= bar->maximum() - 3 * m_table->verticalHeader()->defaultSectionSize())
            loadMoreWhenNeeded();
    });
    resetAndReload();
}

void PurchaseGrid::setFilter(const Filter& filter) {
    if (filter == m_filter)
        return;
    m_filter = filter;
    resetAndReload();
}

void PurchaseGrid::resetAndReload() {
    ++m_generation;
    m_purchases.clear();
    m_known.clear();
    m_table->setRowCount(0);
    m_page = 0;
    m_total = 0;
    m_hasMore = true;
    m_loading = false;
    loadPage(0);
}

void PurchaseGrid::loadMoreWhenNeeded() {
    if (m_loading || !m_hasMore || m_purchases.isEmpty())
        return;
    loadPage(m_page + 1);
}

QCoro::Task<void> PurchaseGrid::loadPage(int page) {
    QPointer<PurchaseGrid> self(this);
    const quint64 generation = m_generation;
    m_loading = true;
    m_status->setText(QStringLiteral("Yuklanmoqda..."));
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
        m_page = page;
        m_total = answer.totalItem;
        appendRows(answer.list);
        // A page that brings nothing new ends the reading, whatever the count says.
        m_hasMore = !answer.list.isEmpty() && m_purchases.size() < m_total;
        m_loading = false;
        m_status->setText(QStringLiteral("%1 / %2").arg(m_purchases.size()).arg(m_total));
        qCInfo(lcPurchases).noquote() << QStringLiteral("[PURCHASES] page=%1, received=%2, loaded=%3, total=%4")
                                             .arg(page)
                                             .arg(answer.list.size())
                                             .arg(m_purchases.size())
                                             .arg(m_total);
        // The view keeps reading while its rows do not fill it.
        const int rowsHeight = m_table->rowCount() * m_table->verticalHeader()->defaultSectionSize();
        if (rowsHeight < m_table->viewport()->height())
            QTimer::singleShot(0, this, &PurchaseGrid::loadMoreWhenNeeded);
    } catch (...) {
        if (!self || generation != m_generation)
            co_return;
        m_loading = false;
        m_hasMore = false;
        m_status->setText(purchaseListFailure(std::current_exception()));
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
        const QStringList cells{QString::number(row + 1),
                                QDateTime::fromMSecsSinceEpoch(purchase.date).toString(QStringLiteral("dd.MM.yyyy")),
                                purchase.supplier.name,
                                purchase.branch.name,
                                MoneyFormatterX::formatToSum(purchase.totalSum),
                                MoneyFormatterX::formatToSum(purchase.paidSum),
                                MoneyFormatterX::formatToSum(purchase.debtSum)};
        for (int column = 0; column < cells.size(); ++column)
            m_table->setItem(row, column, new QTableWidgetItem(cells[column]));
        auto* actions = new QWidget;
        auto* layout = new QHBoxLayout(actions);
        layout->setContentsMargins(2, 0, 2, 0);
        auto* view = new QPushButton(actions);
        view->setObjectName(QStringLiteral("purchaseView"));
        view->setToolTip(QStringLiteral("Ko'rish"));
        AppStyle::setIcon(*view, QStringLiteral("visibility"), QColor(0x15, 0x65, 0xc0), 18);
        connect(view, &QPushButton::clicked, this, [this, id = purchase.id] { Q_EMIT viewRequested(id); });
        layout->addWidget(view);
        auto* edit = new QPushButton(QStringLiteral("✎"), actions);
        edit->setObjectName(QStringLiteral("purchaseEdit"));
        edit->setToolTip(QStringLiteral("Tahrirlash"));
        const QString id = purchase.id;
        connect(edit, &QPushButton::clicked, this, [this, id] { Q_EMIT editRequested(id); });
        auto* remove = new QPushButton(QStringLiteral("✕"), actions);
        remove->setObjectName(QStringLiteral("purchaseDelete"));
        remove->setToolTip(QStringLiteral("O'chirish"));
        // A second press confirms, so one slip does not delete a purchase.
        connect(remove, &QPushButton::clicked, this, [this, id, remove] {
            if (remove->property("armed").toBool()) {
                Q_EMIT deleteRequested(id);
                return;
            }
            remove->setProperty("armed", true);
            remove->setText(QStringLiteral("O'chirilsinmi?"));
        });
        layout->addWidget(edit);
        layout->addWidget(remove);
        m_table->setCellWidget(row, 7, actions);
    }
}

FetchPurchasesPage::FetchPurchasesPage(PurchaseServices services, OpenPurchaseEditor editorOpener, QWidget* parent)
    : QWidget(parent),
      m_services(services),
      m_openEditor(std::move(editorOpener)),
      m_bloc(new FetchPurchasesBloc(services.purchases, services.users, this)) {
    setObjectName(QStringLiteral("fetchPurchasesPage"));
    const Tr& tr = services.tr;
    auto* layout = new QVBoxLayout(this);
    auto* filters = new QHBoxLayout;
    m_branch = new ChoiceField<BranchModel>(
        tr.text(QStringLiteral("branch")), tr.text(QStringLiteral("select_branch")),
        [](const BranchModel& b) { return b.name; }, [](const BranchModel& b) { return b.id; },
        [this](const BranchModel& b) { m_bloc->add(BranchChanged{b}); }, this);
    m_branch->setObjectName(QStringLiteral("purchasesBranch"));
    m_supplier = new ChoiceField<SupplierModel>(
        tr.text(QStringLiteral("dealers")), tr.text(QStringLiteral("select_dealer")),
        [](const SupplierModel& s) { return s.name; }, [](const SupplierModel& s) { return s.id; },
        [this](const SupplierModel& s) { m_bloc->add(SupplierChanged{s}); }, this);
    m_supplier->setObjectName(QStringLiteral("purchasesSupplier"));
    m_user = new ChoiceField<UserModel>(
        tr.text(QStringLiteral("employees")), tr.text(QStringLiteral("select_employee")),
        [](const UserModel& u) { return u.username; }, [](const UserModel& u) { return u.id; },
        [this](const UserModel& u) { m_bloc->add(UserChanged{u}); }, this);
    m_user->setObjectName(QStringLiteral("purchasesUser"));
    m_date = new QDateEdit(QDate::currentDate(), this);
    m_date->setObjectName(QStringLiteral("purchasesDate"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_date->setMinimumDate(QDate(2000, 1, 1));
    m_date->setMaximumDate(QDate(2100, 1, 1));
    connect(m_date, &QDateEdit::userDateChanged, this,
            [this](QDate date) { m_bloc->add(DateChanged{date.toString(QStringLiteral("yyyy-MM-dd"))}); });
    m_clearDate = new QPushButton(QStringLiteral("✕"), this);
    m_clearDate->setObjectName(QStringLiteral("purchasesClearFilters"));
    m_clearDate->setToolTip(QStringLiteral("Filtrlarni tozalash"));
    connect(m_clearDate, &QPushButton::clicked, this, [this] {
        m_bloc->add(BranchChanged{std::nullopt});
        m_bloc->add(SupplierChanged{std::nullopt});
        m_bloc->add(UserChanged{std::nullopt});
        m_bloc->add(DateChanged{std::nullopt});
    });
    filters->addWidget(m_branch, 1);
    filters->addWidget(m_supplier, 1);
    filters->addWidget(m_user, 1);
    filters->addWidget(m_date);
    filters->addWidget(m_clearDate);
    layout->addLayout(filters);

    auto* actions = new QHBoxLayout;
    auto* add = new QPushButton(tr.text(QStringLiteral("Yangi xarid")), this);
    add->setObjectName(QStringLiteral("purchasesAdd"));
    connect(add, &QPushButton::clicked, this, [this] { openEditor(std::nullopt); });
    auto* refresh = new QPushButton(tr.text(QStringLiteral("Yangilash")), this);
    refresh->setObjectName(QStringLiteral("purchasesRefresh"));
    connect(refresh, &QPushButton::clicked, this, [this] {
        m_bloc->add(DataLoaded{});
        m_grid->resetAndReload();
    });
    auto* report = new QPushButton(QStringLiteral("Mahsulotlar hisoboti"), this);
    report->setObjectName(QStringLiteral("purchasesReport"));
    connect(report, &QPushButton::clicked, this, &FetchPurchasesPage::openReport);
    actions->addWidget(add);
    actions->addWidget(refresh);
    actions->addWidget(report);
    actions->addStretch();
    layout->addLayout(actions);

    m_grid = new PurchaseGrid(services, this);
    connect(m_grid, &PurchaseGrid::viewRequested, this, [this](const QString& id) {
        showPurchaseInfoDialog(m_services.client, m_services.purchases, m_services.tr, this, id);
    });
    connect(m_grid, &PurchaseGrid::editRequested, this, [this](const QString& id) { openEditor(id); });
    connect(m_grid, &PurchaseGrid::deleteRequested, this,
            [this](const QString& id) { m_bloc->add(DeletePurchase{id}); });
    layout->addWidget(m_grid, 1);

    connect(m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &FetchPurchasesPage::onState);
    m_bloc->add(DataLoaded{});
}

FetchPurchasesPage::~FetchPurchasesPage() {
    m_bloc->close();
}

void FetchPurchasesPage::onState() {
    const FetchPurchasesState state = m_bloc->state();
    m_branch->show(state.branches, state.branch);
    m_supplier->show(state.suppliers, state.supplier);
    m_user->show(state.users, state.user);
    if (state.date) {
        const QSignalBlocker quiet(m_date);
        m_date->setDate(QDate::fromString(*state.date, QStringLiteral("yyyy-MM-dd")));
    }
    PurchaseGrid::Filter filter;
    if (state.branch)
        filter.branchId = state.branch->id;
    if (state.supplier)
        filter.supplierId = state.supplier->id;
    if (state.user)
        filter.userId = state.user->id;
    filter.date = state.date;
    m_grid->setFilter(filter);
    if (m_shown && m_shown->status != state.status) {
        if (state.status == FetchPurchasesStatus::success) {
            AppToast::successToast(this, QStringLiteral("Xarid o'chirildi"));
            m_grid->resetAndReload();
        } else if (state.status == FetchPurchasesStatus::failure) {
            AppToast::errorToast(this, state.errorText.isEmpty() ? QStringLiteral("Xatolik") : state.errorText);
        }
    }
    m_shown = state;
}

void FetchPurchasesPage::openReport() {
    // A window of the list's own, so the filters it shares never outlive the list.
    auto* report = new PurchasedProductsReportPage(m_services, m_bloc, this);
    report->setWindowFlag(Qt::Window);
    report->setAttribute(Qt::WA_DeleteOnClose);
    report->setWindowTitle(QStringLiteral("Mahsulotlar hisoboti"));
    report->resize(1100, 700);
    report->show();
}

QCoro::Task<void> FetchPurchasesPage::openEditor(std::optional<QString> purchaseId) {
    if (!m_openEditor)
        co_return;
    QPointer<FetchPurchasesPage> self(this);
    QCoro::Task<bool> opened = m_openEditor(purchaseId);
    const bool saved = co_await opened;
    if (self && saved)
        m_grid->resetAndReload();
}

}  // namespace kavsar::purchase

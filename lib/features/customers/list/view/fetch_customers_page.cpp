#include "features/customers/list/view/fetch_customers_page.h"

#include "core/api_client/api_client.h"
#include "core/repositories/trade_repository.h"
#include "core/repositories/user_repository.h"
#include "core/translation/tr.h"
#include "features/customers/add_customer/view/add_customer_dialog.h"
#include "features/customers/branch_qr/branch_qr_dialog.h"
#include "features/customers/list/widgets/customer_card.h"
#include "features/customers/list/widgets/customer_filters.h"
#include "features/customers/repayment/customer_repayment_dialog.h"
#include "features/customers/service/customer_data_source.h"
#include "features/customers/service/customer_failure.h"
#include "features/customers/service/customer_import_export.h"
#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "kit/style/app_toast.h"
#include "kit/style/dialog_result.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_buttons.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/load_failure_slot.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kavsar::customers {

namespace {

Q_LOGGING_CATEGORY(lcCustomerPage, "kavsar.customer.page")

constexpr int kGridColumns = 5;

QLabel* sectionDivider(const Tr& tr, const QString& key, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setProperty("customerSection", true);
    bindText(*label, tr, key);
    return label;
}

}  // namespace

FetchCustomersPage::FetchCustomersPage(CustomerServices services, QWidget* parent)
    : QWidget(parent), m_services(std::move(services)) {
    setObjectName(QStringLiteral("fetchCustomersPage"));
    Tr& tr = m_services.tr;
    m_bloc = new FetchCustomersBloc(m_services.customers, m_services.users, this);
    m_source = new CustomerDataSourceAsync(m_services.client, m_services.customers, this);
    m_search = std::make_unique<CustomerService>(m_services.client);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(sectionDivider(tr, QStringLiteral("search_filter_clients"), this));
    m_filters = new DynamicSearchAndFilter(
        *m_bloc, tr, [this](const QString& text) { searchCustomers(text); }, this);
    layout->addWidget(m_filters);
    layout->addWidget(sectionDivider(tr, QStringLiteral("clients_list"), this));

    m_stack = new QStackedWidget(this);
    m_emptyState = new QWidget(m_stack);
    m_emptyState->setObjectName(QStringLiteral("customersEmptyState"));
    auto* empty = new QVBoxLayout(m_emptyState);
    empty->addStretch();
    auto* face = new QLabel(QStringLiteral("☹"), m_emptyState);
    face->setObjectName(QStringLiteral("customersNotFoundFace"));
    face->setAlignment(Qt::AlignCenter);
    empty->addWidget(face);
    auto* notFound =
        translatedLabel(tr, QStringLiteral("client_not_found"), m_emptyState, QStringLiteral("customersNotFound"));
    notFound->setAlignment(Qt::AlignCenter);
    empty->addWidget(notFound);
    m_actionsPanel = new QWidget(m_emptyState);
    m_actionsPanel->setObjectName(QStringLiteral("customerActionsPanel"));
    auto* panel = new QVBoxLayout(m_actionsPanel);
    auto* addNew = new AddButton([this] { addCustomer(); }, tr.text(QStringLiteral("Yangi qo'shish")), m_actionsPanel);
    addNew->setObjectName(QStringLiteral("panelAddCustomerButton"));
    panel->addWidget(addNew, 0, Qt::AlignHCenter);
    // The import's branch choice sits over the whole window, so it works on the
    // application-wide list state.
    if (m_services.appCustomers) {
        auto* import = new QPushButton(tr.text(QStringLiteral("⇪ Excel'dan import qilish")), m_actionsPanel);
        import->setObjectName(QStringLiteral("panelImportButton"));
        connect(import, &QPushButton::clicked, this, [this] { importCustomers(); });
        panel->addWidget(import, 0, Qt::AlignHCenter);
    }
    auto* qr = new QPushButton(tr.text(QStringLiteral("▦ QR orqali ulashish")), m_actionsPanel);
    qr->setObjectName(QStringLiteral("panelBranchQrButton"));
    connect(qr, &QPushButton::clicked, this, [this] { shareBranchQr(); });
    panel->addWidget(qr, 0, Qt::AlignHCenter);
    m_actionsPanel->hide();
    empty->addWidget(m_actionsPanel, 0, Qt::AlignHCenter);
    empty->addStretch();
    m_stack->addWidget(m_emptyState);

    m_scroll = new QScrollArea(m_stack);
    m_scroll->setObjectName(QStringLiteral("customerGrid"));
    m_scroll->setWidgetResizable(true);
    m_gridHost = new QWidget(m_scroll);
    m_grid = new QGridLayout(m_gridHost);
    m_grid->setSpacing(8);
    m_grid->setAlignment(Qt::AlignTop);
    m_scroll->setWidget(m_gridHost);
    m_stack->addWidget(m_scroll);
    layout->addWidget(m_stack, 1);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value == m_scroll->verticalScrollBar()->maximum() && value > 0)
            onScroll();
    });

    m_bottomBar = new QWidget(this);
    auto* bottom = flushColumn(m_bottomBar);
    auto* add = new QPushButton(m_bottomBar);
    add->setObjectName(QStringLiteral("addNewClientButton"));
    add->setIcon(AppStyle::icon(QStringLiteral("add"), AppColors::primary, 18));
    add->setIconSize(QSize(18, 18));
    bindText(*add, tr, QStringLiteral("add_new_client"));
    connect(add, &QPushButton::clicked, this, [this] { addCustomer(); });
    bottom->addWidget(add);
    m_bottomBar->hide();
    layout->addWidget(m_bottomBar);

    m_previous = m_bloc->state();
    connect(m_bloc, &toolkit::bloc::BlocBase::stateChanged, this, &FetchCustomersPage::onStateChanged);
    m_bloc->add(DataLoaded{});
    loadPermissions();
    loadInitialCustomers();
}

FetchCustomersPage::~FetchCustomersPage() {
    m_bloc->close();
}

QList<Customer> FetchCustomersPage::shownRows() const {
    if (m_searchResults.isEmpty())
        return m_source->customers();
    QList<Customer> rows;
    for (const CustomerModel& found : m_searchResults)
        rows << found.toRow();
    return rows;
}

QCoro::Task<void> FetchCustomersPage::loadPermissions() {
    QPointer<FetchCustomersPage> self(this);
    auto read = m_services.storage.fetchPermissions();
    const QStringList permissions = co_await read;
    if (!self)
        co_return;
    m_permissions = permissions;
    render();
}

QCoro::Task<void> FetchCustomersPage::loadInitialCustomers() {
    QPointer<FetchCustomersPage> self(this);
    const int generation = ++m_loadGeneration;
    m_loading = true;
    m_firstPageHasRows = false;
    render();
    bool offline = false;
    QList<Customer> rows;
    std::exception_ptr failure;
    try {
        auto load = m_source->getCustomers();
        rows = co_await load;
    } catch (const PlainException& error) {
        offline = error.message() == u"Internetga ulanish yo'q";
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self || generation != m_loadGeneration)
        co_return;
    m_loading = false;
    m_firstPageHasRows = !rows.isEmpty();
    m_failure = replaceLoadFailure(m_failure, *m_stack, m_services.tr, failure, [this] { reloadCustomerList(); });
    if (offline) {
        AppNotice::show(this,
                        m_services.tr.text(QStringLiteral(
                            "Internet Connection Error: No internet connection. Please check your connection.")),
                        std::chrono::seconds(5));
    }
    render();
}

QCoro::Task<void> FetchCustomersPage::onScroll() {
    qCDebug(lcCustomerPage) << "Reached the end of the list.";
    if (m_loading)
        co_return;
    QPointer<FetchCustomersPage> self(this);
    m_loading = true;
    auto more = m_source->fetchMoreCustomers();
    co_await more;
    if (!self)
        co_return;
    m_loading = false;
    render();
    qCDebug(lcCustomerPage) << "Loaded more customers, total: " << m_source->customers().size();
}

QCoro::Task<void> FetchCustomersPage::reloadCustomerList() {
    m_searchResults.clear();
    m_source->clear();
    auto load = loadInitialCustomers();
    co_await load;
}

QCoro::Task<void> FetchCustomersPage::searchCustomers(QString query) {
    QPointer<FetchCustomersPage> self(this);
    const int generation = ++m_searchGeneration;
    if (query.isEmpty()) {
        m_searchResults.clear();
        render();
        co_return;
    }
    m_loading = true;
    std::optional<QList<CustomerModel>> found;
    try {
        auto searchCall = m_search->searchCustomers(query);
        found = co_await searchCall;
    } catch (...) {
        if (self)
            qCWarning(lcCustomerPage).noquote()
                << "Error searching customers: " + customerErrorText(std::current_exception());
    }
    if (!self)
        co_return;
    m_loading = false;
    // An answer to an earlier keystroke that arrives after a later one is dropped.
    if (generation != m_searchGeneration)
        co_return;
    if (found)
        m_searchResults = *found;
    render();
}

void FetchCustomersPage::onStateChanged() {
    const FetchCustomersState state = m_bloc->state();
    const FetchCustomersState previous = std::exchange(m_previous, state);
    bool reload = false;
    if (state.branch != previous.branch) {
        m_source->branchChanged(state.branch ? std::optional<QString>(state.branch->id) : std::nullopt);
        reload = true;
    }
    if (state.customerGroupModel != previous.customerGroupModel) {
        m_source->customerGroupChanged(state.customerGroupModel ? state.customerGroupModel->id : std::nullopt);
        reload = true;
    }
    if (state.customerDebt != previous.customerDebt) {
        m_source->filterCustomerDebt(state.customerDebt ? std::optional<QString>(nameOf(*state.customerDebt))
                                                        : std::nullopt);
        reload = true;
    }
    if (reload)
        reloadCustomerList();
}

void FetchCustomersPage::render() {
    const bool permissionsKnown = m_permissions.has_value();
    m_bottomBar->setVisible(permissionsKnown && m_permissions->contains(QStringLiteral("ADD_CUSTOMER")));
    m_actionsPanel->setVisible(permissionsKnown && hasPermission(*m_permissions));

    retireLayoutItems(*m_grid);
    // An unread list is told as such, never as "no customer found".
    if (m_failure) {
        m_stack->setCurrentWidget(m_failure);
        return;
    }
    if (!m_firstPageHasRows) {
        m_stack->setCurrentWidget(m_emptyState);
        return;
    }
    const QList<Customer> rows = shownRows();
    for (int row = 0; row < m_grid->rowCount(); ++row)
        m_grid->setRowStretch(row, 0);
    for (qsizetype i = 0; i < rows.size(); ++i)
        m_grid->addWidget(buildCustomerCard(rows.at(i)), int(i / kGridColumns), int(i % kGridColumns));
    // The space under the last row stays below it, not spread between the rows.
    m_grid->setRowStretch(int((rows.size() + kGridColumns - 1) / kGridColumns), 1);
    m_stack->setCurrentWidget(m_scroll);
    // A first page that does not fill the view cannot be scrolled to its end: fetch on until
    // it does or the server has no more.
    QPointer<FetchCustomersPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self || self->m_loading || !self->m_searchResults.isEmpty() || !self->m_source->hasMore() ||
            !self->isVisible())
            return;
        if (self->m_scroll->verticalScrollBar()->maximum() == 0)
            self->onScroll();
    });
}

QWidget* FetchCustomersPage::buildCustomerCard(const Customer& customer) {
    const QString id = customer.id;
    CustomerCardActions actions;
    actions.onEdit = [this, id] { editCustomer(id); };
    actions.onDelete = [this, id] { removeCustomer(id); };
    actions.onView = [this, id] {
        if (m_services.openDetail)
            m_services.openDetail(id);
    };
    actions.onAddFunds = [this, id] { repayCustomer(id); };
    actions.onLocation = [this, customer] { showLocation(customer); };
    return new CustomerCard(customer, m_permissions.value_or(QStringList()), std::move(actions), m_services,
                            m_gridHost);
}

QCoro::Task<void> FetchCustomersPage::addCustomer() {
    QPointer<FetchCustomersPage> self(this);
    auto dialog = showCustomerDialog(this, m_services, std::nullopt);
    const bool saved = co_await dialog;
    if (self && saved)
        reloadCustomerList();
}

QCoro::Task<void> FetchCustomersPage::editCustomer(QString customerId) {
    QPointer<FetchCustomersPage> self(this);
    auto dialog = showCustomerDialog(this, m_services, customerId);
    const bool saved = co_await dialog;
    if (!self || !saved)
        co_return;
    // The card's refresh: the paged rows reload, the search results stay.
    const int generation = ++m_loadGeneration;
    auto refresh = m_source->refreshDatasource();
    QList<Customer> rows;
    try {
        rows = co_await refresh;
    } catch (...) {
    }
    if (!self || generation != m_loadGeneration)
        co_return;
    m_firstPageHasRows = !rows.isEmpty();
    render();
}

QCoro::Task<void> FetchCustomersPage::removeCustomer(QString customerId) {
    QPointer<FetchCustomersPage> self(this);
    auto ask = deleteCustomer(this, *m_bloc, m_services.tr, customerId);
    const bool deleted = co_await ask;
    if (self && deleted)
        reloadCustomerList();
}

QCoro::Task<void> FetchCustomersPage::repayCustomer(QString customerId) {
    QPointer<FetchCustomersPage> self(this);
    auto dialog = showCustomerRepaymentDialog(this, m_services, customerId, QString());
    const bool saved = co_await dialog;
    if (self && saved)
        reloadCustomerList();
}

QCoro::Task<void> FetchCustomersPage::importCustomers() {
    QPointer<FetchCustomersPage> self(this);
    auto service = std::make_shared<CustomerImportExportService>(m_services, *m_services.appCustomers);
    auto ask = service->showBranchSelectionDialog(this);
    const std::optional<BranchModel> branch = co_await ask;
    if (!self || !branch)
        co_return;
    auto run = service->importCustomers(this, branch->id);
    co_await run;
    if (self)
        reloadCustomerList();
}

QCoro::Task<void> FetchCustomersPage::shareBranchQr() {
    QPointer<FetchCustomersPage> self(this);
    QList<BranchModel> branches;
    BusinessModel business;
    try {
        auto branchesCall = m_services.storage.fetchBranches();
        branches = co_await branchesCall;
        if (!self)
            co_return;
        auto businessCall = getBusinessInfo(m_services.client);
        business = co_await businessCall;
    } catch (...) {
        qCWarning(lcCustomerPage).noquote() << customerErrorText(std::current_exception());
        co_return;
    }
    if (!self || branches.isEmpty())
        co_return;
    auto dialog = showBranchQrDialog(this, branches, business, m_services.storage, m_services.tr);
    co_await dialog;
}

void FetchCustomersPage::showLocation(const Customer& customer) {
    const QString uri = geoUri(customer.latitude, customer.longitude);
    if (!m_services.openUrl || !m_services.openUrl(uri))
        qCInfo(lcCustomerPage) << "Could not launch location URL";
}

QCoro::Task<bool> deleteCustomer(QWidget* context, FetchCustomersBloc& bloc, Tr& tr, QString customerId) {
    auto* alert = new AppDialog(tr.text(QStringLiteral("delete_customer")), context);
    alert->setObjectName(QStringLiteral("deleteCustomerAlert"));
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setTitleIcon(QStringLiteral("warning"), AppColors::danger);
    QLabel* question = plainLabel(tr.text(QStringLiteral("confirm_delete")), alert, LabelWrap::Words);
    alert->content()->addWidget(question);
    auto* answers = new QHBoxLayout;
    answers->addStretch(1);
    auto* no = new QPushButton(tr.text(QStringLiteral("exit")), alert);
    // The safe choice takes Enter.
    no->setDefault(true);
    QObject::connect(no, &QPushButton::clicked, alert, &QDialog::reject);
    answers->addWidget(no);
    auto* yes = new QPushButton(tr.text(QStringLiteral("delete")), alert);
    yes->setObjectName(QStringLiteral("confirmDeleteButton"));
    yes->setProperty("role", QStringLiteral("danger"));
    QObject::connect(yes, &QPushButton::clicked, alert, &QDialog::accept);
    answers->addWidget(yes);
    alert->content()->addLayout(answers);
    DialogResult answered{alert};
    alert->open();
    const int answer = co_await answered;
    if (answer != QDialog::Accepted)
        co_return false;

    QPointer<FetchCustomersBloc> state(&bloc);
    QPointer<QWidget> where(context);
    // The wait for the server's answer cannot be closed: the deletion is out either way.
    auto* progress = new AppDialog(QString(), context);
    progress->setObjectName(QStringLiteral("deleteCustomerProgress"));
    progress->setAttribute(Qt::WA_DeleteOnClose);
    progress->setModal(true);
    progress->setClosable(false);
    auto* ring = new QProgressBar(progress);
    ring->setRange(0, 0);
    progress->content()->addWidget(ring);
    auto outcome = std::make_shared<std::optional<QString>>();  // none: deleted
    auto sawLoading = std::make_shared<bool>(false);
    QObject::connect(&bloc, &toolkit::bloc::BlocBase::stateChanged, progress, [progress, state, outcome, sawLoading] {
        const FetchCustomersStatus status = state->state().status;
        if (status == FetchCustomersStatus::loading) {
            *sawLoading = true;
            return;
        }
        if (!*sawLoading)
            return;
        if (status == FetchCustomersStatus::success)
            progress->accept();
        else if (status == FetchCustomersStatus::failure) {
            *outcome = state->state().errorText;
            progress->done(QDialog::Rejected);
        }
    });
    DialogResult finished{progress};
    progress->open();
    bloc.add(DeleteCustomer{customerId});
    const int result = co_await finished;
    if (!where)
        co_return false;
    if (result == QDialog::Accepted) {
        AppToast::successToast(where, tr.text(QStringLiteral("customer_deleted")));
        co_return true;
    }
    if (*outcome)
        AppToast::errorToast(where, **outcome);
    co_return false;
}

}  // namespace kavsar::customers

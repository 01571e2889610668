#include "features/orders/page/waiting_screen.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
#include "core/formats/number_format.h"
#include "core/orders/waiting_service.h"
#include "core/repositories/user_repository.h"
#include "core/translation/tr.h"
#include "features/counter/bloc/trade_window_bloc.h"
#include "features/counter/view/dialogs/customer_drop_down.h"
#include "features/counter/widgets/counter_dialogs.h"
#include "features/orders/board/waiting_kanban_board.h"
#include "features/orders/card/second_ticker.h"
#include "features/orders/card/waiting_card.h"
#include "features/orders/cars/service/car_requests.h"
#include "features/orders/detail/kanban_order_details_dialog.h"
#include "features/orders/detail/waiting_detail_dialog.h"
#include "features/orders/page/waiting_drop.h"
#include "features/workflow/bloc/workflow_provider.h"
#include "kit/style/app_style.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/busy_bar.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/frameless_scroll.h"
#include "kit/widgets/layout_items.h"
#include "kit/widgets/load_failure.h"
#include "kit/widgets/load_failure_slot.h"
#include "kit/widgets/notice_bar.h"
#include "kit/widgets/retire_widget.h"
#include "kit/widgets/translated_text.h"
#include "shell/notifications/notification_socket_service.h"
#include "toolkit/json/json.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QTimer>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <QCoroTimer>

#include <algorithm>
#include <chrono>

namespace kavsar::orders {

namespace {

Q_LOGGING_CATEGORY(lcWaitingScreen, "kavsar.orders.page")

using namespace std::chrono_literals;

constexpr auto kNoticeTime = 3s;
constexpr auto kLiveReloadDelay = 300ms;
constexpr auto kLiveReloadStep = 100ms;
const QString kAllStatuses = QStringLiteral("Barchasi");

QString carField(const boost::json::object& row, std::string_view key) {
    const boost::json::value* value = row.if_contains(key);
    if (!value || value->is_null())
        return {};
    return value->is_string() ? toolkit::json::toQString(value->get_string()) : toolkit::json::anyAsText(*value);
}

QString carText(const boost::json::object& car) {
    QString driver;
    if (const boost::json::value* value = car.if_contains("driver"); value && value->is_object())
        driver = carField(value->get_object(), "firstName") + u' ' + carField(value->get_object(), "lastName");
    else
        driver = QStringLiteral(" ");
    return carField(car, "model") + QStringLiteral(" - ") + carField(car, "carNumber") + QStringLiteral(" (") + driver +
           u')';
}

QString coordinateText(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// A card's dialogs are its children: the list made anew meanwhile would close them and drop
// what was typed.
bool aListedCardIsChanging(const QWidget* list) {
    const QList<WaitingCard*> cards = list->findChildren<WaitingCard*>(Qt::FindDirectChildrenOnly);
    return std::any_of(cards.begin(), cards.end(), [](WaitingCard* card) { return card->state().isChanging(); });
}

}  // namespace

QUrl directionsUrl(const QUrl& mapsBase, double latitude, double longitude) {
    QUrl address = mapsBase;
    address.setPath(QStringLiteral("/maps/dir/"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("api"), QStringLiteral("1"));
    query.addQueryItem(QStringLiteral("destination"), coordinateText(latitude) + u',' + coordinateText(longitude));
    address.setQuery(query);
    return address;
}

WaitingScreen::WaitingScreen(WaitingScreenServices services, WaitingScreenArguments arguments, QWidget* parent)
    : QWidget(parent),
      m_services(std::move(services)),
      m_arguments(std::move(arguments)),
      m_service(std::make_unique<WaitingService>(m_services.client)),
      m_ownWorkflow(m_services.workflow ? nullptr : std::make_unique<workflow::WorkflowProvider>()),
      m_workflow(m_services.workflow ? m_services.workflow : m_ownWorkflow.get()),
      m_statusFilter(kAllStatuses) {
    setObjectName(QStringLiteral("waitingScreen"));
    Tr& tr = m_services.tr;
    m_drop = std::make_unique<WaitingDropHandler>(
        *m_service, *m_services.dialogs, *m_services.position, tr, this,
        [this](const QString& text, const QColor& colour) { showMessage(text, colour); },
        [this] { refreshWaitings(); });
    m_cardTicker = new SecondTicker(this);
    m_live = m_services.socketEndpoint.isEmpty()
                 ? new NotificationSocketService(m_services.client, this)
                 : new NotificationSocketService(m_services.client, m_services.socketEndpoint, this);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_takeOrder = new QPushButton(this);
    m_takeOrder->setObjectName(QStringLiteral("waitingTakeOrder"));
    m_takeOrder->setProperty("role", QStringLiteral("primary"));
    AppStyle::setIcon(*m_takeOrder, QStringLiteral("shopping_cart"), Qt::white, 18);
    bindText(*m_takeOrder, tr, QStringLiteral("orders_page.take_order"));
    m_takeOrder->hide();
    connect(m_takeOrder, &QPushButton::clicked, this, &WaitingScreen::openOrderWindow);
    top->addWidget(m_takeOrder);
    top->addStretch(1);
    m_filterToggle = new QPushButton(this);
    m_filterToggle->setObjectName(QStringLiteral("waitingFilterToggle"));
    m_filterToggle->setCheckable(true);
    top->addWidget(m_filterToggle);
    layout->addLayout(top);

    m_filters = new QWidget(this);
    m_filters->setObjectName(QStringLiteral("waitingFilters"));
    auto* filters = flushColumn(m_filters);
    m_branchChoice = new QComboBox(m_filters);
    m_branchChoice->setObjectName(QStringLiteral("waitingBranchChoice"));
    filters->addWidget(m_branchChoice);
    auto* choices = new QHBoxLayout;
    m_statusChoice = new QComboBox(m_filters);
    m_statusChoice->setObjectName(QStringLiteral("waitingStatusChoice"));
    choices->addWidget(m_statusChoice, 1);
    m_carChoice = new QComboBox(m_filters);
    m_carChoice->setObjectName(QStringLiteral("waitingCarChoice"));
    choices->addWidget(m_carChoice, 1);
    filters->addLayout(choices);
    if (m_services.customers && m_services.products && m_services.trades) {
        m_counter =
            std::make_unique<counter::TradeWindowBloc>(m_services.client, std::nullopt, *m_services.customers,
                                                       *m_services.products, *m_services.trades, m_services.users);
        m_counter->add(counter::DataLoaded{});
        auto* customer = new counter::CustomerDropDown(
            *m_counter, *m_services.customers, tr, m_services.formats, {},
            [this](const std::optional<CustomerTradeModel>& chosen) {
                const std::optional<QString> id = chosen ? std::optional<QString>(chosen->id) : std::nullopt;
                if (id == m_customerId)
                    return;
                m_customerId = id;
                filtersChanged();
            },
            m_filters);
        customer->setObjectName(QStringLiteral("waitingCustomerFilter"));
        filters->addWidget(customer);
    }
    m_userField = new QLineEdit(m_filters);
    m_userField->setObjectName(QStringLiteral("waitingUserSearch"));
    m_userField->setClearButtonEnabled(true);
    bindPlaceholder(*m_userField, tr, QStringLiteral("hint.all"));
    bindToolTip(*m_userField, tr, QStringLiteral("label.enter_agent_name"));
    filters->addWidget(m_userField);
    m_userResults = new QListWidget(m_filters);
    m_userResults->setObjectName(QStringLiteral("waitingUserResults"));
    m_userResults->setMaximumHeight(180);
    m_userResults->hide();
    filters->addWidget(m_userResults);
    m_filters->hide();
    layout->addWidget(m_filters);
    connect(m_filterToggle, &QPushButton::toggled, this, [this](bool open) {
        m_filters->setVisible(open);
        renderChoices();
    });
    connect(m_branchChoice, &QComboBox::activated, this, &WaitingScreen::chooseBranch);
    connect(m_statusChoice, &QComboBox::activated, this, [this](int index) {
        if (index < 0)
            return;
        m_statusFilter = m_statusChoice->itemData(index).toString();
        filtersChanged();
    });
    connect(m_carChoice, &QComboBox::activated, this, [this](int index) {
        const QString id = m_carChoice->itemData(index).toString();
        m_carId = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
        filtersChanged();
    });
    connect(m_userField, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.isEmpty()) {
            ++m_userSearch;
            m_userResults->hide();
            if (m_userId) {
                m_userId.reset();
                filtersChanged();
            }
            return;
        }
        searchUsers(text);
    });
    connect(m_userResults, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        m_userId = item->data(Qt::UserRole).toString();
        m_userField->setText(item->data(Qt::UserRole + 1).toString());
        m_userResults->hide();
        m_userField->clearFocus();
        filtersChanged();
    });
    // The field's clear button empties it without an edit of the user's.
    connect(m_userField, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty() || !m_userId)
            return;
        m_userResults->hide();
        m_userId.reset();
        filtersChanged();
    });

    auto* switcher = new QHBoxLayout;
    switcher->addStretch(1);
    m_listButton = new QPushButton(this);
    m_listButton->setObjectName(QStringLiteral("waitingListView"));
    m_listButton->setCheckable(true);
    bindText(*m_listButton, tr, QStringLiteral("orders_page.list"));
    m_boardButton = new QPushButton(this);
    m_boardButton->setObjectName(QStringLiteral("waitingBoardView"));
    m_boardButton->setCheckable(true);
    bindText(*m_boardButton, tr, QStringLiteral("orders_page.board"));
    connect(m_listButton, &QPushButton::clicked, this, [this] { chooseView(View::list); });
    connect(m_boardButton, &QPushButton::clicked, this, [this] { chooseView(View::board); });
    switcher->addWidget(m_listButton);
    switcher->addWidget(m_boardButton);
    layout->addLayout(switcher);

    m_views = new QStackedWidget(this);
    m_listScroll = framelessScroll(m_views, QStringLiteral("waitingList"));
    auto* list = new QWidget(m_listScroll);
    m_listLayout = new QVBoxLayout(list);
    m_listLayout->setAlignment(Qt::AlignTop);
    m_listScroll->setWidget(list);
    m_views->addWidget(m_listScroll);
    connect(m_listScroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &WaitingScreen::nearTheEnd);
    connect(m_listScroll->verticalScrollBar(), &QScrollBar::rangeChanged, this, &WaitingScreen::nearTheEnd);
    m_boardHolder = new QWidget(m_views);
    m_boardLayout = flushColumn(m_boardHolder);
    m_views->addWidget(m_boardHolder);
    layout->addWidget(m_views, 1);

    connect(m_workflow, &workflow::WorkflowProvider::changed, this, [this] { render(); });
    followLanguage(*this, tr, [this] {
        m_filterToggle->setText(m_services.tr.text(m_filterToggle->isChecked()
                                                       ? QStringLiteral("orders_page.filters_close")
                                                       : QStringLiteral("orders_page.filters")));
        renderChoices();
        renderList();
    });
    connect(m_filterToggle, &QPushButton::toggled, this, [this](bool open) {
        m_filterToggle->setText(m_services.tr.text(open ? QStringLiteral("orders_page.filters_close")
                                                        : QStringLiteral("orders_page.filters")));
    });
    // After the first frame.
    QTimer::singleShot(0, this, [this] { start(); });
}

WaitingScreen::~WaitingScreen() {
    m_live->disconnect();
}

QList<StepStatusModel> WaitingScreen::statuses() const {
    QList<StepStatusModel> distinct;
    QSet<QString> seen;
    for (const StepStatusModel& status : m_workflow->statuses()) {
        if (seen.contains(status.id))
            continue;
        seen.insert(status.id);
        distinct << status;
    }
    return distinct;
}

// Out of line: the board is only declared in the header.
WaitingKanbanBoard* WaitingScreen::board() const {
    return m_board;
}

bool WaitingScreen::showsBoard() const {
    if (m_chosenView)
        return *m_chosenView == View::board;
    return width() >= kBoardFirstWidth;
}

QCoro::Task<void> WaitingScreen::start() {
    QPointer<WaitingScreen> self(this);
    QCoro::Task<QList<BranchModel>> reading = m_services.client.userStorage().fetchBranches();
    QList<BranchModel> branches = co_await reading;
    if (!self || branches.isEmpty())
        co_return;
    m_branches = std::move(branches);
    const BranchModel* chosen = &m_branches.front();
    for (const BranchModel& branch : std::as_const(m_branches)) {
        if (m_arguments.branchId && branch.id == *m_arguments.branchId)
            chosen = &branch;
    }
    m_branchId = chosen->id;
    render();
    QCoro::Task<void> statuses = loadStatuses(m_branchId);
    co_await statuses;
    if (!self)
        co_return;
    QCoro::Task<QString> user = m_services.client.userStorage().fetchUserId();
    const QString userId = co_await user;
    if (!self)
        co_return;
    if (!userId.isEmpty()) {
        QCoro::Task<void> connecting = m_live->connect([](const boost::json::object&) {}, userId,
                                                       [self](const boost::json::object& message) {
                                                           if (self)
                                                               self->handleRealtimeWaiting(message);
                                                       });
        co_await connecting;
        if (!self)
            co_return;
    }
    QCoro::Task<void> first = fetchWaitings();
    co_await first;
    if (!self)
        co_return;
    QCoro::Task<void> cars = loadCars();
    co_await cars;
    if (!self)
        co_return;
    if (m_arguments.waitingId && !m_arguments.waitingId->isEmpty()) {
        QCoro::Task<void> opening = openRequestedOrder(*m_arguments.waitingId);
        co_await opening;
        if (!self)
            co_return;
    }
    render();
}

QCoro::Task<void> WaitingScreen::loadStatuses(QString branchId) {
    QPointer<WaitingScreen> self(this);
    const quint64 generation = ++m_statusesGeneration;
    std::exception_ptr failure;
    QList<StepStatusModel> read;
    try {
        QCoro::Task<ServerAnswer> sending = sendRequest(
            m_services.client, ServerRequest::get(QStringLiteral("step-status/by-branch/") + pathSegment(branchId)));
        const ServerAnswer answer = co_await sending;
        read = answer.read([&answer] {
            const boost::json::value* object = objectIn(answer.body().if_object());
            if (!object)
                throw toolkit::json::JsonTypeError("object", "array", "nothing");
            return toolkit::json::readList<StepStatusModel>(*object, "statuses");
        });
    } catch (const std::exception& error) {
        qCWarning(lcWaitingScreen).noquote() << QStringLiteral("Statuslarni yuklashda xatolik: ") + error.what();
        failure = std::current_exception();
    }
    // An answer for a branch the page has left, or one a newer read overtook, is not shown.
    if (!self || generation != m_statusesGeneration || branchId != m_branchId)
        co_return;
    // The statuses stay as they were when the read failed; the board says it failed instead.
    const bool failedBefore = m_statusesFailureView != nullptr;
    m_statusesFailureView = replaceLoadFailure(m_statusesFailureView, *m_views, m_services.tr, failure,
                                               [this] { loadStatuses(m_branchId); });
    if (!failure)
        m_workflow->setInitialNodes(read);
    if (failure || failedBefore)
        render();
}

QCoro::Task<void> WaitingScreen::loadCars() {
    QPointer<WaitingScreen> self(this);
    QCoro::Task<std::optional<QList<boost::json::object>>> reading = fetchCars(m_services.client);
    std::optional<QList<boost::json::object>> cars = co_await reading;
    if (!self || !cars)
        co_return;
    m_cars = std::move(*cars);
    renderChoices();
}

QCoro::Task<void> WaitingScreen::openRequestedOrder(QString waitingId) {
    QPointer<WaitingScreen> self(this);
    std::optional<Waiting> order;
    try {
        QCoro::Task<std::optional<Waiting>> reading = m_service->getWaitingById(waitingId);
        order = co_await reading;
    } catch (const std::exception& error) {
        qCWarning(lcWaitingScreen).noquote() << "order" << waitingId << "not read:" << error.what();
    }
    if (!self || !order)
        co_return;
    // Over the window the page is in, so the dialog stays where the page is.
    auto* dialog = new WaitingDetailDialog(*order, m_services.client, m_services.tr, m_services.formats.formatter(),
                                           statuses(), window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, this, [self] {
        if (self && self->m_services.go)
            self->m_services.go(QStringLiteral("/waitingDetail"));
    });
    dialog->open();
}

QCoro::Task<void> WaitingScreen::fetchWaitings() {
    if (!m_hasMore || m_loading || m_branchId.isEmpty())
        co_return;
    m_loading = true;
    renderList();
    QPointer<WaitingScreen> self(this);
    const quint64 generation = m_listGeneration;
    std::optional<QList<Waiting>> page;
    std::exception_ptr failure;
    try {
        WaitingListFilter filter{m_statusFilter == kAllStatuses ? std::nullopt : std::optional<QString>(m_statusFilter),
                                 m_customerId, m_userId, m_carId};
        QCoro::Task<QList<Waiting>> fetching =
            m_service->fetchWaitingList(m_branchId, m_page, kPageSize, std::move(filter));
        page = co_await fetching;
    } catch (const std::exception& error) {
        qCWarning(lcWaitingScreen).noquote() << QStringLiteral("Xatolik: ") + error.what();
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    m_loading = false;
    if (generation == m_listGeneration)
        m_listFailure = failure;
    // The list was emptied meanwhile: this page belongs to the list before, and the new
    // list asks for its own first page.
    if (generation != m_listGeneration) {
        QCoro::Task<void> again = fetchWaitings();
        co_await again;
        co_return;
    }
    if (page) {
        std::stable_sort(page->begin(), page->end(),
                         [](const Waiting& a, const Waiting& b) { return a.deliveryDate > b.deliveryDate; });
        QSet<QString> known;
        for (const Waiting& order : std::as_const(m_orders))
            known.insert(order.id);
        bool fresh = false;
        for (const Waiting& order : std::as_const(*page)) {
            if (known.contains(order.id))
                continue;
            known.insert(order.id);
            m_orders << order;
            fresh = true;
        }
        m_hasMore = page->size() == kPageSize && fresh;
        ++m_page;
    } else {
        m_hasMore = false;
    }
    renderList();
}

QCoro::Task<void> WaitingScreen::refreshWaitings() {
    QPointer<WaitingScreen> self(this);
    m_refreshing = true;
    m_page = 0;
    m_orders.clear();
    m_hasMore = true;
    ++m_listGeneration;
    QCoro::Task<void> loading = fetchWaitings();
    co_await loading;
    if (self)
        m_refreshing = false;
}

void WaitingScreen::filtersChanged() {
    m_orders.clear();
    m_page = 0;
    m_hasMore = true;
    ++m_listGeneration;
    fetchWaitings();
    render();
}

void WaitingScreen::chooseBranch(int index) {
    if (index < 0 || index >= m_branches.size())
        return;
    m_branchId = m_branches[index].id;
    if (m_counter) {
        // The counter forgets its customer with the branch, and so does the filter.
        m_counter->add(counter::BranchChanged{m_branches[index]});
        m_counter->add(counter::SearchCustomers{QString()});
        m_customerId.reset();
    }
    loadStatuses(m_branchId);
    filtersChanged();
}

void WaitingScreen::handleRealtimeWaiting(const boost::json::object& message) {
    if (const boost::json::value* branch = message.if_contains("branchId");
        branch && !branch->is_null() && toolkit::json::anyAsText(*branch) != m_branchId)
        return;
    ++m_boardGeneration;
    renewBoard();
    if (!m_reloadScheduled)
        reloadSoon();
}

QCoro::Task<void> WaitingScreen::reloadSoon() {
    m_reloadScheduled = true;
    QPointer<WaitingScreen> self(this);
    QCoro::Task<> pause = QCoro::sleepFor(kLiveReloadDelay);
    co_await pause;
    while (self && (m_loading || m_refreshing || aListedCardIsChanging(m_listScroll->widget()))) {
        QCoro::Task<> step = QCoro::sleepFor(kLiveReloadStep);
        co_await step;
    }
    if (!self)
        co_return;
    QCoro::Task<void> reloading = refreshWaitings();
    co_await reloading;
    if (self)
        m_reloadScheduled = false;
}

QCoro::Task<void> WaitingScreen::searchUsers(QString text) {
    const quint64 search = ++m_userSearch;
    if (text.trimmed().isEmpty())
        co_return;
    QPointer<WaitingScreen> self(this);
    QList<UserModel> users;
    try {
        QCoro::Task<QString> business = m_services.users.getUserBusinessId();
        const QString businessId = co_await business;
        if (!self)
            co_return;
        QCoro::Task<QList<UserModel>> searching = m_services.users.searchUserInWaiting(m_branchId, businessId, text);
        users = co_await searching;
    } catch (const std::exception& error) {
        qCWarning(lcWaitingScreen).noquote() << "user search failed:" << error.what();
    }
    // Only the answer to the newest text is shown.
    if (!self || search != m_userSearch)
        co_return;
    m_userResults->clear();
    if (users.isEmpty()) {
        auto* none = new QListWidgetItem(m_services.tr.text(QStringLiteral("orders_page.user_not_found")));
        none->setFlags(Qt::NoItemFlags);
        m_userResults->addItem(none);
    }
    for (const UserModel& user : std::as_const(users)) {
        const QString name = user.firstName + u' ' + user.lastName;
        auto* item = new QListWidgetItem(name + u'\n' + user.username);
        item->setData(Qt::UserRole, user.id);
        item->setData(Qt::UserRole + 1, name);
        m_userResults->addItem(item);
    }
    m_userResults->show();
}

QCoro::Task<bool> WaitingScreen::handleKanbanDrop(Waiting order, StepStatusModel target) {
    QCoro::Task<bool> handling = m_drop->handle(std::move(order), std::move(target));
    const bool moved = co_await handling;
    co_return moved;
}

void WaitingScreen::chooseView(View view) {
    m_chosenView = view;
    render();
}

void WaitingScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!m_chosenView)
        render();
}

void WaitingScreen::renewBoard() {
    if (!showsBoard() || m_branchId.isEmpty())
        return;
    const QString key = QStringList{m_branchId, m_customerId.value_or(QString()), m_userId.value_or(QString()),
                                    m_carId.value_or(QString())}
                            .join(u'|');
    KanbanBoardInputs inputs{m_branchId, statuses(), m_customerId, m_userId, m_carId};
    if (m_board && key == m_boardKey) {
        // A live change loads every column afresh; the board renews itself in place, so the
        // cards of the orders that did not change are kept rather than made again.
        const bool restarted = m_board->setInputs(std::move(inputs));
        if (m_renewedGeneration != m_boardGeneration && !restarted)
            m_board->renew();
        m_renewedGeneration = m_boardGeneration;
        return;
    }
    m_boardKey = key;
    m_renewedGeneration = m_boardGeneration;
    if (m_board)
        retireWidget(m_board);
    QPointer<WaitingScreen> self(this);
    m_board = new WaitingKanbanBoard(
        *m_service, m_services.tr, m_services.formats,
        [self](Waiting order, StepStatusModel target) -> QCoro::Task<bool> {
            if (!self)
                co_return false;
            QCoro::Task<bool> handling = self->handleKanbanDrop(std::move(order), std::move(target));
            const bool moved = co_await handling;
            co_return moved;
        },
        [self](const Waiting& order) {
            if (self)
                self->openBoardOrder(order);
        },
        std::move(inputs), m_services.clock, m_boardHolder);
    m_boardLayout->addWidget(m_board);
}

void WaitingScreen::render() {
    const bool board = showsBoard();
    m_listButton->setChecked(!board);
    m_boardButton->setChecked(board);
    QWidget* shown = m_listScroll;
    if (board)
        shown = m_statusesFailureView ? m_statusesFailureView : m_boardHolder;
    m_views->setCurrentWidget(shown);
    bool takesOrders = false;
    for (const StepStatusModel& status : m_workflow->statuses())
        takesOrders = takesOrders || (status.start && status.hasAction(WorkflowActionType::CREATE_TRADE));
    m_takeOrder->setVisible(takesOrders && m_services.orderWindow);
    renderChoices();
    renewBoard();
}

void WaitingScreen::renderChoices() {
    const Tr& tr = m_services.tr;
    m_branchChoice->setVisible(!m_branches.isEmpty());
    m_branchChoice->clear();
    for (const BranchModel& branch : std::as_const(m_branches)) {
        m_branchChoice->addItem(branch.name, branch.id);
        if (branch.id == m_branchId)
            m_branchChoice->setCurrentIndex(m_branchChoice->count() - 1);
    }
    m_branchChoice->setToolTip(tr.text(QStringLiteral("label.select_branch")));
    m_statusChoice->clear();
    m_statusChoice->setToolTip(tr.text(QStringLiteral("label.select_status")));
    m_statusChoice->addItem(tr.text(QStringLiteral("text.all")), kAllStatuses);
    QStringList names;
    for (const StepStatusModel& status : statuses()) {
        if (!names.contains(status.name))
            names << status.name;
    }
    for (const QString& name : std::as_const(names))
        m_statusChoice->addItem(name, name);
    m_statusChoice->setCurrentIndex(std::max(0, m_statusChoice->findData(m_statusFilter)));
    m_carChoice->clear();
    m_carChoice->setToolTip(tr.text(QStringLiteral("label.select_car")));
    m_carChoice->addItem(tr.text(QStringLiteral("text.all")), QString());
    for (const boost::json::object& car : std::as_const(m_cars)) {
        m_carChoice->addItem(carText(car), carField(car, "id"));
        if (m_carId && carField(car, "id") == *m_carId)
            m_carChoice->setCurrentIndex(m_carChoice->count() - 1);
    }
}

void WaitingScreen::renderList() {
    retireLayoutItems(*m_listLayout);
    QWidget* list = m_listScroll->widget();
    const auto busy = [list] {
        QProgressBar* bar = busyBar(list, QStringLiteral("waitingListProgress"));
        bar->setMaximumHeight(4);
        return bar;
    };
    // A page that could not be read is told where its cards would be, with a retry.
    const auto failed = [this, list] {
        return loadFailureView(
            m_services.tr, m_listFailure, [this] { retryWaitings(); }, list);
    };
    if (m_orders.isEmpty()) {
        if (m_loading)
            m_listLayout->addWidget(busy());
        else if (m_listFailure)
            m_listLayout->addWidget(failed());
        else
            m_listLayout->addWidget(plainLabel(m_services.tr.text(QStringLiteral("text.no_data_found")), list,
                                               QStringLiteral("waitingListEmpty")));
        return;
    }
    for (const Waiting& order : std::as_const(m_orders)) {
        const auto directions = [self = QPointer<WaitingScreen>(this), order] {
            if (self)
                self->openDirections(order);
        };
        m_listLayout->addWidget(new WaitingCard(
            order,
            WaitingCardServices{*m_service, m_services.client, m_services.tr, m_services.formats, *m_services.position,
                                m_counter.get(), m_services.counterDialogs.get(), m_services.sessionDrafts},
            *m_workflow, *m_cardTicker, directions, list, m_services.clock));
    }
    if (m_listFailure && !m_loading)
        m_listLayout->addWidget(failed());
    else if (m_hasMore)
        m_listLayout->addWidget(busy());
}

void WaitingScreen::retryWaitings() {
    m_listFailure = nullptr;
    m_hasMore = true;
    fetchWaitings();
}

void WaitingScreen::nearTheEnd() {
    const QScrollBar* bar = m_listScroll->verticalScrollBar();
    // A next page draws the list anew; the live reload after the card's change brings it.
    if (showsBoard() || !isVisible() || m_orders.isEmpty() || aListedCardIsChanging(m_listScroll->widget()))
        return;
    // At the end, and also while the loaded cards do not fill the view.
    if (bar->value() >= bar->maximum())
        fetchWaitings();
}

void WaitingScreen::openOrderWindow() {
    if (!m_services.orderWindow)
        return;
    auto* dialog = new AppDialog(m_services.tr.text(QStringLiteral("orders_page.take_order")), this);
    dialog->setObjectName(QStringLiteral("waitingOrderWindow"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<AppDialog> shown(dialog);
    std::unique_ptr<QWidget> window = m_services.orderWindow([shown] {
        if (shown)
            shown->accept();
    });
    dialog->content()->addWidget(window.release());
    QPointer<WaitingScreen> self(this);
    connect(dialog, &QDialog::finished, this, [self](int result) {
        if (self && result == QDialog::Accepted)
            self->refreshWaitings();
    });
    dialog->showMaximized();
}

void WaitingScreen::openBoardOrder(const Waiting& order) {
    auto* dialog = new KanbanOrderDetailsDialog(order, m_services.tr, m_services.formats.formatter(), window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void WaitingScreen::openDirections(const Waiting& order) {
    if (!order.latitude || !order.longitude)
        return;
    const QUrl address = directionsUrl(m_services.mapsBase, *order.latitude, *order.longitude);
    if (!m_services.openUrl || !m_services.openUrl(address))
        qCWarning(lcWaitingScreen).noquote() << "directions not opened:" << address.toString();
}

void WaitingScreen::showMessage(const QString& text, const QColor& colour) {
    NoticeBar::show(this, {}, text, colour, NoticeBar::Edge::Top, kNoticeTime);
}

}  // namespace kavsar::orders

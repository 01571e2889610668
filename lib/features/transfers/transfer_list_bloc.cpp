#include "features/transfers/transfer_list_bloc.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "core/api_client/user_storage/user_storage.h"
#include "features/stock/stock_requests.h"
#include "features/transfers/exchange_service.h"
#include "features/transfers/notice_colours.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

#include <algorithm>

namespace kavsar::transfers {

namespace {

Q_LOGGING_CATEGORY(lcTransferList, "kavsar.products.transfers")

double createdAtOf(const boost::json::object& row) {
    return transferDecimal(row.if_contains("createdAt"));
}

QString notificationText(const boost::json::object& message, std::string_view key) {
    return stock::shownValue(message.if_contains(key)).trimmed().isEmpty()
               ? QString()
               : stock::shownValue(message.if_contains(key));
}

// A load that adds no rows. The list asks for more whenever it is drawn short of its end:
// expecting more after a failure would ask for the same page again and again. A refresh
// expects anew.
TransferListState loadStopped(TransferListState state) {
    state.loading = false;
    state.loadingMore = false;
    state.moreExpected = false;
    return state;
}

}  // namespace

TransferListBloc::TransferListBloc(ApiClient& client, TransferTexts texts, QObject* parent)
    : Bloc(TransferListState{}, parent),
      m_client(client),
      m_service(std::make_unique<ExchangeService>(client)),
      m_texts(std::move(texts)) {
    namespace bloc = toolkit::bloc;
    on(&TransferListBloc::onStarted, bloc::droppable());
    on(&TransferListBloc::onRefreshed, bloc::concurrent());
    on(&TransferListBloc::onMoreWanted, bloc::droppable());
    on(&TransferListBloc::onFilterChosen, bloc::concurrent());
    on(&TransferListBloc::onSearchTyped, bloc::debounce(kSearchPause));
    on(&TransferListBloc::onAcceptWanted, bloc::droppable());
    on(&TransferListBloc::onRejectWanted, bloc::droppable());
    on(&TransferListBloc::onNotificationArrived, bloc::concurrent());
}

TransferListBloc::~TransferListBloc() = default;

void TransferListBloc::tellSignedOut(Emitter& emit) {
    TransferListState next = loadStopped(emit.state());
    notify(emit, next, m_texts(QStringLiteral("transfer.user_data_missing")), kTransferRed);
}

void TransferListBloc::notify(Emitter& emit, TransferListState next, QString text, quint32 color) {
    next.notice = {emit.state().notice.serial + 1, QString(), std::move(text), color, false};
    emit(std::move(next));
}

QCoro::Task<void> TransferListBloc::onStarted(const transfers::transfer_list_event::Started&, Emitter& emit) {
    try {
        // Signed out, nothing is asked.
        if (m_client.authenticationStatus() != AuthenticationStatus::Authenticated) {
            tellSignedOut(emit);
            co_return;
        }
        UserStorage& storage = m_client.userStorage();
        QCoro::Task<QList<BranchModel>> readingBranches = storage.fetchBranches();
        const QList<BranchModel> branches = co_await readingBranches;
        if (!emit.isActive())
            co_return;
        QCoro::Task<std::optional<UserModel>> readingUser = storage.getCurrentUser();
        const std::optional<UserModel> user = co_await readingUser;
        if (!emit.isActive())
            co_return;
        m_signedIn = true;
        TransferRights rights;
        for (const BranchModel& branch : branches)
            rights.branchIds.insert(branch.id);
        if (user) {
            rights.userId = user->id;
            rights.roleName = user->role.name;
        } else {
            QCoro::Task<QString> readingUserId = storage.fetchUserId();
            rights.userId = co_await readingUserId;
            if (!emit.isActive())
                co_return;
        }
        TransferListState next = emit.state();
        next.rights = rights;
        next.sessionRead = true;
        emit(next);
        for (const BranchModel& branch : branches) {
            QCoro::Task<QList<boost::json::object>> reading = m_service->workflowConfig(branch.id);
            const QList<boost::json::object> statuses = co_await reading;
            if (!emit.isActive())
                co_return;
            rights.setBranchConfig(branch.id, statuses);
        }
        next = emit.state();
        next.rights = rights;
        emit(next);
    } catch (const std::exception& error) {
        qCWarning(lcTransferList).noquote() << "the transfer list could not start:" << error.what();
        if (!emit.isActive())
            co_return;
        TransferListState next = emit.state();
        next.loading = false;
        emit(next);
        co_return;
    }
    QCoro::Task<void> loading = load(emit, true);
    co_await loading;
}

QCoro::Task<void> TransferListBloc::load(Emitter& emit, bool refresh) {
    if (!m_signedIn)
        co_return;
    const int generation = refresh ? ++m_generation : m_generation;
    TransferListState next = emit.state();
    if (refresh) {
        next.nextPage = 0;
        next.moreExpected = true;
        next.rows.clear();
        next.loading = true;
    } else {
        next.loadingMore = true;
    }
    emit(next);
    const TransferFilter& filter = transferFilter(next.filter);
    const int page = next.nextPage;
    try {
        QCoro::Task<ExchangePage> fetching =
            m_service->fetchPage(page, filter.status, filter.direction, next.productSearch);
        const ExchangePage answer = co_await fetching;
        if (!emit.isActive() || generation != m_generation)
            co_return;
        // A refused page, or what is no answer of the server (a proxy's page), is told: the
        // list is not left looking like one without transfers.
        if (!answer.accepted) {
            next = loadStopped(emit.state());
            if (refresh)
                next.rows.clear();
            notify(emit, next, m_texts(QStringLiteral("transfer.load_failed")), kTransferRed);
            co_return;
        }
        next = emit.state();
        next.loading = false;
        next.loadingMore = false;
        next.rows.insert(next.rows.end(), answer.rows.begin(), answer.rows.end());
        std::stable_sort(next.rows.begin(), next.rows.end(),
                         [](const auto& a, const auto& b) { return createdAtOf(a) > createdAtOf(b); });
        next.nextPage = page + 1;
        if (answer.moreExpected)
            next.moreExpected = *answer.moreExpected;
        if (answer.counts)
            next.counts = *answer.counts;
        emit(next);
    } catch (const NoStoredToken&) {
        if (!emit.isActive() || generation != m_generation)
            co_return;
        m_signedIn = false;
        tellSignedOut(emit);
    } catch (const toolkit::json::JsonTypeError& error) {
        qCWarning(lcTransferList).noquote() << "a transfer page of unexpected shape:" << error.what();
        if (!emit.isActive() || generation != m_generation)
            co_return;
        next = loadStopped(emit.state());
        emit(next);
    } catch (const std::exception& error) {
        qCWarning(lcTransferList).noquote() << "a transfer page was not answered:" << error.what();
        if (!emit.isActive() || generation != m_generation)
            co_return;
        next = loadStopped(emit.state());
        if (refresh)
            next.rows.clear();
        notify(emit, next, m_texts(QStringLiteral("transfer.network_error")), kTransferRed);
    }
}

QCoro::Task<void> TransferListBloc::onRefreshed(const transfers::transfer_list_event::Refreshed&, Emitter& emit) {
    QCoro::Task<void> loading = load(emit, true);
    co_await loading;
}

QCoro::Task<void> TransferListBloc::onMoreWanted(const transfers::transfer_list_event::MoreWanted&, Emitter& emit) {
    const TransferListState& now = emit.state();
    if (!now.moreExpected || now.loading || now.loadingMore)
        co_return;
    QCoro::Task<void> loading = load(emit, false);
    co_await loading;
}

QCoro::Task<void> TransferListBloc::onFilterChosen(const transfers::transfer_list_event::FilterChosen& event,
                                                   Emitter& emit) {
    TransferListState next = emit.state();
    next.filter = transferFilter(event.key).key;
    emit(next);
    QCoro::Task<void> loading = load(emit, true);
    co_await loading;
}

QCoro::Task<void> TransferListBloc::onSearchTyped(const transfers::transfer_list_event::SearchTyped& event,
                                                  Emitter& emit) {
    TransferListState next = emit.state();
    next.productSearch = event.text.trimmed();
    emit(next);
    QCoro::Task<void> loading = load(emit, true);
    co_await loading;
}

QCoro::Task<void> TransferListBloc::onAcceptWanted(const transfers::transfer_list_event::AcceptWanted& event,
                                                   Emitter& emit) {
    QCoro::Task<void> deciding =
        decide(emit, [this, id = event.id] { return m_service->accept(id); }, "accept",
               {QStringLiteral("✅ "), QStringLiteral("transfer.approve_success"), kTransferGreen});
    co_await deciding;
}

QCoro::Task<void> TransferListBloc::onRejectWanted(const transfers::transfer_list_event::RejectWanted& event,
                                                   Emitter& emit) {
    QCoro::Task<void> deciding =
        decide(emit, [this, id = event.id, reason = event.reason] { return m_service->reject(id, reason); }, "reject",
               {QStringLiteral("🚫 "), QStringLiteral("transfer.reject_success"), kTransferOrange});
    co_await deciding;
}

QCoro::Task<void> TransferListBloc::decide(Emitter& emit, std::function<QCoro::Task<ExchangeAnswer>()> send,
                                           const char* what, DecisionTaken taken) {
    TransferListState next = emit.state();
    next.busy = true;
    emit(next);
    ExchangeAnswer answer;
    bool answered = true;
    try {
        QCoro::Task<ExchangeAnswer> sending = send();
        answer = co_await sending;
    } catch (const std::exception& error) {
        qCWarning(lcTransferList).noquote() << what << "not answered:" << error.what();
        answered = false;
    }
    if (!emit.isActive())
        co_return;
    next = emit.state();
    next.busy = false;
    if (answered && answer.accepted) {
        notify(emit, next, taken.mark + m_texts(taken.key), taken.color);
        QCoro::Task<void> loading = load(emit, true);
        co_await loading;
        co_return;
    }
    notify(emit, next, QStringLiteral("❌ ") + answer.message.value_or(m_texts(QStringLiteral("transfer.server_error"))),
           kTransferRed);
}

QCoro::Task<void> TransferListBloc::onNotificationArrived(
    const transfers::transfer_list_event::NotificationArrived& event, Emitter& emit) {
    const QString type = stock::shownValue(event.message.if_contains("type")).toUpper();
    if (type != QStringLiteral("NEW_EXCHANGE_PRODUCT") && type != QStringLiteral("CONFIRMED") &&
        type != QStringLiteral("REJECTION"))
        co_return;
    const QString updated = m_texts(QStringLiteral("transfer.transfer_list_updated"));
    QString title = type == QStringLiteral("NEW_EXCHANGE_PRODUCT")
                        ? m_texts(QStringLiteral("transfer.transfer_new_notification"))
                        : notificationText(event.message, "name");
    if (title.isEmpty())
        title = updated;
    QString text = notificationText(event.message, "message");
    if (text.isEmpty())
        text = updated;
    TransferListState next = emit.state();
    next.notice = {next.notice.serial + 1, title, text, 0xFF1976D2, true};
    emit(next);
    QCoro::Task<void> loading = load(emit, true);
    co_await loading;
}

}  // namespace kavsar::transfers

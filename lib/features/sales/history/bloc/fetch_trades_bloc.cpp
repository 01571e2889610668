#include "features/sales/history/bloc/fetch_trades_bloc.h"

#include "core/api_client/api_client.h"
#include "core/records/chosen_id.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/trade_repository.h"
#include "core/repositories/user_repository.h"
#include "features/sales/history/models/trade_filters.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcFetchTrades, "kavsar.trade.fetch_trades")

namespace kavsar::sales {

namespace {

template <typename T>
std::optional<T> suppliedOr(const FetchTradesState::Supplier<T>& supplier, const std::optional<T>& current) {
    return supplier ? supplier() : current;
}

template <typename T>
FetchTradesState::Supplier<T> supply(std::optional<T> value) {
    return [value = std::move(value)] { return value; };
}

}  // namespace

FetchTradesState FetchTradesState::copyWith(const Changes& c) const {
    FetchTradesState next;
    next.branches = c.branches.value_or(branches);
    next.traders = c.traders.value_or(traders);
    next.branch = suppliedOr(c.branch, branch);
    next.backing = suppliedOr(c.backing, backing);
    next.startDate = suppliedOr(c.startDate, startDate);
    next.endDate = suppliedOr(c.endDate, endDate);
    next.filterTraderId = suppliedOr(c.filterTraderId, filterTraderId);
    next.invoice = suppliedOr(c.invoice, invoice);
    next.status = c.status.value_or(status);
    next.errorText = c.errorText.value_or(errorText);
    return next;
}

TradeListQuery FetchTradesState::query(int page, int size) const {
    const TradeFilters filters{chosenId(branch), invoice, backing, startDate, endDate, filterTraderId};
    return filters.query(page, size);
}

FetchTradesBloc::FetchTradesBloc(TradeRepository& trades, UserRepository& users, QObject* parent)
    : Bloc(FetchTradesState{}, parent), m_trades(trades), m_users(users) {
    on(&FetchTradesBloc::branchLoaded);
    // Only the sellers of the branch chosen last are shown.
    on(&FetchTradesBloc::branchChanged, toolkit::bloc::restartable());
    onChange<BranchCleared>([](auto& next, const auto&) { next.branch.reset(); });
    onAssign(&FetchTradesState::backing, &BackingChanged::backing);
    onChange<BackingCleared>([](auto& next, const auto&) { next.backing.reset(); });
    onAssign(&FetchTradesState::startDate, &StartDateChanged::date);
    onChange<StartDateCleared>([](auto& next, const auto&) { next.startDate.reset(); });
    onAssign(&FetchTradesState::endDate, &EndDateChanged::date);
    onChange<EndDateCleared>([](auto& next, const auto&) { next.endDate.reset(); });
    onChange<SearchTrade>([](auto& next, const auto& event) {
        next.invoice = event.text.isEmpty() ? std::nullopt : std::optional<QString>(event.text);
    });
    // One deletion at a time.
    on(&FetchTradesBloc::deleteTrade, toolkit::bloc::droppable());
    onAssign(&FetchTradesState::filterTraderId, &TraderFilterChanged::traderId);
}

QCoro::Task<void> FetchTradesBloc::branchLoaded(const BranchLoaded&, Emitter& emit) {
    UserRepository& users = m_users;
    try {
        auto reading = users.getUserBranches();
        QList<BranchModel> branches = co_await std::move(reading);
        if (!emit.isActive())
            co_return;
        QList<UserModel> traders;
        if (!branches.isEmpty()) {
            auto sellers = users.getTradersByBranch(branches.first().id);
            traders = co_await std::move(sellers);
        }
        emit(emit.state().copyWith(
            {.branches = std::move(branches), .traders = std::move(traders), .status = FetchTradesStatus::success}));
    } catch (const std::exception&) {
        emit(emit.state().copyWith(
            {.status = FetchTradesStatus::failure,
             .errorText = failureText(QStringLiteral("Xatolik yuz berdi"), std::current_exception())}));
    }
}

QCoro::Task<void> FetchTradesBloc::branchChanged(const BranchChanged& event, Emitter& emit) {
    UserRepository& users = m_users;
    emit(emit.state().copyWith({.branch = supply(std::optional<BranchModel>(event.branch)),
                                .filterTraderId = supply(std::optional<QString>())}));
    QList<UserModel> traders;
    try {
        auto sellers = users.getTradersByBranch(event.branch.id);
        traders = co_await std::move(sellers);
    } catch (const std::exception& error) {
        qCWarning(lcFetchTrades).noquote()
            << QStringLiteral("❌ Filial o'zgarganda sotuvchilarni olishda xatolik: ") + QString::fromUtf8(error.what());
    }
    emit(emit.state().copyWith({.traders = std::move(traders)}));
}

QCoro::Task<void> FetchTradesBloc::deleteTrade(const DeleteTrade& event, Emitter& emit) {
    TradeRepository& trades = m_trades;
    emit(emit.state().copyWith({.status = FetchTradesStatus::loading}));
    try {
        auto deleting = trades.deleteTrade(event.id);
        co_await std::move(deleting);
        emit(emit.state().copyWith({.status = FetchTradesStatus::success}));
    } catch (const NetworkExceptions& refused) {
        // A refusal is a failure: the list must not hang in loading nor announce a deletion.
        // The page puts its own phrase before the server's reason; the client's own name for
        // the status goes to the log.
        logFailure(QString::fromUtf8(kDeleteTradeRefused), refused);
        emit(emit.state().copyWith(
            {.status = FetchTradesStatus::failure, .errorText = failureReason(refused).value_or(QString())}));
    } catch (const NoInternetConnection&) {
        emit(emit.state().copyWith(
            {.status = FetchTradesStatus::failure,
             .errorText = failureText(QStringLiteral("Malumot mavjud emas"), std::current_exception())}));
    } catch (const std::exception&) {
        emit(emit.state().copyWith({.status = FetchTradesStatus::failure}));
    }
}

}  // namespace kavsar::sales

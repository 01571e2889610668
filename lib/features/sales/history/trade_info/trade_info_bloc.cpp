#include "features/sales/history/trade_info/trade_info_bloc.h"

#include "core/repositories/failure_text.h"

namespace kavsar::sales {

TradeInfoBloc::TradeInfoBloc(TradeRepository& trades, QObject* parent)
    : Bloc(TradeInfoInitial{}, parent), m_trades(trades) {
    on(&TradeInfoBloc::onLoaded);
}

QCoro::Task<void> TradeInfoBloc::onLoaded(const TradeInfoLaoded& event, Emitter& emit) {
    emit(TradeInfoLaoding{});
    TradeInfoState next = TradeInfoFailure{QStringLiteral("Unknown error")};
    try {
        auto getTradeByIdCall = m_trades.getTradeById(event.tradeId);
        TradeInfoModel trade = co_await getTradeByIdCall;
        next = TradeInfoSuccess{std::move(trade)};
    } catch (const NetworkExceptions& error) {
        next = TradeInfoFailure{error.message()};
    } catch (const NoInternetConnection&) {
        next = TradeInfoFailure{failureText(QStringLiteral("Malumot mavjud emas"), std::current_exception())};
    } catch (...) {
    }
    emit(std::move(next));
}

}  // namespace kavsar::sales

#pragma once

// One stored sale, loaded for its receipt or its details.

#include "core/records/trade/trade_info_model.h"
#include "core/repositories/trade_repository.h"
#include "toolkit/bloc/bloc.h"

#include <QString>

#include <functional>
#include <variant>

namespace kavsar::sales {

struct TradeInfoInitial {
    bool operator==(const TradeInfoInitial&) const = default;
};
struct TradeInfoLaoding {
    bool operator==(const TradeInfoLaoding&) const = default;
};
struct TradeInfoSuccess {
    TradeInfoModel trade;
    bool operator==(const TradeInfoSuccess&) const = default;
};
struct TradeInfoFailure {
    QString text;
    bool operator==(const TradeInfoFailure&) const = default;
};

using TradeInfoState = std::variant<TradeInfoInitial, TradeInfoLaoding, TradeInfoSuccess, TradeInfoFailure>;

struct TradeInfoLaoded {
    QString tradeId;
    bool operator==(const TradeInfoLaoded&) const = default;
};

using TradeInfoEvent = std::variant<TradeInfoLaoded>;

class TradeInfoBloc : public toolkit::bloc::Bloc<TradeInfoEvent, TradeInfoState> {
public:
    explicit TradeInfoBloc(TradeRepository& trades, QObject* parent = nullptr);

private:
    QCoro::Task<void> onLoaded(const TradeInfoLaoded& event, Emitter& emit);

    TradeRepository& m_trades;
};

// Builds and prints the receipt of a stored sale from the sale id, the client and the
// request that was sent; fails when it cannot. The receipt feature provides the real one.
using TradeReceiptPrinter = std::function<QCoro::Task<void>(QString tradeId, ApiClient& client, TradeUploadModel sale)>;

}  // namespace kavsar::sales

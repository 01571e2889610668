#pragma once

// The filters of the sales list (branch, seller, sale status, period, invoice search) with
// the branches and sellers they offer, and the deletion of a sale. The sales themselves are
// loaded by the list's card source with the query built from this state.

#include "core/records/branch/branch_model.h"
#include "core/records/user/user_model.h"
#include "toolkit/bloc/bloc.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

namespace kavsar {
class TradeRepository;
class UserRepository;
struct TradeListQuery;
}  // namespace kavsar

namespace kavsar::sales {

enum class FetchTradesStatus { initial, loading, success, failure };

struct FetchTradesState {
    QList<BranchModel> branches;
    QList<UserModel> traders;
    std::optional<BranchModel> branch;
    std::optional<bool> backing;
    std::optional<QString> startDate;  // "yyyy/MM/dd"
    std::optional<QString> endDate;    // "yyyy/MM/dd"
    std::optional<QString> filterTraderId;
    std::optional<QString> invoice;  // never empty
    FetchTradesStatus status = FetchTradesStatus::initial;
    QString errorText;

    // The optional fields are given as suppliers, so that a change can set them back to none.
    template <typename T>
    using Supplier = std::function<std::optional<T>()>;
    struct Changes {
        std::optional<QList<BranchModel>> branches{};
        std::optional<QList<UserModel>> traders{};
        Supplier<BranchModel> branch{};
        Supplier<bool> backing{};
        Supplier<QString> startDate{};
        Supplier<QString> endDate{};
        Supplier<QString> filterTraderId{};
        Supplier<QString> invoice{};
        std::optional<FetchTradesStatus> status{};
        std::optional<QString> errorText{};
    };
    FetchTradesState copyWith(const Changes& changes) const;

    // The sales query of one page under these filters.
    TradeListQuery query(int page, int size) const;

    bool operator==(const FetchTradesState&) const = default;
};

struct BranchLoaded {
    bool operator==(const BranchLoaded&) const = default;
};
struct BranchChanged {
    BranchModel branch;
    bool operator==(const BranchChanged&) const = default;
};
struct BranchCleared {
    bool operator==(const BranchCleared&) const = default;
};
struct BackingChanged {
    bool backing = false;
    bool operator==(const BackingChanged&) const = default;
};
struct BackingCleared {
    bool operator==(const BackingCleared&) const = default;
};
struct StartDateChanged {
    QString date;
    bool operator==(const StartDateChanged&) const = default;
};
struct StartDateCleared {
    bool operator==(const StartDateCleared&) const = default;
};
struct EndDateChanged {
    QString date;
    bool operator==(const EndDateChanged&) const = default;
};
struct EndDateCleared {
    bool operator==(const EndDateCleared&) const = default;
};
struct SearchTrade {
    QString text;
    bool operator==(const SearchTrade&) const = default;
};
struct DeleteTrade {
    QString id;
    bool operator==(const DeleteTrade&) const = default;
};
struct TraderFilterChanged {
    std::optional<QString> traderId;
    bool operator==(const TraderFilterChanged&) const = default;
};

using FetchTradesEvent =
    std::variant<BranchLoaded, BranchChanged, BranchCleared, BackingChanged, BackingCleared, StartDateChanged,
                 StartDateCleared, EndDateChanged, EndDateCleared, SearchTrade, DeleteTrade, TraderFilterChanged>;

// The text of a deletion the server refused.
inline constexpr const char* kDeleteTradeRefused = "O'chirishda xatolik bo'ldi";

class FetchTradesBloc : public toolkit::bloc::Bloc<FetchTradesEvent, FetchTradesState> {
public:
    FetchTradesBloc(TradeRepository& trades, UserRepository& users, QObject* parent = nullptr);

private:
    QCoro::Task<void> branchLoaded(const BranchLoaded& event, Emitter& emit);
    QCoro::Task<void> branchChanged(const BranchChanged& event, Emitter& emit);
    QCoro::Task<void> deleteTrade(const DeleteTrade& event, Emitter& emit);

    TradeRepository& m_trades;
    UserRepository& m_users;
};

}  // namespace kavsar::sales

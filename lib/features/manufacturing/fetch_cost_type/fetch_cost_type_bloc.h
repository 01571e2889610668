#pragma once

// The cost type list's state container: the branch chooser and deletes.

#include "core/records/branch/branch_model.h"
#include "core/repositories/repositories_fwd.h"
#include "toolkit/bloc/bloc.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace kavsar::manufacturing {

enum class FetchCostTypeStatus { initial, success, failure };

struct FetchCostTypeState {
    QList<BranchModel> branches;
    std::optional<BranchModel> branch;
    FetchCostTypeStatus status = FetchCostTypeStatus::initial;
    QString errorText;

    bool operator==(const FetchCostTypeState&) const = default;
};

namespace fetch_cost_type_event {
struct BranchesLoaded {};
struct BranchChanged {
    BranchModel branch;
};
struct DeleteCostType {
    QString id;
};
}  // namespace fetch_cost_type_event

using FetchCostTypeEvent = std::variant<manufacturing::fetch_cost_type_event::BranchesLoaded,
                                        manufacturing::fetch_cost_type_event::BranchChanged,
                                        manufacturing::fetch_cost_type_event::DeleteCostType>;

class FetchCostTypeBloc : public toolkit::bloc::Bloc<FetchCostTypeEvent, FetchCostTypeState> {
public:
    FetchCostTypeBloc(ManufactureRepository& manufacture, UserRepository& users, QObject* parent = nullptr);

private:
    QCoro::Task<void> onBranchesLoaded(const manufacturing::fetch_cost_type_event::BranchesLoaded& event,
                                       Emitter& emit);
    QCoro::Task<void> onDelete(const manufacturing::fetch_cost_type_event::DeleteCostType& event, Emitter& emit);

    ManufactureRepository& m_manufacture;
    UserRepository& m_users;
};

}  // namespace kavsar::manufacturing

#pragma once

// The cost type list's state container: the branch chooser and deletes.

#include "core/repositories/repositories_fwd.h"
#include "features/manufacturing/common/branch_list_state.h"
#include "toolkit/bloc/bloc.h"

#include <QString>

#include <variant>

namespace kavsar::manufacturing {

using FetchCostTypeStatus = BranchListStatus;
using FetchCostTypeState = BranchListState;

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

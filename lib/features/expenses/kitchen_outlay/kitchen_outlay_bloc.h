#pragma once

// The branch chooser of the kitchen and construction expense pages.

#include "core/records/branch/branch_model.h"
#include "toolkit/bloc/bloc.h"

#include <QList>

#include <optional>
#include <variant>

namespace kavsar {
class UserRepository;
}

namespace kavsar::expenses {

struct KitchenOutlayState {
    QList<BranchModel> branches;
    std::optional<BranchModel> branch;

    bool operator==(const KitchenOutlayState&) const = default;
};

namespace kitchen_outlay_event {
struct BranchesLoaded {};
struct BranchChanged {
    BranchModel branch;
};
}  // namespace kitchen_outlay_event

using KitchenOutlayEvent =
    std::variant<expenses::kitchen_outlay_event::BranchesLoaded, expenses::kitchen_outlay_event::BranchChanged>;

// The stored branches, the first of them chosen at first, then the user's choice.
class KitchenOutlayBloc : public toolkit::bloc::Bloc<KitchenOutlayEvent, KitchenOutlayState> {
public:
    explicit KitchenOutlayBloc(UserRepository& users, QObject* parent = nullptr);

private:
    QCoro::Task<void> onBranchesLoaded(const expenses::kitchen_outlay_event::BranchesLoaded& event, Emitter& emit);

    UserRepository& m_users;
};

}  // namespace kavsar::expenses

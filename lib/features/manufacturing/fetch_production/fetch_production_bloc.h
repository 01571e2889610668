#pragma once

// The production list's state container: the branch chooser and the applied search text.

#include "core/records/branch/branch_model.h"
#include "core/repositories/repositories_fwd.h"
#include "toolkit/bloc/bloc.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace kavsar::manufacturing {

struct FetchProductionsState {
    // Empty text at start; none once the user has emptied the search box.
    std::optional<QString> searchTerm = QString();
    QList<BranchModel> branches;
    std::optional<BranchModel> branch;

    bool operator==(const FetchProductionsState&) const = default;
};

namespace fetch_productions_event {
struct BranchesLaoded {};
struct BranchChanged {
    std::optional<BranchModel> branch;
};
struct SearchChanged {
    QString text;
};
}  // namespace fetch_productions_event

using FetchProductionsEvent = std::variant<manufacturing::fetch_productions_event::BranchesLaoded,
                                           manufacturing::fetch_productions_event::BranchChanged,
                                           manufacturing::fetch_productions_event::SearchChanged>;

class FetchProductionsBloc : public toolkit::bloc::Bloc<FetchProductionsEvent, FetchProductionsState> {
public:
    explicit FetchProductionsBloc(UserRepository& users, QObject* parent = nullptr);

private:
    QCoro::Task<void> onBranchesLoaded(const manufacturing::fetch_productions_event::BranchesLaoded& event,
                                       Emitter& emit);

    UserRepository& m_users;
};

}  // namespace kavsar::manufacturing

#pragma once

// The expense list's state container: the branch and day filters, and the delete and copy
// actions with their outcome.

#include "core/records/branch/branch_model.h"
#include "core/repositories/repositories_fwd.h"
#include "toolkit/bloc/bloc.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace kavsar::expenses {

enum class FetchOutlaysStatus { initial, loading, success, failure };

struct FetchOutlaysState {
    std::optional<QString> date;  // ISO-8601 local midnight of the chosen day
    FetchOutlaysStatus status = FetchOutlaysStatus::initial;
    QList<BranchModel> branches;
    std::optional<BranchModel> branch;
    QString errorText;

    bool operator==(const FetchOutlaysState&) const = default;
};

namespace fetch_outlays_event {
struct BranchesLoaded {};
struct BranchChanged {
    std::optional<BranchModel> branch;
};
struct DateChanged {
    std::optional<QString> date;
};
struct DeleteOutlay {
    QString id;
};
struct CopyOutlay {
    QString id;
};
}  // namespace fetch_outlays_event

using FetchOutlaysEvent =
    std::variant<expenses::fetch_outlays_event::BranchesLoaded, expenses::fetch_outlays_event::BranchChanged,
                 expenses::fetch_outlays_event::DateChanged, expenses::fetch_outlays_event::DeleteOutlay,
                 expenses::fetch_outlays_event::CopyOutlay>;

class FetchOutlaysBloc : public toolkit::bloc::Bloc<FetchOutlaysEvent, FetchOutlaysState> {
public:
    FetchOutlaysBloc(OutlayRepository& outlays, UserRepository& users, QObject* parent = nullptr);

private:
    QCoro::Task<void> onBranchesLoaded(const expenses::fetch_outlays_event::BranchesLoaded& event, Emitter& emit);
    QCoro::Task<void> onDelete(const expenses::fetch_outlays_event::DeleteOutlay& event, Emitter& emit);
    QCoro::Task<void> onCopy(const expenses::fetch_outlays_event::CopyOutlay& event, Emitter& emit);
    QCoro::Task<void> runAction(QCoro::Task<bool> action, Emitter& emit);

    OutlayRepository& m_outlays;
    UserRepository& m_users;
};

}  // namespace kavsar::expenses

#include "features/expenses/fetch_outlays/fetch_outlays_bloc.h"

#include "core/repositories/outlay_repository.h"
#include "core/repositories/user_repository.h"
#include "features/expenses/common/emit_announced.h"
#include "features/expenses/common/emit_loaded.h"
#include "features/expenses/common/outlay_errors.h"
#include "toolkit/bloc/status_steps.h"

namespace kavsar::expenses {

FetchOutlaysBloc::FetchOutlaysBloc(OutlayRepository& outlays, UserRepository& users, QObject* parent)
    : Bloc(FetchOutlaysState{}, parent), m_outlays(outlays), m_users(users) {
    on(&FetchOutlaysBloc::onBranchesLoaded);
    on(&FetchOutlaysBloc::onDelete);
    // A second press while a copy is out (a double click) would make a second copy.
    on(&FetchOutlaysBloc::onCopy, toolkit::bloc::droppable());
    onAssign(&FetchOutlaysState::branch, &fetch_outlays_event::BranchChanged::branch);
    onAssign(&FetchOutlaysState::date, &fetch_outlays_event::DateChanged::date);
}

QCoro::Task<void> FetchOutlaysBloc::onBranchesLoaded(const fetch_outlays_event::BranchesLoaded&, Emitter& emit) {
    QCoro::Task<void> loading = emitLoaded(emit, &FetchOutlaysState::branches, m_users.getUserBranches());
    co_await loading;
}

QCoro::Task<void> FetchOutlaysBloc::onDelete(const fetch_outlays_event::DeleteOutlay& event, Emitter& emit) {
    QCoro::Task<void> run = runAction(m_outlays.deleteOutlay(event.id), emit);
    co_await run;
}

QCoro::Task<void> FetchOutlaysBloc::onCopy(const fetch_outlays_event::CopyOutlay& event, Emitter& emit) {
    QCoro::Task<void> run = runAction(m_outlays.copyOutlay(event.id), emit);
    co_await run;
}

QCoro::Task<void> FetchOutlaysBloc::runAction(QCoro::Task<bool> action, Emitter& emit) {
    toolkit::bloc::emitStatus(emit, FetchOutlaysStatus::loading);
    try {
        const bool done = co_await action;
        if (!emit.isActive() || !done)
            co_return;
        FetchOutlaysState next = emit.state();
        next.status = FetchOutlaysStatus::success;
        emitAnnounced(emit, std::move(next), FetchOutlaysStatus::loading);
    } catch (...) {
        if (!emit.isActive())
            co_return;
        FetchOutlaysState failed = emit.state();
        failed.status = FetchOutlaysStatus::failure;
        failed.errorText = failureText(std::current_exception(), failed.errorText);
        emitAnnounced(emit, std::move(failed), FetchOutlaysStatus::loading);
    }
}

}  // namespace kavsar::expenses

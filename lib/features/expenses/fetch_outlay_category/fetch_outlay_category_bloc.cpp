#include "features/expenses/fetch_outlay_category/fetch_outlay_category_bloc.h"

#include "core/repositories/outlay_repository.h"
#include "features/expenses/common/emit_announced.h"
#include "features/expenses/common/outlay_errors.h"
#include "toolkit/bloc/status_steps.h"

namespace kavsar::expenses {

FetchOutlayCategoryBloc::FetchOutlayCategoryBloc(OutlayRepository& outlays, QObject* parent)
    : Bloc(FetchOutlayCategoryState{}, parent), m_outlays(outlays) {
    on(&FetchOutlayCategoryBloc::onDelete);
}

QCoro::Task<void> FetchOutlayCategoryBloc::onDelete(const fetch_outlay_category_event::DeleteOutlayCategory& event,
                                                    Emitter& emit) {
    toolkit::bloc::emitStatus(emit, FetchOutlayCategoryStatus::loading);
    FetchOutlayCategoryState result = emit.state();
    try {
        QCoro::Task<bool> remove = m_outlays.deleteOutlayCategory(event.id);
        co_await remove;
        result.status = FetchOutlayCategoryStatus::success;
    } catch (...) {
        result.status = FetchOutlayCategoryStatus::failure;
        result.errorText = failureText(std::current_exception(), emit.state().errorText);
    }
    if (!emit.isActive())
        co_return;
    emitAnnounced(emit, std::move(result), FetchOutlayCategoryStatus::loading);
}

}  // namespace kavsar::expenses

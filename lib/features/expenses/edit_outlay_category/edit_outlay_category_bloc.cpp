#include "features/expenses/edit_outlay_category/edit_outlay_category_bloc.h"

#include "core/repositories/outlay_repository.h"
#include "core/repositories/user_repository.h"
#include "features/expenses/common/emit_loaded.h"
#include "features/expenses/common/emit_saved.h"

namespace kavsar::expenses {

bool isLoadingOrSuccess(EditOutlayCategoryStatus status) {
    return status == EditOutlayCategoryStatus::loading || status == EditOutlayCategoryStatus::success;
}

EditOutlayCategoryState EditOutlayCategoryState::start(std::optional<OutlayCategoryModel> initial) {
    EditOutlayCategoryState state;
    state.initialOutlayCategory = initial;
    if (!initial)
        return state;
    state.branch = initial->branch;
    state.outlayCategoryUploadModel.branchId = initial->branch ? initial->branch->id : QString();
    state.outlayCategoryUploadModel.title = initial->title;
    return state;
}

bool EditOutlayCategoryState::isValid() const {
    return !outlayCategoryUploadModel.title.isEmpty() && branch.has_value() && !isLoadingOrSuccess(status);
}

EditOutlayCategoryBloc::EditOutlayCategoryBloc(std::optional<OutlayCategoryModel> initialOutlayCategory,
                                               OutlayRepository& outlays, UserRepository& users, QObject* parent)
    : Bloc(EditOutlayCategoryState::start(std::move(initialOutlayCategory)), parent),
      m_outlays(outlays),
      m_users(users) {
    on(&EditOutlayCategoryBloc::onBranchesLoaded, toolkit::bloc::restartable());
    on(&EditOutlayCategoryBloc::onSubmit, toolkit::bloc::droppable());
    onChange<edit_outlay_category_event::NameChanged>(
        [](auto& next, const auto& event) { next.outlayCategoryUploadModel.title = event.title; });
    onChange<edit_outlay_category_event::BranchChanged>([](auto& next, const auto& event) {
        next.branch = event.branch;
        next.outlayCategoryUploadModel.branchId = event.branch.id;
    });
}

QCoro::Task<void> EditOutlayCategoryBloc::onBranchesLoaded(const edit_outlay_category_event::BranchLaoded&,
                                                           Emitter& emit) {
    QCoro::Task<void> loading = emitLoaded(emit, &EditOutlayCategoryState::branches, m_users.getUserBranches());
    co_await loading;
}

QCoro::Task<void> EditOutlayCategoryBloc::onSubmit(const edit_outlay_category_event::Submit&, Emitter& emit) {
    EditOutlayCategoryState sending = emit.state();
    sending.status = EditOutlayCategoryStatus::loading;
    emit(sending);
    const OutlayCategoryUploadModel body = sending.outlayCategoryUploadModel;
    QCoro::Task<void> request = sending.initialOutlayCategory
                                    ? m_outlays.editOutlayCategory(sending.initialOutlayCategory->id, body)
                                    : m_outlays.addOutlayCategory(body);
    QCoro::Task<void> saving =
        emitSaved(emit, std::move(request), EditOutlayCategoryStatus::success, EditOutlayCategoryStatus::failure);
    co_await saving;
}

}  // namespace kavsar::expenses

#include "features/manufacturing/edit_cost_type/edit_cost_type_bloc.h"

#include "core/repositories/manufacture_repository.h"
#include "core/repositories/user_repository.h"
#include "features/manufacturing/common/cost_type_outcome.h"
#include "features/manufacturing/common/manufacture_errors.h"

namespace kavsar::manufacturing {

namespace {

EditCostTypeState startOf(std::optional<GetLessProduct> initial) {
    EditCostTypeState state;
    state.initialValue = initial;
    if (initial)
        state.getLessProduct = *initial;
    return state;
}

}  // namespace

bool isLaodingOrSuccess(EditCostTypeStatus status) {
    return status == EditCostTypeStatus::loading || status == EditCostTypeStatus::success;
}

bool EditCostTypeState::isValid() const {
    return branch.has_value() && !getLessProduct.name.isEmpty() && !isLaodingOrSuccess(status);
}

EditCostTypeBloc::EditCostTypeBloc(std::optional<GetLessProduct> initialValue, ManufactureRepository& manufacture,
                                   UserRepository& users, QObject* parent)
    : Bloc(startOf(std::move(initialValue)), parent), m_manufacture(manufacture), m_users(users) {
    on(&EditCostTypeBloc::onBranchesLoaded, toolkit::bloc::restartable());
    on(&EditCostTypeBloc::onSubmit, toolkit::bloc::droppable());
    onChange<edit_cost_type_event::BranchChanged>([](auto& next, const auto& event) {
        next.branch = event.branch;
        next.getLessProduct.branchId = event.branch ? event.branch->id : QString();
    });
    onChange<edit_cost_type_event::NameChanged>(
        [](auto& next, const auto& event) { next.getLessProduct.name = event.name; });
}

QCoro::Task<void> EditCostTypeBloc::onBranchesLoaded(const edit_cost_type_event::BranchesLoaded&, Emitter& emit) {
    try {
        QCoro::Task<QList<BranchModel>> read = m_users.getUserBranches();
        const QList<BranchModel> branches = co_await read;
        if (!emit.isActive())
            co_return;
        EditCostTypeState next = emit.state();
        next.branches = branches;
        const QString branchId = next.getLessProduct.branchId;
        if (!branchId.isEmpty()) {
            next.branch.reset();
            for (const BranchModel& place : branches) {
                if (place.id == branchId)
                    next.branch = place;
            }
        }
        emit(next);
    } catch (...) {
        emitCostTypeFailure(emit, EditCostTypeStatus::failure, std::current_exception());
    }
}

QCoro::Task<void> EditCostTypeBloc::onSubmit(const edit_cost_type_event::Submit&, Emitter& emit) {
    EditCostTypeState sending = emit.state();
    sending.status = EditCostTypeStatus::loading;
    emit(sending);
    QCoro::Task<bool> request =
        sending.initialValue
            ? m_manufacture.editCostType(sending.initialValue->id.value_or(QString()), sending.getLessProduct)
            : m_manufacture.uploadCostType(sending.getLessProduct);
    QCoro::Task<void> outcome =
        emitCostTypeOutcome(emit, std::move(request), EditCostTypeStatus::success, EditCostTypeStatus::failure);
    co_await outcome;
}

}  // namespace kavsar::manufacturing

#include "features/expenses/edit_car_outlay/edit_car_outlay_bloc.h"

#include "core/repositories/outlay_repository.h"
#include "core/repositories/user_repository.h"
#include "features/expenses/common/emit_saved.h"
#include "features/expenses/common/outlay_errors.h"
#include "toolkit/numbers/money.h"

#include <cmath>

namespace kavsar::expenses {

QString serverWord(CarOutlayType type) {
    return type == CarOutlayType::income ? QStringLiteral("INCOME") : QStringLiteral("EXPENSIVE");
}

bool isLoadingOrSuccess(EditCarOutlayStatus status) {
    return status == EditCarOutlayStatus::loading || status == EditCarOutlayStatus::success;
}

EditCarOutlayState EditCarOutlayState::start(const QString& carId, CarOutlayType type) {
    EditCarOutlayState state;
    state.carInvoiceModel.id = carId;
    state.carInvoiceModel.type = serverWord(type);
    state.carType = type;
    return state;
}

bool EditCarOutlayState::isValid() const {
    return !branches.isEmpty() && branch.has_value() && !payments.isEmpty() && carInvoiceModel.amount != 0 &&
           !isLoadingOrSuccess(status) && payment.has_value();
}

EditCarOutlayBloc::EditCarOutlayBloc(const QString& carId, CarOutlayType type, OutlayRepository& outlays,
                                     UserRepository& users, QObject* parent)
    : Bloc(EditCarOutlayState::start(carId, type), parent), m_outlays(outlays), m_users(users) {
    on(&EditCarOutlayBloc::onDataLoaded, toolkit::bloc::restartable());
    on(&EditCarOutlayBloc::onSubmit, toolkit::bloc::droppable());
    onChange<edit_car_outlay_event::BranchChanged>([](auto& next, const auto& event) {
        next.branch = event.branch;
        next.carInvoiceModel.branch = event.branch ? event.branch->id : QString();
    });
    onChange<edit_car_outlay_event::PaymentChanged>([](auto& next, const auto& event) {
        next.payment = event.payment;
        next.carInvoiceModel.pay = event.payment ? event.payment->id : QString();
    });
    onChange<edit_car_outlay_event::PriceChanged>([](auto& next, const auto& event) {
        next.carInvoiceModel.amount = toolkit::numbers::roundMoney(event.amount);
    });
    onChange<edit_car_outlay_event::DescriptionChanged>(
        [](auto& next, const auto& event) { next.carInvoiceModel.description = event.description; });
    onChange<edit_car_outlay_event::MileageChanged>(
        [](auto& next, const auto& event) { next.carInvoiceModel.mileage = event.mileage; });
}

QCoro::Task<void> EditCarOutlayBloc::onDataLoaded(const edit_car_outlay_event::DataLaoded&, Emitter& emit) {
    try {
        QCoro::Task<QList<PayMethodModel>> paymentsLoad = m_outlays.getPaymethods();
        QCoro::Task<QList<BranchModel>> branchesLoad = m_users.getUserBranches();
        const QList<PayMethodModel> payments = co_await paymentsLoad;
        const QList<BranchModel> branches = co_await branchesLoad;
        if (!emit.isActive())
            co_return;
        EditCarOutlayState next = emit.state();
        next.payments = payments;
        next.branches = branches;
        emit(next);
    } catch (...) {
        emitOutlayFailure(emit, EditCarOutlayStatus::failure, std::current_exception());
    }
}

QCoro::Task<void> EditCarOutlayBloc::onSubmit(const edit_car_outlay_event::Submit&, Emitter& emit) {
    EditCarOutlayState sending = emit.state();
    sending.status = EditCarOutlayStatus::loading;
    emit(sending);
    QCoro::Task<void> saving = emitSaved(emit, m_outlays.addCarInvoice(sending.carInvoiceModel),
                                         EditCarOutlayStatus::success, EditCarOutlayStatus::failure);
    co_await saving;
}

}  // namespace kavsar::expenses

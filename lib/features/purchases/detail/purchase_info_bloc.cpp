#include "features/purchases/detail/purchase_info_bloc.h"

#include "core/repositories/failure_text.h"
#include "core/repositories/purchase_repository.h"

namespace kavsar::purchases {

PurchaseInfoBloc::PurchaseInfoBloc(PurchaseRepository& purchases, QObject* parent)
    : Bloc(purchase_info_state::PurchaseInfoInitial{}, parent), m_purchases(purchases) {
    on(&PurchaseInfoBloc::onDataLoaded, toolkit::bloc::restartable());
}

QCoro::Task<void> PurchaseInfoBloc::onDataLoaded(const purchases::purchase_info_event::DataLoaded& event,
                                                 Emitter& emit) {
    emit(purchase_info_state::PurchaseInfoLoading{});
    // Every failure ends the load, an unreadable answer too: the dialog never spins forever.
    QString failure;
    try {
        QCoro::Task<PurchaseViewModel> read = m_purchases.getPurchaseView(event.purchaseId);
        PurchaseViewModel view = co_await read;
        if (!emit.isActive())
            co_return;
        emit(purchase_info_state::PurchaseInfoSuccess{std::move(view)});
        co_return;
    } catch (const std::exception&) {
        failure = shownReason(std::current_exception());
    } catch (...) {
        failure = QStringLiteral("Xatolik yuz berdi");
    }
    if (emit.isActive())
        emit(purchase_info_state::PurchaseInfoFailure{failure});
}

}  // namespace kavsar::purchases

#include "core/orders/product_suggestion_bloc.h"

#include "core/repositories/delivery_repository.h"
#include "core/orders/delivery_load.h"

namespace kavsar {

ProductSuggestionBloc::ProductSuggestionBloc(DeliveryRepository& deliveries, QObject* parent)
    : Bloc(ProductSuggestionInitial{}, parent), m_deliveries(deliveries) {
    // A newer customer or branch supersedes a load still on its way.
    on(&ProductSuggestionBloc::onLoad, toolkit::bloc::restartable());
}

QCoro::Task<void> ProductSuggestionBloc::onLoad(const LoadProductSuggestions& event, Emitter& emit) {
    emit(ProductSuggestionLoading{});
    QCoro::Task<ProductSuggestionState> loading =
        deliveryLoadOutcome<ProductSuggestionState, ProductSuggestionLoaded, ProductSuggestionError>(
            m_deliveries.fetchCustomerProductSuggestions(event.customerId, event.branchId));
    ProductSuggestionState next = co_await loading;
    emit(std::move(next));
}

}  // namespace kavsar

#include "features/orders/delivery/product_suggestion_bloc.h"

#include "core/repositories/delivery_repository.h"
#include "core/repositories/failure_text.h"

#include <exception>

namespace kavsar::orders {

ProductSuggestionBloc::ProductSuggestionBloc(DeliveryRepository& deliveries, QObject* parent)
    : Bloc(ProductSuggestionInitial{}, parent), m_deliveries(deliveries) {
    // A newer customer or branch supersedes a load still on its way.
    on(&ProductSuggestionBloc::onLoad, toolkit::bloc::restartable());
}

QCoro::Task<void> ProductSuggestionBloc::onLoad(const LoadProductSuggestions& event, Emitter& emit) {
    emit(ProductSuggestionLoading{});
    ProductSuggestionState next = ProductSuggestionError{QStringLiteral("Unknown error")};
    try {
        QCoro::Task<QList<ProductSuggestionDto>> reading =
            m_deliveries.fetchCustomerProductSuggestions(event.customerId, event.branchId);
        QList<ProductSuggestionDto> products = co_await reading;
        next = ProductSuggestionLoaded{std::move(products)};
    } catch (const std::exception&) {
        const std::exception_ptr failure = std::current_exception();
        const std::optional<QString> reason = failureReason(failure);
        next = ProductSuggestionError{reason.value_or(shownReason(failure)), !reason};
    } catch (...) {
    }
    emit(std::move(next));
}

}  // namespace kavsar::orders

#pragma once

// The products recommended for one customer of a branch, as the delivery screens and the
// customer's detail page show them.

#include "core/records/delivery/customer_delivery_dto.h"
#include "toolkit/bloc/bloc.h"

#include <QList>
#include <QString>

#include <variant>

namespace kavsar {

class DeliveryRepository;


struct ProductSuggestionInitial {
    bool operator==(const ProductSuggestionInitial&) const = default;
};
struct ProductSuggestionLoading {
    bool operator==(const ProductSuggestionLoading&) const = default;
};
struct ProductSuggestionLoaded {
    QList<ProductSuggestionDto> products;  // in the server's order
    bool operator==(const ProductSuggestionLoaded&) const = default;
};
struct ProductSuggestionError {
    QString message;
    // True when `message` is a plain word of the program's ("Server bilan aloqa yo‘q"), to be
    // shown in the user's language; what the server said stays as it said it.
    bool plainWord = false;
    bool operator==(const ProductSuggestionError&) const = default;
};

using ProductSuggestionState =
    std::variant<ProductSuggestionInitial, ProductSuggestionLoading, ProductSuggestionLoaded, ProductSuggestionError>;

struct LoadProductSuggestions {
    QString customerId;
    QString branchId;
};

using ProductSuggestionEvent = std::variant<LoadProductSuggestions>;

class ProductSuggestionBloc : public toolkit::bloc::Bloc<ProductSuggestionEvent, ProductSuggestionState> {
public:
    explicit ProductSuggestionBloc(DeliveryRepository& deliveries, QObject* parent = nullptr);

private:
    QCoro::Task<void> onLoad(const LoadProductSuggestions& event, Emitter& emit);

    DeliveryRepository& m_deliveries;
};

}  // namespace kavsar

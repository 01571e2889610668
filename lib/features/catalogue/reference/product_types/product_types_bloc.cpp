#include "features/catalogue/reference/product_types/product_types_bloc.h"

#include "core/repositories/product_repository.h"
#include "core/repositories/user_repository.h"
#include "features/catalogue/reference/reference_steps.h"

namespace kavsar::catalogue {

namespace {

constexpr ReferenceStatuses<FetchProductTypesStatus> kTypeListSteps{
    FetchProductTypesStatus::laoding, FetchProductTypesStatus::success, FetchProductTypesStatus::failure};
constexpr ReferenceStatuses<EditProductTypeStatus> kTypeEditSteps{
    EditProductTypeStatus::loading, EditProductTypeStatus::success, EditProductTypeStatus::failure};

EditProductTypeState startingTypeState(const std::optional<ProductTypeModel>& initial) {
    EditProductTypeState state;
    state.initialType = initial;
    if (!initial) {
        // A new type opens with one empty value row.
        state.productTypeUpload.values = QStringList{QString()};
        return state;
    }
    state.productTypeUpload.businessId = initial->businessId;
    state.productTypeUpload.name = initial->name;
    for (const ProductType& value : initial->values)
        state.productTypeUpload.values.append(value.name);
    return state;
}

}  // namespace

FetchProductTypesBloc::FetchProductTypesBloc(ProductRepository& products, QObject* parent)
    : Bloc(FetchProductTypesState{}, parent), m_products(products) {
    on(&FetchProductTypesBloc::onLoaded);
    on(&FetchProductTypesBloc::onDelete);
}

QCoro::Task<void> FetchProductTypesBloc::onLoaded(const ProductTypesLaoded&, Emitter& emit) {
    return readReferenceList(emit, m_products.fetchProductTypes(), &FetchProductTypesState::productTypes,
                             kTypeListSteps);
}

QCoro::Task<void> FetchProductTypesBloc::onDelete(const DeleteProductType& event, Emitter& emit) {
    return deleteReferenceItem<FetchProductTypesState>(emit, m_products.deleteProductType(event.id),
                                                       FetchProductTypesStatus::failure,
                                                       [this] { add(ProductTypesLaoded{}); });
}

EditProductTypeBloc::EditProductTypeBloc(std::optional<ProductTypeModel> initialType, ProductRepository& products,
                                         UserRepository& users, QObject* parent)
    : Bloc(startingTypeState(initialType), parent), m_products(products), m_users(users) {
    onChange<ProducTypeNameChanged>([](auto& next, const auto& event) { next.productTypeUpload.name = event.name; });
    onChange<ProductTypeAdded>([](auto& next, const auto&) { next.productTypeUpload.values.append(QString()); });
    onChange<ProductTypeRemoved>(
        [](auto& next, const auto& event) { next.productTypeUpload.values.removeOne(event.value); });
    on(&EditProductTypeBloc::onChanged);
    on(&EditProductTypeBloc::onSubmit);
}

void EditProductTypeBloc::onChanged(const ProductTypeChanded& event, Emitter& emit) {
    EditProductTypeState next = emit.state();
    if (event.index < 0 || event.index >= next.productTypeUpload.values.size())
        return;
    next.productTypeUpload.values[event.index] = event.value;
    emit(std::move(next));
}

QCoro::Task<void> EditProductTypeBloc::onSubmit(const EditProductTypeSubmit&, Emitter& emit) {
    if (emit.state().isLoadingOrSuccess())
        co_return;
    QCoro::Task<void> saving =
        saveReferenceRecord(emit, m_users, &EditProductTypeState::productTypeUpload, kTypeEditSteps,
                            [&products = m_products, initial = emit.state().initialType](ProductTypeUpload record) {
                                return initial ? products.editProductType(initial->productTypeId, std::move(record))
                                               : products.addProductType(std::move(record));
                            });
    co_await saving;
}

}  // namespace kavsar::catalogue

#include "products/reference/product_types/product_types_bloc.h"

#include "products/reference/catalogue_errors.h"
#include "repositories/product_repository.h"
#include "repositories/user_repository.h"

namespace kavsar::products {

namespace {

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
    FetchProductTypesState loading = emit.state();
    loading.status = FetchProductTypesStatus::laoding;
    emit(std::move(loading));
    std::exception_ptr failure;
    try {
        QCoro::Task<QList<ProductTypeModel>> reading = m_products.fetchProductTypes();
        QList<ProductTypeModel> types = co_await reading;
        FetchProductTypesState next = emit.state();
        next.productTypes = std::move(types);
        next.status = FetchProductTypesStatus::success;
        emit(std::move(next));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    FetchProductTypesState next = emit.state();
    next.status = FetchProductTypesStatus::failure;
    next.errorText = catalogueErrorText(failure, next.errorText);
    emit(std::move(next));
}

QCoro::Task<void> FetchProductTypesBloc::onDelete(const DeleteProductType& event, Emitter& emit) {
    std::exception_ptr failure;
    try {
        QCoro::Task<bool> deleting = m_products.deleteProductType(event.id);
        const bool deleted = co_await deleting;
        if (!emit.isActive())
            co_return;
        if (deleted) {
            add(ProductTypesLaoded{});
            co_return;
        }
        // A refused delete is said, not passed over in silence.
        FetchProductTypesState next = emit.state();
        next.status = FetchProductTypesStatus::failure;
        next.errorText = kCatalogueRefused;
        emit(std::move(next));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    FetchProductTypesState next = emit.state();
    next.status = FetchProductTypesStatus::failure;
    next.errorText = catalogueErrorText(failure, next.errorText);
    emit(std::move(next));
}

EditProductTypeBloc::EditProductTypeBloc(std::optional<ProductTypeModel> initialType, ProductRepository& products,
                                         UserRepository& users, QObject* parent)
    : Bloc(startingTypeState(initialType), parent), m_products(products), m_users(users) {
    on(&EditProductTypeBloc::onName);
    on(&EditProductTypeBloc::onAdded);
    on(&EditProductTypeBloc::onRemoved);
    on(&EditProductTypeBloc::onChanged);
    on(&EditProductTypeBloc::onSubmit);
}

void EditProductTypeBloc::onName(const ProducTypeNameChanged& event, Emitter& emit) {
    EditProductTypeState next = emit.state();
    next.productTypeUpload.name = event.name;
    emit(std::move(next));
}

void EditProductTypeBloc::onAdded(const ProductTypeAdded&, Emitter& emit) {
    EditProductTypeState next = emit.state();
    next.productTypeUpload.values.append(QString());
    emit(std::move(next));
}

void EditProductTypeBloc::onRemoved(const ProductTypeRemoved& event, Emitter& emit) {
    EditProductTypeState next = emit.state();
    next.productTypeUpload.values.removeOne(event.value);
    emit(std::move(next));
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
    EditProductTypeState loading = emit.state();
    loading.status = EditProductTypeStatus::loading;
    emit(std::move(loading));
    std::exception_ptr failure;
    try {
        QCoro::Task<QString> readingId = m_users.getUserBusinessId();
        const QString businessId = co_await readingId;
        if (!emit.isActive())
            co_return;
        ProductTypeUpload record = emit.state().productTypeUpload;
        record.businessId = businessId;
        const std::optional<ProductTypeModel> initial = emit.state().initialType;
        bool saved = false;
        if (initial) {
            QCoro::Task<bool> saving = m_products.editProductType(initial->productTypeId, record);
            saved = co_await saving;
        } else {
            QCoro::Task<bool> saving = m_products.addProductType(record);
            saved = co_await saving;
        }
        EditProductTypeState next = emit.state();
        next.productTypeUpload.businessId = businessId;
        next.status = saved ? EditProductTypeStatus::success : EditProductTypeStatus::failure;
        if (!saved)
            next.errorText = kCatalogueRefused;
        emit(std::move(next));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    EditProductTypeState next = emit.state();
    next.status = EditProductTypeStatus::failure;
    next.errorText = catalogueErrorText(failure, next.errorText, false);
    emit(std::move(next));
}

}  // namespace kavsar::products

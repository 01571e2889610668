#include "products/reference/brands/brands_bloc.h"

#include "products/reference/catalogue_errors.h"
#include "repositories/product_repository.h"
#include "repositories/user_repository.h"

namespace kavsar::products {

namespace {

EditBrandState startingBrandState(const std::optional<BrandModel>& initial) {
    EditBrandState state;
    state.initialBrand = initial;
    if (initial)
        state.brandUploadModel.name = initial->name;
    return state;
}

}  // namespace

FetchBrandsBloc::FetchBrandsBloc(ProductRepository& products, QObject* parent)
    : Bloc(FetchBrandsState{}, parent), m_products(products) {
    on(&FetchBrandsBloc::onLoaded);
    on(&FetchBrandsBloc::onDelete);
}

QCoro::Task<void> FetchBrandsBloc::onLoaded(const BrandLoaded&, Emitter& emit) {
    FetchBrandsState loading = emit.state();
    loading.status = FetchBrandsStatus::loading;
    emit(std::move(loading));
    std::exception_ptr failure;
    try {
        QCoro::Task<QList<BrandModel>> reading = m_products.getBrands();
        QList<BrandModel> brands = co_await reading;
        FetchBrandsState next = emit.state();
        next.brands = std::move(brands);
        next.status = FetchBrandsStatus::success;
        emit(std::move(next));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    FetchBrandsState next = emit.state();
    next.status = FetchBrandsStatus::failure;
    next.errorText = catalogueErrorText(failure, next.errorText);
    emit(std::move(next));
}

QCoro::Task<void> FetchBrandsBloc::onDelete(const DeleteBrand& event, Emitter& emit) {
    FetchBrandsState loading = emit.state();
    loading.status = FetchBrandsStatus::loading;
    emit(std::move(loading));
    std::exception_ptr failure;
    try {
        QCoro::Task<bool> deleting = m_products.deleteBrand(event.id);
        const bool deleted = co_await deleting;
        if (!emit.isActive())
            co_return;
        if (deleted) {
            add(BrandLoaded{});
            co_return;
        }
        // A refused delete must not leave the list behind its progress ring.
        FetchBrandsState next = emit.state();
        next.status = FetchBrandsStatus::failure;
        next.errorText = kCatalogueRefused;
        emit(std::move(next));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    FetchBrandsState next = emit.state();
    next.status = FetchBrandsStatus::failure;
    next.errorText = catalogueErrorText(failure, next.errorText);
    emit(std::move(next));
}

EditBrandBloc::EditBrandBloc(std::optional<BrandModel> initialBrand, ProductRepository& products, UserRepository& users,
                             QObject* parent)
    : Bloc(startingBrandState(initialBrand), parent), m_products(products), m_users(users) {
    on(&EditBrandBloc::onName);
    on(&EditBrandBloc::onSubmit);
}

void EditBrandBloc::onName(const BrandNameChanged& event, Emitter& emit) {
    EditBrandState next = emit.state();
    next.brandUploadModel.name = event.name;
    emit(std::move(next));
}

QCoro::Task<void> EditBrandBloc::onSubmit(const EditBrandSubmit&, Emitter& emit) {
    if (emit.state().isLoadingOrSuccess())
        co_return;
    EditBrandState loading = emit.state();
    loading.status = EditBrandStatus::loading;
    emit(std::move(loading));
    std::exception_ptr failure;
    try {
        QCoro::Task<QString> readingId = m_users.getUserBusinessId();
        const QString businessId = co_await readingId;
        if (!emit.isActive())
            co_return;
        BrandUploadModel record = emit.state().brandUploadModel;
        record.businessId = businessId;
        const std::optional<BrandModel> initial = emit.state().initialBrand;
        bool saved = false;
        if (initial) {
            QCoro::Task<bool> saving = m_products.editBrand(initial->id, record);
            saved = co_await saving;
        } else {
            QCoro::Task<bool> saving = m_products.addBrand(record);
            saved = co_await saving;
        }
        EditBrandState next = emit.state();
        next.brandUploadModel.businessId = businessId;
        next.status = saved ? EditBrandStatus::editing : EditBrandStatus::failure;
        if (!saved)
            next.errorText = kCatalogueRefused;
        emit(std::move(next));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    EditBrandState next = emit.state();
    next.status = EditBrandStatus::failure;
    next.errorText = catalogueErrorText(failure, next.errorText, false);
    emit(std::move(next));
}

}  // namespace kavsar::products

#include "products/reference/categories/fetch_categories_bloc.h"

#include "products/reference/catalogue_errors.h"
#include "repositories/product_repository.h"

namespace kavsar::products {

FetchCategoriesBloc::FetchCategoriesBloc(ProductRepository& products, QObject* parent)
    : Bloc(FetchCategoriesState{}, parent), m_products(products) {
    on(&FetchCategoriesBloc::onCategories);
    on(&FetchCategoriesBloc::onChildCategories);
    on(&FetchCategoriesBloc::onToggled);
    on(&FetchCategoriesBloc::onDelete);
}

void FetchCategoriesBloc::fail(Emitter& emit, std::exception_ptr error) {
    FetchCategoriesState next = emit.state();
    next.status = FetchCategoriesStatus::failure;
    next.errorText = catalogueErrorText(error, next.errorText);
    emit(std::move(next));
}

QCoro::Task<void> FetchCategoriesBloc::onCategories(const CategoriesLoaded&, Emitter& emit) {
    FetchCategoriesState loading = emit.state();
    loading.status = FetchCategoriesStatus::loading;
    emit(std::move(loading));
    std::exception_ptr failure;
    try {
        QCoro::Task<QList<CategoryModel>> reading = m_products.getCategories();
        QList<CategoryModel> categories = co_await reading;
        FetchCategoriesState next = emit.state();
        next.categories = std::move(categories);
        next.status = FetchCategoriesStatus::success;
        emit(std::move(next));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (emit.isActive())
        fail(emit, failure);
}

QCoro::Task<void> FetchCategoriesBloc::onChildCategories(const ChildCategoriesLoaded&, Emitter& emit) {
    FetchCategoriesState loading = emit.state();
    loading.status = FetchCategoriesStatus::loading;
    emit(std::move(loading));
    std::exception_ptr failure;
    try {
        QCoro::Task<QList<CategoryModel>> reading = m_products.getChildCategoriesByBusiness();
        QList<CategoryModel> categories = co_await reading;
        FetchCategoriesState next = emit.state();
        next.childCategories = std::move(categories);
        next.status = FetchCategoriesStatus::success;
        emit(std::move(next));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (emit.isActive())
        fail(emit, failure);
}

void FetchCategoriesBloc::onToggled(const ButtonToggled& event, Emitter& emit) {
    FetchCategoriesState next = emit.state();
    next.categoryToggle = event.showMain;
    emit(std::move(next));
    if (event.showMain)
        add(CategoriesLoaded{});
    else
        add(ChildCategoriesLoaded{});
}

QCoro::Task<void> FetchCategoriesBloc::onDelete(const DeleteCategory& event, Emitter& emit) {
    std::exception_ptr failure;
    try {
        QCoro::Task<bool> deleting = m_products.deleteCategory(event.id);
        const bool deleted = co_await deleting;
        if (!emit.isActive())
            co_return;
        if (deleted && event.option == CategoryOption::category)
            add(CategoriesLoaded{});
        else if (deleted)
            add(ChildCategoriesLoaded{});
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (emit.isActive())
        fail(emit, failure);
}

}  // namespace kavsar::products

#include "features/catalogue/list/bloc/fetch_products_bloc.h"

#include "core/repositories/empty_on_failure.h"
#include "core/repositories/product_repository.h"
#include "core/repositories/user_repository.h"
#include "features/catalogue/reference/reference_steps.h"
#include "toolkit/bloc/status_steps.h"

namespace kavsar::catalogue {

FetchProductsBloc::FetchProductsBloc(ProductRepository& products, UserRepository& users, QObject* parent)
    : Bloc(FetchProductsState{}, parent), m_products(products), m_users(users) {
    on(&FetchProductsBloc::onDataLoaded);
    onAssign(&FetchProductsState::branch, &BranchChanged::branch);
    onAssign(&FetchProductsState::category, &CategoryChanged::category);
    onAssign(&FetchProductsState::brand, &BrandChanged::brand);
    onAssign(&FetchProductsState::search, &SearchChanged::search);
}

QCoro::Task<void> FetchProductsBloc::onDataLoaded(const ProductsDataLoaded&, Emitter& emit) {
    toolkit::bloc::emitStatus(emit, FetchProductsStatus::initial);
    try {
        // The three loads run side by side.
        QCoro::Task<QList<CategoryModel>> categories = emptyOnFailure(m_products.getCategories());
        QCoro::Task<QList<BrandModel>> brands = emptyOnFailure(m_products.getBrands());
        QCoro::Task<QList<BranchModel>> branches = m_users.getUserBranches();
        QList<CategoryModel> categoryList = co_await std::move(categories);
        QList<BrandModel> brandList = co_await std::move(brands);
        QList<BranchModel> branchList = co_await std::move(branches);
        FetchProductsState next = emit.state();
        next.categories = std::move(categoryList);
        next.brands = std::move(brandList);
        next.branches = std::move(branchList);
        next.status = FetchProductsStatus::success;
        emit(std::move(next));
    } catch (...) {
        showReferenceFailure(emit, FetchProductsStatus::failure, std::current_exception());
    }
}

}  // namespace kavsar::catalogue

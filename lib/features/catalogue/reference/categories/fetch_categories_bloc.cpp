#include "features/catalogue/reference/categories/fetch_categories_bloc.h"

#include "core/repositories/product_repository.h"
#include "features/catalogue/reference/reference_steps.h"

namespace kavsar::catalogue {

namespace {

constexpr ReferenceStatuses<FetchCategoriesStatus> kCategoryListSteps{
    FetchCategoriesStatus::loading, FetchCategoriesStatus::success, FetchCategoriesStatus::failure};

}  // namespace

FetchCategoriesBloc::FetchCategoriesBloc(ProductRepository& products, QObject* parent)
    : Bloc(FetchCategoriesState{}, parent), m_products(products) {
    on(&FetchCategoriesBloc::onCategories);
    on(&FetchCategoriesBloc::onChildCategories);
    on(&FetchCategoriesBloc::onToggled);
    on(&FetchCategoriesBloc::onDelete);
}

QCoro::Task<void> FetchCategoriesBloc::onCategories(const CategoriesLoaded&, Emitter& emit) {
    return readReferenceList(emit, m_products.getCategories(), &FetchCategoriesState::categories, kCategoryListSteps);
}

QCoro::Task<void> FetchCategoriesBloc::onChildCategories(const ChildCategoriesLoaded&, Emitter& emit) {
    return readReferenceList(emit, m_products.getChildCategoriesByBusiness(), &FetchCategoriesState::childCategories,
                             kCategoryListSteps);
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
    return deleteReferenceItem<FetchCategoriesState>(emit, m_products.deleteCategory(event.id),
                                                     FetchCategoriesStatus::failure, [this, option = event.option] {
                                                         if (option == CategoryOption::category)
                                                             add(CategoriesLoaded{});
                                                         else
                                                             add(ChildCategoriesLoaded{});
                                                     });
}

}  // namespace kavsar::catalogue

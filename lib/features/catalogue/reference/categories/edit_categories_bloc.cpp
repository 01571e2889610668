#include "features/catalogue/reference/categories/edit_categories_bloc.h"

#include "core/repositories/product_repository.h"
#include "core/repositories/user_repository.h"
#include "features/catalogue/reference/reference_steps.h"

namespace kavsar::catalogue {

namespace {

constexpr ReferenceStatuses<EditCategoriesStatus> kCategoryEditSteps{
    EditCategoriesStatus::loading, EditCategoriesStatus::editing, EditCategoriesStatus::failure};

EditCategoriesState startingCategoryState(CategoryOption option, const std::optional<CategoryModel>& initial) {
    EditCategoriesState state;
    state.categoryOption = option;
    state.initialCategory = initial;
    if (initial) {
        state.categoryUploadModel.id = initial->id;
        state.categoryUploadModel.name = initial->name;
        state.categoryUploadModel.description = initial->description;
    }
    return state;
}

}  // namespace

EditCategoriesBloc::EditCategoriesBloc(CategoryOption option, std::optional<CategoryModel> initialCategory,
                                       ProductRepository& products, UserRepository& users, QObject* parent)
    : Bloc(startingCategoryState(option, initialCategory), parent), m_products(products), m_users(users) {
    on(&EditCategoriesBloc::onDataLoaded);
    onChange<ParentCategoryChanged>([](auto& next, const auto& event) {
        next.categoryUploadModel.parentCategory = event.category.id;
        next.categoryUploadModel.parentCategoryName = event.category.name;
        next.parentCategory = event.category;
    });
    onChange<CategoryNameChanged>([](auto& next, const auto& event) { next.categoryUploadModel.name = event.name; });
    onChange<DescriptionChanged>(
        [](auto& next, const auto& event) { next.categoryUploadModel.description = event.description; });
    on(&EditCategoriesBloc::onSubmit);
}

QCoro::Task<void> EditCategoriesBloc::onDataLoaded(const EditCategoryDataLoaded&, Emitter& emit) {
    if (emit.state().categoryOption == CategoryOption::category)
        co_return;
    try {
        QCoro::Task<QList<CategoryModel>> reading = m_products.getCategories();
        QList<CategoryModel> parents = co_await reading;
        EditCategoriesState next = emit.state();
        next.parentCategories = std::move(parents);
        emit(std::move(next));
    } catch (...) {
        showReferenceFailure(emit, EditCategoriesStatus::failure, std::current_exception());
    }
}

QCoro::Task<void> EditCategoriesBloc::onSubmit(const EditCategorySubmit&, Emitter& emit) {
    // One save at a time: Save is disabled meanwhile, and a second Submit changes nothing.
    if (emit.state().isLoadingOrSuccess())
        co_return;
    QCoro::Task<void> saving =
        saveReferenceRecord(emit, m_users, &EditCategoriesState::categoryUploadModel, kCategoryEditSteps,
                            [&products = m_products, initial = emit.state().initialCategory,
                             option = emit.state().categoryOption](CategoryUploadModel record) {
                                if (initial)
                                    return products.editCategory(initial->id, std::move(record));
                                if (option == CategoryOption::category)
                                    return products.addCategory(std::move(record));
                                return products.addChildCategory(std::move(record));
                            });
    co_await saving;
}

}  // namespace kavsar::catalogue

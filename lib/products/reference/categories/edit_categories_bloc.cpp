#include "products/reference/categories/edit_categories_bloc.h"

#include "products/reference/catalogue_errors.h"
#include "repositories/product_repository.h"
#include "repositories/user_repository.h"

namespace kavsar::products {

namespace {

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
    on(&EditCategoriesBloc::onParent);
    on(&EditCategoriesBloc::onName);
    on(&EditCategoriesBloc::onDescription);
    on(&EditCategoriesBloc::onSubmit);
}

QCoro::Task<void> EditCategoriesBloc::onDataLoaded(const EditCategoryDataLoaded&, Emitter& emit) {
    if (emit.state().categoryOption == CategoryOption::category)
        co_return;
    std::exception_ptr failure;
    try {
        QCoro::Task<QList<CategoryModel>> reading = m_products.getCategories();
        QList<CategoryModel> parents = co_await reading;
        EditCategoriesState next = emit.state();
        next.parentCategories = std::move(parents);
        emit(std::move(next));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    EditCategoriesState next = emit.state();
    next.status = EditCategoriesStatus::failure;
    next.errorText = catalogueErrorText(failure, next.errorText);
    emit(std::move(next));
}

void EditCategoriesBloc::onParent(const ParentCategoryChanged& event, Emitter& emit) {
    EditCategoriesState next = emit.state();
    next.categoryUploadModel.parentCategory = event.category.id;
    next.categoryUploadModel.parentCategoryName = event.category.name;
    next.parentCategory = event.category;
    emit(std::move(next));
}

void EditCategoriesBloc::onName(const CategoryNameChanged& event, Emitter& emit) {
    EditCategoriesState next = emit.state();
    next.categoryUploadModel.name = event.name;
    emit(std::move(next));
}

void EditCategoriesBloc::onDescription(const DescriptionChanged& event, Emitter& emit) {
    EditCategoriesState next = emit.state();
    next.categoryUploadModel.description = event.description;
    emit(std::move(next));
}

QCoro::Task<void> EditCategoriesBloc::onSubmit(const EditCategorySubmit&, Emitter& emit) {
    // One save at a time: Save is disabled meanwhile, and a second Submit changes nothing.
    if (emit.state().isLoadingOrSuccess())
        co_return;
    EditCategoriesState loading = emit.state();
    loading.status = EditCategoriesStatus::loading;
    emit(std::move(loading));
    std::exception_ptr failure;
    try {
        QCoro::Task<QString> readingId = m_users.getUserBusinessId();
        const QString businessId = co_await readingId;
        if (!emit.isActive())
            co_return;
        CategoryUploadModel record = emit.state().categoryUploadModel;
        record.businessId = businessId;
        const std::optional<CategoryModel> initial = emit.state().initialCategory;
        const CategoryOption option = emit.state().categoryOption;
        bool saved = false;
        if (initial) {
            QCoro::Task<bool> saving = m_products.editCategory(initial->id, record);
            saved = co_await saving;
        } else if (option == CategoryOption::category) {
            QCoro::Task<bool> saving = m_products.addCategory(record);
            saved = co_await saving;
        } else {
            QCoro::Task<bool> saving = m_products.addChildCategory(record);
            saved = co_await saving;
        }
        EditCategoriesState next = emit.state();
        next.categoryUploadModel.businessId = businessId;
        // A refusal must not leave the form waiting with Save disabled.
        next.status = saved ? EditCategoriesStatus::editing : EditCategoriesStatus::failure;
        if (!saved)
            next.errorText = kCatalogueRefused;
        emit(std::move(next));
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    EditCategoriesState next = emit.state();
    next.status = EditCategoriesStatus::failure;
    next.errorText = catalogueErrorText(failure, next.errorText);
    emit(std::move(next));
}

}  // namespace kavsar::products

#pragma once

// The category editor: a new main or child category, or the name and description of one.

#include "core/records/category/category_model.h"
#include "core/records/category/upload_category_model.h"
#include "features/catalogue/reference/categories/fetch_categories_bloc.h"
#include "toolkit/bloc/bloc.h"

#include <optional>
#include <variant>

namespace kavsar {
class UserRepository;
}

namespace kavsar::catalogue {

enum class EditCategoriesStatus { initial, loading, editing, failure };

struct EditCategoriesState {
    QList<CategoryModel> parentCategories;
    std::optional<CategoryModel> parentCategory;
    CategoryOption categoryOption = CategoryOption::category;
    CategoryUploadModel categoryUploadModel;
    EditCategoriesStatus status = EditCategoriesStatus::initial;
    std::optional<CategoryModel> initialCategory;
    QString errorText;

    bool isLoadingOrSuccess() const {
        return status == EditCategoriesStatus::loading || status == EditCategoriesStatus::editing;
    }
    // Save is offered exactly while this holds.
    bool isValid() const { return !categoryUploadModel.name.isEmpty() && !isLoadingOrSuccess(); }
    bool operator==(const EditCategoriesState&) const = default;
};

struct EditCategoryDataLoaded {};
struct ParentCategoryChanged {
    CategoryModel category;
};
struct CategoryNameChanged {
    QString name;
};
struct DescriptionChanged {
    QString description;
};
struct EditCategorySubmit {};

using EditCategoriesEvent = std::variant<EditCategoryDataLoaded, ParentCategoryChanged, CategoryNameChanged,
                                         DescriptionChanged, EditCategorySubmit>;

class EditCategoriesBloc : public toolkit::bloc::Bloc<EditCategoriesEvent, EditCategoriesState> {
public:
    EditCategoriesBloc(CategoryOption option, std::optional<CategoryModel> initialCategory, ProductRepository& products,
                       UserRepository& users, QObject* parent = nullptr);

private:
    QCoro::Task<void> onDataLoaded(const EditCategoryDataLoaded& event, Emitter& emit);
    QCoro::Task<void> onSubmit(const EditCategorySubmit& event, Emitter& emit);

    ProductRepository& m_products;
    UserRepository& m_users;
};

}  // namespace kavsar::catalogue

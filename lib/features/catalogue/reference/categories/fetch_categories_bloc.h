#pragma once

// The business's categories in two levels, and deleting one.

#include "core/records/category/category_model.h"
#include "toolkit/bloc/bloc.h"

#include <QList>
#include <QString>

#include <variant>

namespace kavsar {
class ProductRepository;
}

namespace kavsar::catalogue {

// The level a category operation works on.
enum class CategoryOption { category, childCategory };

enum class FetchCategoriesStatus { intial, loading, success, failure };

struct FetchCategoriesState {
    QList<CategoryModel> categories;
    QList<CategoryModel> childCategories;
    FetchCategoriesStatus status = FetchCategoriesStatus::intial;
    bool categoryToggle = true;  // true: the main categories are shown
    QString errorText;
    bool operator==(const FetchCategoriesState&) const = default;
};

struct CategoriesLoaded {};
struct ChildCategoriesLoaded {};
struct ButtonToggled {
    bool showMain = true;
};
struct DeleteCategory {
    QString id;
    CategoryOption option = CategoryOption::category;
};

using FetchCategoriesEvent = std::variant<CategoriesLoaded, ChildCategoriesLoaded, ButtonToggled, DeleteCategory>;

class FetchCategoriesBloc : public toolkit::bloc::Bloc<FetchCategoriesEvent, FetchCategoriesState> {
public:
    explicit FetchCategoriesBloc(ProductRepository& products, QObject* parent = nullptr);

private:
    QCoro::Task<void> onCategories(const CategoriesLoaded& event, Emitter& emit);
    QCoro::Task<void> onChildCategories(const ChildCategoriesLoaded& event, Emitter& emit);
    void onToggled(const ButtonToggled& event, Emitter& emit);
    QCoro::Task<void> onDelete(const DeleteCategory& event, Emitter& emit);

    ProductRepository& m_products;
};

}  // namespace kavsar::catalogue

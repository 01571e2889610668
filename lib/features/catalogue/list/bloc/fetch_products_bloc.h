#pragma once

// The filters of the catalogue's product list and the reference lists they choose from.
// The products themselves are never kept here: every page comes fresh from the server.

#include "core/records/branch/branch_model.h"
#include "core/records/brand/brand_model.h"
#include "core/records/category/category_model.h"
#include "core/repositories/repositories_fwd.h"
#include "toolkit/bloc/bloc.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace kavsar::catalogue {

enum class FetchProductsStatus { initial, success, failure };

struct FetchProductsState {
    QList<CategoryModel> categories;
    std::optional<CategoryModel> category;
    QList<BranchModel> branches;
    std::optional<BranchModel> branch;
    QList<BrandModel> brands;
    std::optional<BrandModel> brand;
    QString search;
    FetchProductsStatus status = FetchProductsStatus::initial;
    QString errorText;
    bool operator==(const FetchProductsState&) const = default;
};

struct ProductsDataLoaded {};
// An event without a value clears its filter.
struct BranchChanged {
    std::optional<BranchModel> branch;
};
struct CategoryChanged {
    std::optional<CategoryModel> category;
};
struct BrandChanged {
    std::optional<BrandModel> brand;
};
struct SearchChanged {
    QString search;
};

using FetchProductsEvent =
    std::variant<ProductsDataLoaded, BranchChanged, CategoryChanged, BrandChanged, SearchChanged>;

class FetchProductsBloc : public toolkit::bloc::Bloc<FetchProductsEvent, FetchProductsState> {
public:
    FetchProductsBloc(ProductRepository& products, UserRepository& users, QObject* parent = nullptr);

private:
    QCoro::Task<void> onDataLoaded(const ProductsDataLoaded& event, Emitter& emit);

    ProductRepository& m_products;
    UserRepository& m_users;
};

}  // namespace kavsar::catalogue

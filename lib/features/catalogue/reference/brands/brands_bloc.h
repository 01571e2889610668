#pragma once

// The business's brands: the list with its delete, and the brand editor.

#include "core/records/brand/brand_model.h"
#include "core/records/brand/upload_brand_model.h"
#include "core/repositories/repositories_fwd.h"
#include "toolkit/bloc/bloc.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace kavsar::catalogue {

enum class FetchBrandsStatus { initial, loading, success, failure };

struct FetchBrandsState {
    QList<BrandModel> brands;
    FetchBrandsStatus status = FetchBrandsStatus::initial;
    QString errorText;
    bool operator==(const FetchBrandsState&) const = default;
};

struct BrandLoaded {};
struct DeleteBrand {
    QString id;
};

using FetchBrandsEvent = std::variant<BrandLoaded, DeleteBrand>;

class FetchBrandsBloc : public toolkit::bloc::Bloc<FetchBrandsEvent, FetchBrandsState> {
public:
    explicit FetchBrandsBloc(ProductRepository& products, QObject* parent = nullptr);

private:
    QCoro::Task<void> onLoaded(const BrandLoaded& event, Emitter& emit);
    QCoro::Task<void> onDelete(const DeleteBrand& event, Emitter& emit);

    ProductRepository& m_products;
};

enum class EditBrandStatus { initial, loading, editing, failure };

struct EditBrandState {
    std::optional<BrandModel> initialBrand;
    BrandUploadModel brandUploadModel;
    EditBrandStatus status = EditBrandStatus::initial;
    QString errorText;

    bool isLoadingOrSuccess() const { return status == EditBrandStatus::loading || status == EditBrandStatus::editing; }
    bool isValid() const { return !brandUploadModel.name.isEmpty() && !isLoadingOrSuccess(); }
    bool operator==(const EditBrandState&) const = default;
};

struct BrandNameChanged {
    QString name;
};
struct EditBrandSubmit {};

using EditBrandEvent = std::variant<BrandNameChanged, EditBrandSubmit>;

class EditBrandBloc : public toolkit::bloc::Bloc<EditBrandEvent, EditBrandState> {
public:
    EditBrandBloc(std::optional<BrandModel> initialBrand, ProductRepository& products, UserRepository& users,
                  QObject* parent = nullptr);

private:
    QCoro::Task<void> onSubmit(const EditBrandSubmit& event, Emitter& emit);

    ProductRepository& m_products;
    UserRepository& m_users;
};

}  // namespace kavsar::catalogue

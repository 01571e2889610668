#pragma once

// The business's variant types: the list with its delete, and the editor of one type.

#include "core/records/products/product_type_model.h"
#include "core/repositories/repositories_fwd.h"
#include "toolkit/bloc/bloc.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace kavsar::catalogue {

enum class FetchProductTypesStatus { initial, laoding, success, failure };

struct FetchProductTypesState {
    QList<ProductTypeModel> productTypes;
    FetchProductTypesStatus status = FetchProductTypesStatus::initial;
    QString errorText;
    bool operator==(const FetchProductTypesState&) const = default;
};

struct ProductTypesLaoded {};
struct DeleteProductType {
    QString id;
};

using FetchProductTypesEvent = std::variant<ProductTypesLaoded, DeleteProductType>;

class FetchProductTypesBloc : public toolkit::bloc::Bloc<FetchProductTypesEvent, FetchProductTypesState> {
public:
    explicit FetchProductTypesBloc(ProductRepository& products, QObject* parent = nullptr);

private:
    QCoro::Task<void> onLoaded(const ProductTypesLaoded& event, Emitter& emit);
    QCoro::Task<void> onDelete(const DeleteProductType& event, Emitter& emit);

    ProductRepository& m_products;
};

enum class EditProductTypeStatus { initial, loading, success, failure };

struct EditProductTypeState {
    std::optional<ProductTypeModel> initialType;
    ProductTypeUpload productTypeUpload;
    EditProductTypeStatus status = EditProductTypeStatus::initial;
    QString errorText;

    bool isLoadingOrSuccess() const {
        return status == EditProductTypeStatus::loading || status == EditProductTypeStatus::success;
    }
    bool isValid() const {
        return !productTypeUpload.name.isEmpty() && !productTypeUpload.values.isEmpty() && !isLoadingOrSuccess();
    }
    bool operator==(const EditProductTypeState&) const = default;
};

struct ProducTypeNameChanged {
    QString name;
};
struct ProductTypeAdded {};
// Removes the first value equal to the text.
struct ProductTypeRemoved {
    QString value;
};
struct ProductTypeChanded {
    QString value;
    int index = 0;
};
struct EditProductTypeSubmit {};

using EditProductTypeEvent = std::variant<ProducTypeNameChanged, ProductTypeAdded, ProductTypeRemoved,
                                          ProductTypeChanded, EditProductTypeSubmit>;

class EditProductTypeBloc : public toolkit::bloc::Bloc<EditProductTypeEvent, EditProductTypeState> {
public:
    EditProductTypeBloc(std::optional<ProductTypeModel> initialType, ProductRepository& products, UserRepository& users,
                        QObject* parent = nullptr);

private:
    void onChanged(const ProductTypeChanded& event, Emitter& emit);
    QCoro::Task<void> onSubmit(const EditProductTypeSubmit& event, Emitter& emit);

    ProductRepository& m_products;
    UserRepository& m_users;
};

}  // namespace kavsar::catalogue

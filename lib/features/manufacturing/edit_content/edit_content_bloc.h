#pragma once

// The recipe editor's state containers: EditContentBloc holds one recipe while it is made or
// changed, costs it and sends it; SelectContentBloc backs the dialog that picks the branch, the
// finished product and, optionally, a recipe to copy before the editor opens.

#include "core/records/branch/branch_model.h"
#include "core/records/manufacturing/content_upload_model.h"
#include "core/records/manufacturing/cost_type_model.h"
#include "core/records/manufacturing/get_content_model.h"
#include "core/records/products/product_for_trade_model.h"
#include "core/repositories/repositories_fwd.h"
#include "toolkit/bloc/bloc.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace kavsar::manufacturing {

// How the additional costs of a recipe count.
enum class CostEachOne {
    price,    // once for the whole batch
    eachOne,  // for every unit made
};
// The translation key that labels the choice.
QString displayValue(CostEachOne value);

enum class EditContentStatus {
    initial,
    loading,
    success,
    failure,
    searchLoading,
    searchLoaded,
    searchFailure,
    submitLoading,
    editing,
};
// A save is under way or done.
bool isLoadingOrSuccess(EditContentStatus status);

// What a batch of a recipe costs: its raw materials less by-products, plus its additional
// costs multiplied by the batch quantity when they are counted per unit, once otherwise (a
// per-unit recipe of quantity 0 carries no costs). Rounded to the sum's minor unit.
double recipeTotal(double cleanRowMaterialPrice, double additionalCosts, double quantity, bool costEachOne);

struct EditContentState {
    QList<ProductForTradeModel> products;
    QList<GetLessProduct> costTypes;
    ContentUploadModel contentUploadModel;
    std::optional<QString> contentId;
    QString branchId;
    std::optional<ProductForTradeModel> product;
    // The text of the last failure; empty when none.
    QString errorText;
    CostEachOne costEachOne = CostEachOne::price;
    bool isEditing = false;
    EditContentStatus status = EditContentStatus::initial;
    // The stored recipe arrived. A recipe asked for by id that could not be read is never
    // saved: it would overwrite the stored one with an empty recipe.
    bool loaded = false;

    // Raw materials less by-products.
    double cleanRowMaterialPrice() const;
    // The cost lines plus the salary cost, counted once.
    double additionalCosts() const;
    // The recipe's cost: per-unit costs times the batch quantity, per-batch costs once.
    double totalSum() const;
    // 0 for a batch quantity of 0.
    double pricePerPiece() const;
    bool isValid() const;
    // A blank cost line exists, so another one may not be added.
    bool isAddCostTypeValid() const;

    bool operator==(const EditContentState&) const = default;
};

namespace edit_content_event {
struct DataLoaded {};
struct ProductSearched {
    QString text;
};
struct ProductSelected {
    ProductForTradeModel product;
};
struct ProductRemoved {
    int index = 0;
};
struct ProductAmountChanged {
    int index = 0;
    double quantity = 0.0;
};
struct ProductByChanged {
    int index = 0;
    bool byProduct = false;
};
struct QuantityChanged {
    double quantity = 0.0;
};
struct CostAdded {};
struct CostDeleted {
    int index = 0;
};
struct CostTypeChanged {
    int index = 0;
    std::optional<GetLessProduct> costType;
};
struct CostTypePriceChanged {
    int index = 0;
    double sum = 0.0;
};
struct CostEachOneChanged {
    std::optional<CostEachOne> value;
};
struct SalaryCostChanged {
    double salaryCost = 0.0;
};
struct Submit {};
}  // namespace edit_content_event

using EditContentEvent = std::variant<
    manufacturing::edit_content_event::DataLoaded, manufacturing::edit_content_event::ProductSearched,
    manufacturing::edit_content_event::ProductSelected, manufacturing::edit_content_event::ProductRemoved,
    manufacturing::edit_content_event::ProductAmountChanged, manufacturing::edit_content_event::ProductByChanged,
    manufacturing::edit_content_event::QuantityChanged, manufacturing::edit_content_event::CostAdded,
    manufacturing::edit_content_event::CostDeleted, manufacturing::edit_content_event::CostTypeChanged,
    manufacturing::edit_content_event::CostTypePriceChanged, manufacturing::edit_content_event::CostEachOneChanged,
    manufacturing::edit_content_event::SalaryCostChanged, manufacturing::edit_content_event::Submit>;

class EditContentBloc : public toolkit::bloc::Bloc<EditContentEvent, EditContentState> {
public:
    EditContentBloc(QString branchId, std::optional<QString> contentId, bool isEditing,
                    ManufactureRepository& manufacture, std::optional<ProductForTradeModel> product,
                    QObject* parent = nullptr);

    // The body Submit sends for the current state.
    static ContentUploadModel body(const EditContentState& state);

private:
    QCoro::Task<void> onDataLoaded(const manufacturing::edit_content_event::DataLoaded& event, Emitter& emit);
    QCoro::Task<void> onProductSearched(const manufacturing::edit_content_event::ProductSearched& event, Emitter& emit);
    QCoro::Task<void> onSubmit(const manufacturing::edit_content_event::Submit& event, Emitter& emit);

    ManufactureRepository& m_manufacture;
};

enum class SelectContentStatus { initial, loading, success, failure, editing };

struct SelectContentState {
    QList<BranchModel> branches;
    std::optional<BranchModel> branch;
    QList<ProductForTradeModel> products;
    std::optional<ProductForTradeModel> product;
    QList<ContentModel> contents;
    std::optional<ContentModel> content;
    QString errorText;
    SelectContentStatus status = SelectContentStatus::initial;

    bool operator==(const SelectContentState&) const = default;
};

namespace select_content_event {
struct DataLoaded {};
struct BranchChanged {
    std::optional<BranchModel> branch;
};
struct ProductSearched {
    QString text;
};
struct ProductSelected {
    ProductForTradeModel product;
};
struct ContentSelected {
    std::optional<ContentModel> content;
};
struct Submitted {};
}  // namespace select_content_event

using SelectContentEvent =
    std::variant<manufacturing::select_content_event::DataLoaded, manufacturing::select_content_event::BranchChanged,
                 manufacturing::select_content_event::ProductSearched,
                 manufacturing::select_content_event::ProductSelected,
                 manufacturing::select_content_event::ContentSelected, manufacturing::select_content_event::Submitted>;

class SelectContentBloc : public toolkit::bloc::Bloc<SelectContentEvent, SelectContentState> {
public:
    SelectContentBloc(ManufactureRepository& manufacture, UserRepository& users, QObject* parent = nullptr);

private:
    QCoro::Task<void> onDataLoaded(const manufacturing::select_content_event::DataLoaded& event, Emitter& emit);
    QCoro::Task<void> onBranchChanged(const manufacturing::select_content_event::BranchChanged& event, Emitter& emit);
    QCoro::Task<void> onProductSearched(const manufacturing::select_content_event::ProductSearched& event,
                                        Emitter& emit);

    ManufactureRepository& m_manufacture;
    UserRepository& m_users;
};

}  // namespace kavsar::manufacturing

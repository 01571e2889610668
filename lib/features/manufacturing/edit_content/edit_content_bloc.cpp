#include "features/manufacturing/edit_content/edit_content_bloc.h"

#include "core/records/manufacturing/single_content_model.h"
#include "core/repositories/empty_on_failure.h"
#include "core/repositories/manufacture_repository.h"
#include "core/repositories/stored_branches.h"
#include "core/repositories/user_repository.h"
#include "features/manufacturing/common/manufacture_errors.h"
#include "features/manufacturing/common/manufacture_search.h"
#include "features/manufacturing/common/recipe_lines.h"
#include "toolkit/bloc/status_steps.h"

#include <stdexcept>

namespace kavsar::manufacturing {

namespace {

constexpr auto kRecipeSearchPause = std::chrono::milliseconds(1000);

// A by-product is worth what it sells for, a raw material what it was bought for.
double recipeLineTotal(const ContentProductDtoList& line, bool byProduct, double quantity) {
    return manufactureMoney((byProduct ? line.salePrice : line.price) * quantity);
}

double recipeLinesTotal(const QList<ContentProductDtoList>& lines, bool byProduct) {
    double sum = 0.0;
    for (const ContentProductDtoList& line : lines)
        sum += line.byProduct == byProduct ? line.totalPrice : 0.0;
    return sum;
}

}  // namespace

QString displayValue(CostEachOne value) {
    return value == CostEachOne::eachOne ? QStringLiteral("edit_content.each_one")
                                         : QStringLiteral("edit_content.price");
}

bool isLoadingOrSuccess(EditContentStatus status) {
    return status == EditContentStatus::submitLoading || status == EditContentStatus::editing;
}

double EditContentState::cleanRowMaterialPrice() const {
    const QList<ContentProductDtoList>& lines = contentUploadModel.contentProductDtoList;
    return manufactureMoney(recipeLinesTotal(lines, false) - recipeLinesTotal(lines, true));
}

double EditContentState::additionalCosts() const {
    double sum = contentUploadModel.salaryCost;
    for (const CostDtoList& cost : contentUploadModel.costDtoList)
        sum += cost.sum;
    return manufactureMoney(sum);
}

double recipeTotal(double cleanRowMaterialPrice, double additionalCosts, double quantity, bool costEachOne) {
    if (costEachOne)
        return manufactureMoney(cleanRowMaterialPrice + (quantity != 0.0 ? quantity * additionalCosts : 0.0));
    return manufactureMoney(cleanRowMaterialPrice + additionalCosts);
}

double EditContentState::totalSum() const {
    const ContentUploadModel& recipe = contentUploadModel;
    return recipeTotal(cleanRowMaterialPrice(), additionalCosts(), recipe.quantity, recipe.costEachOne);
}

double EditContentState::pricePerPiece() const {
    return contentUploadModel.quantity != 0.0 ? manufactureMoney(totalSum() / contentUploadModel.quantity) : 0.0;
}

bool EditContentState::isValid() const {
    const ContentUploadModel& recipe = contentUploadModel;
    if (recipe.contentProductDtoList.isEmpty() || isLoadingOrSuccess(status) || recipe.quantity == 0.0)
        return false;
    if (contentId && !loaded)
        return false;
    if (recipe.costDtoList.isEmpty() && recipe.salaryCost <= 0.0)
        return false;
    for (const CostDtoList& cost : recipe.costDtoList) {
        if (cost.costTypeId.isEmpty())
            return false;
    }
    return true;
}

bool EditContentState::isAddCostTypeValid() const {
    for (const CostDtoList& cost : contentUploadModel.costDtoList) {
        if (cost.costTypeId.isEmpty() && cost.sum == 0.0)
            return true;
    }
    return false;
}

EditContentBloc::EditContentBloc(QString branchId, std::optional<QString> contentId, bool isEditing,
                                 ManufactureRepository& manufacture, std::optional<ProductForTradeModel> product,
                                 QObject* parent)
    : Bloc(
          [&] {
              EditContentState initial;
              initial.branchId = std::move(branchId);
              initial.contentId = std::move(contentId);
              initial.isEditing = isEditing;
              initial.product = std::move(product);
              return initial;
          }(),
          parent),
      m_manufacture(manufacture) {
    on(&EditContentBloc::onDataLoaded, toolkit::bloc::droppable());
    on(&EditContentBloc::onProductSearched, toolkit::bloc::debounce(kRecipeSearchPause));
    on(&EditContentBloc::onSubmit, toolkit::bloc::droppable());

    // Every edit builds new lists from the current ones and emits at once; none touches the status.
    auto lines = [](Emitter& emit, const std::function<void(QList<ContentProductDtoList>&)>& change) {
        EditContentState next = emit.state();
        change(next.contentUploadModel.contentProductDtoList);
        emit(next);
    };
    auto costs = [](Emitter& emit, const std::function<void(QList<CostDtoList>&)>& change) {
        EditContentState next = emit.state();
        change(next.contentUploadModel.costDtoList);
        emit(next);
    };
    on<edit_content_event::ProductSelected>([lines](const edit_content_event::ProductSelected& event, Emitter& emit) {
        lines(emit, [&event](QList<ContentProductDtoList>& list) { list.append(oneUnitLine(event.product)); });
    });
    on<edit_content_event::ProductRemoved>([lines](const edit_content_event::ProductRemoved& event, Emitter& emit) {
        lines(emit, [&event](QList<ContentProductDtoList>& list) { removeLineAt(list, event.index); });
    });
    on<edit_content_event::ProductAmountChanged>(
        [lines](const edit_content_event::ProductAmountChanged& event, Emitter& emit) {
            lines(emit, [&event](QList<ContentProductDtoList>& list) {
                changeLineAt(list, event.index, [&event](ContentProductDtoList& line) {
                    line = line.copyWith({.quantity = event.quantity,
                                          .totalPrice = recipeLineTotal(line, line.byProduct, event.quantity)});
                });
            });
        });
    on<edit_content_event::ProductByChanged>([lines](const edit_content_event::ProductByChanged& event, Emitter& emit) {
        lines(emit, [&event](QList<ContentProductDtoList>& list) {
            changeLineAt(list, event.index, [&event](ContentProductDtoList& line) {
                line = line.copyWith({.byProduct = event.byProduct,
                                      .totalPrice = recipeLineTotal(line, event.byProduct, line.quantity)});
            });
        });
    });
    onChange<edit_content_event::QuantityChanged>(
        [](auto& next, const auto& event) { next.contentUploadModel.quantity = event.quantity; });
    onChange<edit_content_event::SalaryCostChanged>(
        [](auto& next, const auto& event) { next.contentUploadModel.salaryCost = event.salaryCost; });
    on<edit_content_event::CostAdded>([costs](const edit_content_event::CostAdded&, Emitter& emit) {
        costs(emit, [](QList<CostDtoList>& list) { list.append(CostDtoList{}); });
    });
    on<edit_content_event::CostDeleted>([costs](const edit_content_event::CostDeleted& event, Emitter& emit) {
        costs(emit, [&event](QList<CostDtoList>& list) { removeLineAt(list, event.index); });
    });
    on<edit_content_event::CostTypeChanged>([costs](const edit_content_event::CostTypeChanged& event, Emitter& emit) {
        costs(emit, [&event](QList<CostDtoList>& list) {
            changeLineAt(list, event.index, [&event](CostDtoList& cost) {
                cost.lessProduct = event.costType;
                cost.costTypeId = event.costType ? event.costType->id.value_or(QString()) : QString();
            });
        });
    });
    on<edit_content_event::CostTypePriceChanged>(
        [costs](const edit_content_event::CostTypePriceChanged& event, Emitter& emit) {
            costs(emit, [&event](QList<CostDtoList>& list) {
                changeLineAt(list, event.index, [&event](CostDtoList& cost) { cost.sum = event.sum; });
            });
        });
    on<edit_content_event::CostEachOneChanged>([](const edit_content_event::CostEachOneChanged& event, Emitter& emit) {
        if (!event.value)
            return;
        EditContentState next = emit.state();
        next.costEachOne = *event.value;
        next.contentUploadModel.costEachOne = *event.value == CostEachOne::eachOne;
        emit(next);
    });
}

ContentUploadModel EditContentBloc::body(const EditContentState& state) {
    ContentUploadModel recipe = state.contentUploadModel.copyWith({
        .branchId = state.branchId,
        .contentPrice = state.cleanRowMaterialPrice(),
        .cost = state.additionalCosts(),
        .totalPrice = state.totalSum(),
    });
    if (state.product) {
        recipe.productId = state.product->productId;
        recipe.productTypePriceId = state.product->productTypePriceId;
    }
    return recipe;
}

QCoro::Task<void> EditContentBloc::onDataLoaded(const edit_content_event::DataLoaded&, Emitter& emit) {
    toolkit::bloc::emitStatus(emit, EditContentStatus::loading);
    QList<GetLessProduct> costTypes;
    try {
        QCoro::Task<QList<GetLessProduct>> read = m_manufacture.fetchCostTypeByBranch(emit.state().branchId);
        costTypes = co_await read;
    } catch (...) {
        // Without cost types the choice stays empty; the editor still opens.
    }
    if (!emit.isActive())
        co_return;
    const std::optional<QString> contentId = emit.state().contentId;
    if (!contentId) {
        EditContentState next = emit.state();
        next.contentUploadModel.costDtoList = {CostDtoList{}};
        next.costTypes = costTypes;
        next.status = EditContentStatus::success;
        next.loaded = true;
        emit(next);
        co_return;
    }
    try {
        QCoro::Task<SingleContentModel> read = m_manufacture.fetchContentById(*contentId);
        const SingleContentModel stored = co_await read;
        if (!emit.isActive())
            co_return;
        EditContentState next = emit.state();
        next.contentUploadModel = ParseToUpload::getContentUploadModel(stored, costTypes);
        next.costEachOne = stored.content.costEachOne ? CostEachOne::eachOne : CostEachOne::price;
        next.costTypes = costTypes;
        next.status = EditContentStatus::success;
        next.loaded = true;
        emit(next);
    } catch (...) {
        if (!emit.isActive())
            co_return;
        EditContentState failed = emit.state();
        failed.costTypes = costTypes;
        failed.status = EditContentStatus::failure;
        failed.errorText = manufactureFailureText(std::current_exception());
        emit(failed);
    }
}

QCoro::Task<void> EditContentBloc::onProductSearched(const edit_content_event::ProductSearched& event, Emitter& emit) {
    return searchBranchProducts<EditContentState>(emit, m_manufacture, emit.state().branchId, event.text,
                                                  EditContentStatus::searchLoading, EditContentStatus::searchLoaded,
                                                  EditContentStatus::searchFailure);
}

QCoro::Task<void> EditContentBloc::onSubmit(const edit_content_event::Submit&, Emitter& emit) {
    if (!emit.state().isValid())
        co_return;
    toolkit::bloc::emitStatus(emit, EditContentStatus::submitLoading);
    try {
        const ContentUploadModel recipe = body(emit.state());
        bool saved = false;
        if (emit.state().isEditing) {
            if (!emit.state().contentId)
                throw std::runtime_error("Content ID is missing for editing");
            QCoro::Task<bool> edit = m_manufacture.editContent(*emit.state().contentId, recipe);
            saved = co_await edit;
        } else {
            QCoro::Task<bool> add = m_manufacture.addContent(recipe);
            saved = co_await add;
        }
        if (!emit.isActive())
            co_return;
        EditContentState next = emit.state();
        next.status = saved ? EditContentStatus::editing : EditContentStatus::failure;
        if (!saved)
            next.errorText = kNoDataText;
        emit(next);
    } catch (...) {
        emitManufactureFailure(emit, EditContentStatus::failure, std::current_exception());
    }
}

SelectContentBloc::SelectContentBloc(ManufactureRepository& manufacture, UserRepository& users, QObject* parent)
    : Bloc(SelectContentState{}, parent), m_manufacture(manufacture), m_users(users) {
    using namespace select_content_event;
    on(&SelectContentBloc::onDataLoaded, toolkit::bloc::droppable());
    on(&SelectContentBloc::onBranchChanged, toolkit::bloc::restartable());
    on(&SelectContentBloc::onProductSearched, toolkit::bloc::debounce(kRecipeSearchPause));
    onAssign(&SelectContentState::product, &manufacturing::select_content_event::ProductSelected::product);
    onAssign(&SelectContentState::content, &ContentSelected::content);
    on<Submitted>([](const Submitted&, Emitter& emit) {
        if (!emit.state().branch || !emit.state().product)
            return;
        toolkit::bloc::emitStatus(emit, SelectContentStatus::editing);
    });
}

QCoro::Task<void> SelectContentBloc::onDataLoaded(const manufacturing::select_content_event::DataLoaded&,
                                                  Emitter& emit) {
    QCoro::Task<QList<BranchModel>> readBranches = storedBranchesOrNone(m_users);
    const QList<BranchModel> branches = co_await readBranches;
    if (!emit.isActive() || branches.isEmpty())
        co_return;
    QCoro::Task<QList<ContentModel>> recipes = emptyOnFailure(m_manufacture.fetchContents(branches.first().id));
    const QList<ContentModel> contents = co_await recipes;
    if (!emit.isActive())
        co_return;
    SelectContentState next = emit.state();
    next.branches = branches;
    next.branch = branches.first();
    next.contents = contents;
    emit(next);
}

QCoro::Task<void> SelectContentBloc::onBranchChanged(const manufacturing::select_content_event::BranchChanged& event,
                                                     Emitter& emit) {
    SelectContentState chosen = emit.state();
    chosen.branch = event.branch;
    emit(chosen);
    QCoro::Task<QList<ContentModel>> recipes =
        emptyOnFailure(m_manufacture.fetchContents(event.branch ? event.branch->id : QString()));
    const QList<ContentModel> contents = co_await recipes;
    if (!emit.isActive())
        co_return;
    SelectContentState next = emit.state();
    next.contents = contents;
    next.content = std::nullopt;
    emit(next);
}

QCoro::Task<void> SelectContentBloc::onProductSearched(
    const manufacturing::select_content_event::ProductSearched& event, Emitter& emit) {
    if (!emit.state().branch)
        co_return;
    QCoro::Task<void> searching = searchBranchProducts<SelectContentState>(
        emit, m_manufacture, emit.state().branch->id, event.text, SelectContentStatus::loading,
        SelectContentStatus::success, SelectContentStatus::failure);
    co_await searching;
}

}  // namespace kavsar::manufacturing

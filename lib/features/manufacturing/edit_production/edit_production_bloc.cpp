#include "features/manufacturing/edit_production/edit_production_bloc.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "core/records/manufacturing/production_model.h"
#include "core/records/manufacturing/single_content_model_new.h"
#include "core/repositories/emit_write_outcome.h"
#include "core/repositories/empty_on_failure.h"
#include "core/repositories/manufacture_repository.h"
#include "core/repositories/stored_branches.h"
#include "core/repositories/user_repository.h"
#include "features/manufacturing/common/manufacture_errors.h"
#include "features/manufacturing/common/manufacture_search.h"
#include "features/manufacturing/common/recipe_lines.h"
#include "toolkit/bloc/status_steps.h"
#include "toolkit/json/json.h"

#include <QCoroTask>

namespace kavsar::manufacturing {

namespace {

// The branch's latest runs read for a run whose answer was lost.
constexpr int kRunsLookedAt = 10;

// The runs of the branch's first page that look like `run` (its product, quantities, total and
// note), made since `sinceMs`; a run listed without a time may be it. A failed read is raised.
QCoro::Task<qsizetype> countRuns(ManufactureRepository& manufacture, ProductionUploadModel run, qint64 sinceMs) {
    QCoro::Task<ProductionModelPageable> reading =
        manufacture.fetchProductionsByBranch(run.branchId, 0, std::nullopt, kRunsLookedAt);
    const ProductionModelPageable page = co_await reading;
    const auto same = [](double a, double b, double unit) { return std::llround(a * unit) == std::llround(b * unit); };
    qsizetype held = 0;
    for (const ProductionModel& stored : page.getAllProduction) {
        const QString productId = stored.product ? stored.product->id : QString();
        const QString variantId = stored.productTypePrice ? stored.productTypePrice->id : QString();
        if ((stored.createdAt == 0 || stored.createdAt >= sinceMs) && productId == run.productId &&
            variantId == run.productTypePriceId && same(stored.totalQuantity, run.totalQuantity, 1000.0) &&
            stored.invalid == run.invalid && same(stored.totalPrice, run.totalPrice, 100.0) &&
            stored.description == run.description)
            ++held;
    }
    co_return held;
}

constexpr auto kRunSearchPause = std::chrono::milliseconds(1000);

double runUnitPrice(const ContentProductDtoList& line, bool byProduct) {
    return byProduct ? line.salePrice : line.price;
}

// A searched product as a line of the run: one unit at its buying price.
ContentProductDtoList runLineOf(const ProductForTradeModel& product) {
    ContentProductDtoList line = oneUnitLine(product);
    line.productWarehouseAmount = product.amount;
    return line;
}

bool sameRunProduct(const ContentProductDtoList& line, const ContentProductDtoList& other) {
    if (!line.productId.isEmpty() && line.productId == other.productId)
        return true;
    const QString typePrice = line.productTypePriceId.value_or(QString());
    return !typePrice.isEmpty() && typePrice == other.productTypePriceId.value_or(QString());
}

// What the user typed into the controls that stay on screen when the run is replaced (another
// recipe or branch): carried into the new run, so what is sent is what is shown.
ProductionUploadModel keepTyped(ProductionUploadModel next, const ProductionUploadModel& before,
                                const std::optional<WorkShift>& shift) {
    next.description = before.description;
    next.invalid = before.invalid;
    next.selectedSmen = shift ? workShiftText(*shift) : QString();
    if (!before.date.isEmpty())
        next.date = before.date;
    return next;
}

}  // namespace

QString workShiftText(WorkShift shift) {
    switch (shift) {
    case WorkShift::dayTime:
        return QStringLiteral("DEN");
    case WorkShift::nightTime:
        return QStringLiteral("NOCH");
    case WorkShift::threeTime:
        break;
    }
    return QStringLiteral("3-smen");
}

bool isLoadingOrSuccess(EditProductionStatus status) {
    return status == EditProductionStatus::submitLoading || status == EditProductionStatus::editing;
}

double EditProductionState::cleanRowMaterialPrice() const {
    double materials = 0.0;
    double byProducts = 0.0;
    for (const ContentProductDtoList& line : productionUploadModel.contentProductDtoList)
        (line.byProduct ? byProducts : materials) += line.totalPrice;
    return manufactureMoney(materials - byProducts);
}

double EditProductionState::additionalCosts() const {
    double sum = 0.0;
    for (const CostDtoList& cost : productionUploadModel.costDtoList)
        sum += cost.sum;
    for (const ProductionEmployeeDto& employee : productionUploadModel.employeeDtoList)
        sum += employee.salary;
    return manufactureMoney(sum);
}

double EditProductionState::getLostProductsTotalSum() const {
    double sum = 0.0;
    for (const ContentProductDtoList& line : productionUploadModel.lossContentProductDtoList)
        sum += line.totalPrice;
    return manufactureMoney(sum);
}

double EditProductionState::getAllTotalSum() const {
    const ProductionUploadModel& run = productionUploadModel;
    if (run.contentProductDtoList.isEmpty() || run.totalQuantity == 0.0)
        return 0.0;
    const double costs = run.costEachOne ? additionalCosts() * run.totalQuantity : additionalCosts();
    return manufactureMoney(costs + cleanRowMaterialPrice() - getLostProductsTotalSum());
}

double EditProductionState::getProductAmount(const ContentProductDtoList& line) const {
    const ProductionUploadModel& run = productionUploadModel;
    if (run.notChangedTotalQuantity > 0.0) {
        if (run.totalQuantity == 0.0)
            return 0.0;
        return line.notChangedQuantity * run.totalQuantity / run.notChangedTotalQuantity;
    }
    return line.quantity;
}

bool EditProductionState::isValid() const {
    if (productionUploadModel.contentProductDtoList.isEmpty() || isLoadingOrSuccess(status) || !branch || !workShift)
        return false;
    if (content)
        return content->id == loadedContentId;
    return manualProduct.has_value();
}

struct EditProductionBloc::BranchData {
    QList<ContentModel> contents;
    QList<GetLessProduct> lessProducts;
    std::exception_ptr failure;
};

EditProductionBloc::EditProductionBloc(ManufactureRepository& manufacture, UserRepository& users,
                                       std::function<QDateTime()> now, QObject* parent)
    : Bloc(EditProductionState{}, parent),
      m_manufacture(manufacture),
      m_users(users),
      m_now(now ? std::move(now) : [] { return QDateTime::currentDateTime(); }),
      m_runs(manufacture.writesInDoubt(), QStringLiteral("production-run")) {
    on(&EditProductionBloc::onDataLoaded, toolkit::bloc::droppable());
    on(&EditProductionBloc::onBranchChanged);
    on(&EditProductionBloc::onContentChanged);
    on(&EditProductionBloc::onProductSearched, toolkit::bloc::debounce(kRunSearchPause));
    on(&EditProductionBloc::onEmployeeSearched, toolkit::bloc::debounce(kRunSearchPause));
    on(&EditProductionBloc::onSubmit, toolkit::bloc::droppable());
    registerEdits();
}

void EditProductionBloc::registerEdits() {
    auto run = [](Emitter& emit, const std::function<void(EditProductionState&, ProductionUploadModel&)>& change) {
        EditProductionState next = emit.state();
        change(next, next.productionUploadModel);
        emit(next);
    };
    on<edit_production_event::ManualProductSelected>(
        [run](const edit_production_event::ManualProductSelected& event, Emitter& emit) {
            run(emit, [&event](EditProductionState& state, ProductionUploadModel& model) {
                model.productId = event.product.productId;
                model.productTypePriceId = event.product.productTypePriceId;
                model.contentProductDtoList.clear();
                state.manualProduct = event.product;
                state.content = std::nullopt;
            });
        });
    on<edit_production_event::DateChanged>([run](const edit_production_event::DateChanged& event, Emitter& emit) {
        run(emit, [&event](EditProductionState&, ProductionUploadModel& model) { model.date = event.date; });
    });
    on<edit_production_event::QuantityChanged>(
        [run](const edit_production_event::QuantityChanged& event, Emitter& emit) {
            run(emit,
                [&event](EditProductionState&, ProductionUploadModel& model) { model.totalQuantity = event.quantity; });
        });
    on<edit_production_event::ProductAmountChanged>([run](const edit_production_event::ProductAmountChanged& event,
                                                          Emitter& emit) {
        run(emit, [&event](EditProductionState&, ProductionUploadModel& model) {
            changeLineAt(model.contentProductDtoList, event.index, [&event](ContentProductDtoList& line) {
                line =
                    line.copyWith({.quantity = event.amount,
                                   .totalPrice = manufactureMoney(runUnitPrice(line, line.byProduct) * event.amount)});
            });
        });
    });
    on<edit_production_event::DescriptionChanged>([run](const edit_production_event::DescriptionChanged& event,
                                                        Emitter& emit) {
        run(emit,
            [&event](EditProductionState&, ProductionUploadModel& model) { model.description = event.description; });
    });
    on<edit_production_event::InvalidChanged>([run](const edit_production_event::InvalidChanged& event, Emitter& emit) {
        run(emit, [&event](EditProductionState&, ProductionUploadModel& model) { model.invalid = event.invalid; });
    });
    on<edit_production_event::CostTypePriceChanged>(
        [run](const edit_production_event::CostTypePriceChanged& event, Emitter& emit) {
            run(emit, [&event](EditProductionState&, ProductionUploadModel& model) {
                changeLineAt(model.costDtoList, event.index, [&event](CostDtoList& cost) { cost.sum = event.sum; });
            });
        });
    on<edit_production_event::WorkShiftChanged>(
        [run](const edit_production_event::WorkShiftChanged& event, Emitter& emit) {
            run(emit, [&event](EditProductionState& state, ProductionUploadModel& model) {
                state.workShift = event.shift;
                model.selectedSmen = event.shift ? workShiftText(*event.shift) : QString();
            });
        });
    on<edit_production_event::ClearProductSearch>(
        [run](const edit_production_event::ClearProductSearch&, Emitter& emit) {
            run(emit, [](EditProductionState& state, ProductionUploadModel&) { state.products.clear(); });
        });
    on<edit_production_event::ManualMaterialAdded>([run](const edit_production_event::ManualMaterialAdded& event,
                                                         Emitter& emit) {
        run(emit, [&event](EditProductionState&, ProductionUploadModel& model) {
            const ContentProductDtoList added = runLineOf(event.product);
            for (ContentProductDtoList& line : model.contentProductDtoList) {
                if (sameRunProduct(line, added)) {
                    const double quantity = line.quantity + 1.0;
                    line =
                        line.copyWith({.quantity = quantity,
                                       .totalPrice = manufactureMoney(runUnitPrice(line, line.byProduct) * quantity)});
                    return;
                }
            }
            model.contentProductDtoList.append(added);
        });
    });
    on<edit_production_event::ManualMaterialRemoved>(
        [run](const edit_production_event::ManualMaterialRemoved& event, Emitter& emit) {
            run(emit, [&event](EditProductionState&, ProductionUploadModel& model) {
                removeLineAt(model.contentProductDtoList, event.index);
            });
        });
    on<edit_production_event::ManualMaterialTypeChanged>(
        [run](const edit_production_event::ManualMaterialTypeChanged& event, Emitter& emit) {
            run(emit, [&event](EditProductionState&, ProductionUploadModel& model) {
                changeLineAt(model.contentProductDtoList, event.index, [&event](ContentProductDtoList& line) {
                    line = line.copyWith(
                        {.byProduct = event.byProduct,
                         .totalPrice = manufactureMoney(runUnitPrice(line, event.byProduct) * line.quantity)});
                });
            });
        });
    on<edit_production_event::ProductAdded>([run](const edit_production_event::ProductAdded& event, Emitter& emit) {
        run(emit, [&event](EditProductionState&, ProductionUploadModel& model) {
            model.lossContentProductDtoList.append(runLineOf(event.product));
        });
    });
    on<edit_production_event::ProductRemoved>([run](const edit_production_event::ProductRemoved& event, Emitter& emit) {
        run(emit, [&event](EditProductionState&, ProductionUploadModel& model) {
            removeLineAt(model.lossContentProductDtoList, event.index);
        });
    });
    on<edit_production_event::LostProductAmountChanged>(
        [run](const edit_production_event::LostProductAmountChanged& event, Emitter& emit) {
            run(emit, [&event](EditProductionState&, ProductionUploadModel& model) {
                changeLineAt(model.lossContentProductDtoList, event.index, [&event](ContentProductDtoList& line) {
                    line = line.copyWith(
                        {.quantity = event.amount, .totalPrice = manufactureMoney(line.salePrice * event.amount)});
                });
            });
        });
    on<edit_production_event::EmployeeAdded>([run](const edit_production_event::EmployeeAdded& event, Emitter& emit) {
        run(emit, [&event](EditProductionState& state, ProductionUploadModel& model) {
            for (const ProductionEmployeeDto& employee : model.employeeDtoList) {
                if (employee.userId == event.user.id)
                    return;
            }
            ProductionEmployeeDto employee;
            employee.userId = event.user.id;
            employee.name = event.user.firstName + QLatin1Char(' ') + event.user.lastName;
            model.employeeDtoList.append(employee);
            state.foundUsers.clear();
        });
    });
    on<edit_production_event::EmployeeRemoved>(
        [run](const edit_production_event::EmployeeRemoved& event, Emitter& emit) {
            run(emit, [&event](EditProductionState&, ProductionUploadModel& model) {
                removeLineAt(model.employeeDtoList, event.index);
            });
        });
    on<edit_production_event::EmployeeSalaryChanged>(
        [run](const edit_production_event::EmployeeSalaryChanged& event, Emitter& emit) {
            run(emit, [&event](EditProductionState&, ProductionUploadModel& model) {
                changeLineAt(model.employeeDtoList, event.index, [&event](ProductionEmployeeDto& employee) {
                    employee = employee.copyWith({.salary = event.salary});
                });
            });
        });
}

QCoro::Task<EditProductionBloc::BranchData> EditProductionBloc::branchData(QString branchId) {
    // Both lists are asked for at once; either that fails is empty, and its failure is kept
    // so that the page tells it.
    std::exception_ptr contentsFailure;
    std::exception_ptr costTypesFailure;
    QCoro::Task<QList<ContentModel>> readContents =
        emptyOnFailure(m_manufacture.fetchContents(branchId), contentsFailure);
    QCoro::Task<QList<GetLessProduct>> readCostTypes =
        emptyOnFailure(m_manufacture.fetchCostTypeByBranch(branchId), costTypesFailure);
    BranchData data;
    data.contents = co_await readContents;
    data.lessProducts = co_await readCostTypes;
    data.failure = contentsFailure ? contentsFailure : costTypesFailure;
    co_return data;
}

QCoro::Task<void> EditProductionBloc::onDataLoaded(const edit_production_event::DataLaoded&, Emitter& emit) {
    QCoro::Task<QList<BranchModel>> readBranches = storedBranchesOrNone(m_users);
    const QList<BranchModel> branches = co_await readBranches;
    if (!emit.isActive() || branches.isEmpty())
        co_return;
    QCoro::Task<BranchData> read = branchData(branches.first().id);
    const BranchData data = co_await read;
    if (!emit.isActive())
        co_return;
    EditProductionState next = emit.state();
    next.branches = branches;
    next.branch = branches.first();
    next.contents = data.contents;
    next.lessProducts = data.lessProducts;
    next.listsFailure = data.failure;
    emit(next);
}

QCoro::Task<void> EditProductionBloc::onBranchChanged(const edit_production_event::BranchChanged& event,
                                                      Emitter& emit) {
    EditProductionState chosen = emit.state();
    chosen.branch = event.branch;
    emit(chosen);
    QCoro::Task<BranchData> read = branchData(event.branch.id);
    const BranchData data = co_await read;
    if (!emit.isActive())
        co_return;
    EditProductionState next = emit.state();
    next.contents = data.contents;
    next.lessProducts = data.lessProducts;
    next.listsFailure = data.failure;
    next.content = std::nullopt;
    next.manualProduct = std::nullopt;
    next.loadedContentId.clear();
    next.productionUploadModel = keepTyped(ProductionUploadModel{}, next.productionUploadModel, next.workShift);
    emit(next);
}

QCoro::Task<void> EditProductionBloc::onContentChanged(const edit_production_event::ContentChanged& event,
                                                       Emitter& emit) {
    if (!event.content) {
        EditProductionState next = emit.state();
        next.productionUploadModel.productId.clear();
        next.productionUploadModel.productTypePriceId.clear();
        next.productionUploadModel.contentProductDtoList.clear();
        next.content = std::nullopt;
        next.manualProduct = std::nullopt;
        emit(next);
        co_return;
    }
    EditProductionState chosen = emit.state();
    chosen.content = event.content;
    chosen.manualProduct = std::nullopt;
    emit(chosen);
    try {
        QCoro::Task<SingleContentModelNew> read = m_manufacture.fetchContentByIdNew(event.content->id);
        const SingleContentModelNew recipe = co_await read;
        if (!emit.isActive())
            co_return;
        EditProductionState next = emit.state();
        // A later choice owns the run.
        if (!next.content || next.content->id != event.content->id)
            co_return;
        const ProductionUploadModel fresh =
            ParseToProductionUpload::getProductionUploadModel(recipe, next.lessProducts, m_now());
        next.productionUploadModel = keepTyped(fresh, next.productionUploadModel, next.workShift);
        next.loadedContentId = event.content->id;
        emit(next);
    } catch (...) {
        emitManufactureFailure(emit, EditProductionStatus::failure, std::current_exception());
    }
}

QCoro::Task<void> EditProductionBloc::onProductSearched(const edit_production_event::ProductSearched& event,
                                                        Emitter& emit) {
    if (!emit.state().branch)
        co_return;
    QCoro::Task<void> searching = searchBranchProducts<EditProductionState>(
        emit, m_manufacture, emit.state().branch->id, event.text, EditProductionStatus::searchLoading,
        EditProductionStatus::searchLoaded, EditProductionStatus::searchFailure);
    co_await searching;
}

QCoro::Task<void> EditProductionBloc::onEmployeeSearched(const edit_production_event::EmployeeSearched& event,
                                                         Emitter& emit) {
    if (event.text.isEmpty()) {
        EditProductionState next = emit.state();
        next.foundUsers.clear();
        emit(next);
        co_return;
    }
    if (!emit.state().branch)
        co_return;
    QList<UserModel> found;
    try {
        QCoro::Task<QList<UserModel>> search = m_users.searchUsersByBranch(emit.state().branch->id, event.text);
        found = co_await search;
    } catch (...) {
    }
    if (!emit.isActive())
        co_return;
    EditProductionState next = emit.state();
    next.foundUsers = found;
    emit(next);
}

ProductionUploadModel EditProductionBloc::body(const EditProductionState& state) const {
    ProductionUploadModel run = state.productionUploadModel.copyWith({
        .branchId = state.branch ? state.branch->id : QString(),
        .contentPrice = state.cleanRowMaterialPrice(),
        .cost = state.additionalCosts(),
        .totalPrice = state.getAllTotalSum(),
    });
    // A run always has its day: today when nothing was picked.
    if (run.date.isEmpty())
        run.date = m_now().date().toString(QStringLiteral("yyyy-MM-dd"));
    return run;
}

QCoro::Task<void> EditProductionBloc::onSubmit(const edit_production_event::Submit&, Emitter& emit) {
    if (!emit.state().isValid())
        co_return;
    toolkit::bloc::emitStatus(emit, EditProductionStatus::submitLoading);
    try {
        const ProductionUploadModel run = body(emit.state());
        ManufactureRepository& manufacture = m_manufacture;
        QCoro::Task<WriteResult> upload = m_runs.send(
            QString::fromStdString(toolkit::json::toText(run.toJson())),
            [&manufacture, run]() -> QCoro::Task<QString> {
                QCoro::Task<bool> uploading = manufacture.uploadProduction(run);
                const bool uploaded = co_await std::move(uploading);
                if (!uploaded)
                    throw PlainException(kNoDataText);
                co_return QString();
            },
            [&manufacture, run](qint64 sinceMs) { return countRuns(manufacture, run, sinceMs); });
        const WriteResult result = co_await upload;
        if (!emit.isActive())
            co_return;
        emitWriteOutcome(emit, result, EditProductionStatus::editing, EditProductionStatus::failure);
    } catch (...) {
        emitManufactureFailure(emit, EditProductionStatus::failure, std::current_exception());
    }
}

}  // namespace kavsar::manufacturing

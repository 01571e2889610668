#pragma once

// The production run editor's state container: one run while the user builds it, from a recipe
// of the branch or by hand, with its money figures, and its sending.

#include "core/records/branch/branch_model.h"
#include "core/records/manufacturing/cost_type_model.h"
#include "core/records/manufacturing/get_content_model.h"
#include "core/records/manufacturing/production_upload.h"
#include "core/records/products/product_for_trade_model.h"
#include "core/records/user/user_model.h"
#include "core/repositories/lost_answer.h"
#include "core/repositories/repositories_fwd.h"
#include "toolkit/bloc/bloc.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <variant>

namespace kavsar::manufacturing {

enum class WorkShift { dayTime, nightTime, threeTime };
// What the run sends as "selectedSmen": "DEN", "NOCH", "3-smen".
QString workShiftText(WorkShift shift);

enum class EditProductionStatus {
    initial,
    submitLoading,
    editing,
    failure,
    searchLoading,
    searchLoaded,
    searchFailure,
};
bool isLoadingOrSuccess(EditProductionStatus status);

struct EditProductionState {
    QList<BranchModel> branches;
    std::optional<BranchModel> branch;
    QList<ContentModel> contents;
    std::optional<ContentModel> content;
    std::optional<ProductForTradeModel> manualProduct;
    QList<GetLessProduct> lessProducts;
    QList<ProductForTradeModel> products;
    QList<UserModel> foundUsers;
    std::optional<WorkShift> workShift;
    ProductionUploadModel productionUploadModel;
    EditProductionStatus status = EditProductionStatus::initial;
    // The text of the last failure; empty when none.
    QString errorText;
    // Why the branch's recipes or cost types could not be read; they are empty meanwhile.
    std::exception_ptr listsFailure;
    // The recipe whose lines the run holds. A recipe chosen but not read leaves the run of the
    // one before, which must not be sent under the new choice.
    QString loadedContentId;

    double cleanRowMaterialPrice() const;
    // Cost lines plus salaries, counted once.
    double additionalCosts() const;
    double getLostProductsTotalSum() const;
    double getAllTotalSum() const;
    // The amount of `line` for the run quantity, scaled from the recipe's own quantity.
    double getProductAmount(const ContentProductDtoList& line) const;
    bool isValid() const;

    bool operator==(const EditProductionState&) const = default;
};

namespace edit_production_event {
struct DataLaoded {};
struct BranchChanged {
    BranchModel branch;
};
struct ContentChanged {
    std::optional<ContentModel> content;
};
struct ManualProductSelected {
    ProductForTradeModel product;
};
struct DateChanged {
    QString date;
};
struct QuantityChanged {
    double quantity = 0.0;
};
struct ProductAmountChanged {
    double amount = 0.0;
    int index = 0;
};
struct DescriptionChanged {
    QString description;
};
struct InvalidChanged {
    qint64 invalid = 0;
};
struct CostTypePriceChanged {
    double sum = 0.0;
    int index = 0;
};
struct WorkShiftChanged {
    std::optional<WorkShift> shift;
};
struct ProductSearched {
    QString text;
};
struct ClearProductSearch {};
struct ManualMaterialAdded {
    ProductForTradeModel product;
};
struct ManualMaterialRemoved {
    int index = 0;
};
struct ManualMaterialTypeChanged {
    int index = 0;
    bool byProduct = false;
};
struct ProductAdded {
    ProductForTradeModel product;
};
struct ProductRemoved {
    int index = 0;
};
struct LostProductAmountChanged {
    int index = 0;
    double amount = 0.0;
};
struct EmployeeSearched {
    QString text;
};
struct EmployeeAdded {
    UserModel user;
};
struct EmployeeRemoved {
    int index = 0;
};
struct EmployeeSalaryChanged {
    int index = 0;
    double salary = 0.0;
};
struct Submit {};
}  // namespace edit_production_event

using EditProductionEvent = std::variant<
    manufacturing::edit_production_event::DataLaoded, manufacturing::edit_production_event::BranchChanged,
    manufacturing::edit_production_event::ContentChanged, manufacturing::edit_production_event::ManualProductSelected,
    manufacturing::edit_production_event::DateChanged, manufacturing::edit_production_event::QuantityChanged,
    manufacturing::edit_production_event::ProductAmountChanged,
    manufacturing::edit_production_event::DescriptionChanged, manufacturing::edit_production_event::InvalidChanged,
    manufacturing::edit_production_event::CostTypePriceChanged, manufacturing::edit_production_event::WorkShiftChanged,
    manufacturing::edit_production_event::ProductSearched, manufacturing::edit_production_event::ClearProductSearch,
    manufacturing::edit_production_event::ManualMaterialAdded,
    manufacturing::edit_production_event::ManualMaterialRemoved,
    manufacturing::edit_production_event::ManualMaterialTypeChanged, manufacturing::edit_production_event::ProductAdded,
    manufacturing::edit_production_event::ProductRemoved,
    manufacturing::edit_production_event::LostProductAmountChanged,
    manufacturing::edit_production_event::EmployeeSearched, manufacturing::edit_production_event::EmployeeAdded,
    manufacturing::edit_production_event::EmployeeRemoved, manufacturing::edit_production_event::EmployeeSalaryChanged,
    manufacturing::edit_production_event::Submit>;

class EditProductionBloc : public toolkit::bloc::Bloc<EditProductionEvent, EditProductionState> {
public:
    EditProductionBloc(ManufactureRepository& manufacture, UserRepository& users,
                       std::function<QDateTime()> now = nullptr, QObject* parent = nullptr);

    // The body Submit sends for the current state.
    ProductionUploadModel body(const EditProductionState& state) const;

private:
    struct BranchData;
    QCoro::Task<BranchData> branchData(QString branchId);
    QCoro::Task<void> onDataLoaded(const manufacturing::edit_production_event::DataLaoded& event, Emitter& emit);
    QCoro::Task<void> onBranchChanged(const manufacturing::edit_production_event::BranchChanged& event, Emitter& emit);
    QCoro::Task<void> onContentChanged(const manufacturing::edit_production_event::ContentChanged& event,
                                       Emitter& emit);
    QCoro::Task<void> onProductSearched(const manufacturing::edit_production_event::ProductSearched& event,
                                        Emitter& emit);
    QCoro::Task<void> onEmployeeSearched(const manufacturing::edit_production_event::EmployeeSearched& event,
                                         Emitter& emit);
    QCoro::Task<void> onSubmit(const manufacturing::edit_production_event::Submit& event, Emitter& emit);
    void registerEdits();

    ManufactureRepository& m_manufacture;
    UserRepository& m_users;
    std::function<QDateTime()> m_now;
    // A run carries nothing that tells a resend from a new one: one whose answer was lost is
    // looked for among the branch's latest runs before anything more goes out.
    WriteOnce m_runs;
};

}  // namespace kavsar::manufacturing

#pragma once

// The general expense editor's state container: the branches, categories and pay methods
// offered, the expense being entered, and its save.

#include "core/records/branch/branch_model.h"
#include "core/records/expenses/outlay_model.h"
#include "core/records/expenses/outlay_upload_model.h"
#include "core/records/payment/payment_status_model.h"
#include "core/repositories/lost_answer.h"
#include "core/repositories/repositories_fwd.h"
#include "toolkit/bloc/bloc.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace kavsar::expenses {

enum class EditOutlayStatus { initial, loading, success, failure, submitLoading, submitSuccess };

// True while a save is out or done.
bool isLoadingOrSuccess(EditOutlayStatus status);

struct EditOutlayState {
    QList<BranchModel> branches;
    std::optional<BranchModel> branch;
    OutlayUploadModel outlayUploadModel;
    std::optional<OutlayModel> initialOutlay;
    QList<OutlayCategoryModel> outlayCategories;
    std::optional<OutlayCategoryModel> outlayCategory;
    QList<PayMethodModel> paymethods;
    std::optional<PayMethodModel> paymethod;
    EditOutlayStatus status = EditOutlayStatus::initial;
    QString errorText;

    // The starting state: empty for a new expense, the values of `initial` for an existing one.
    static EditOutlayState start(std::optional<OutlayModel> initial);

    bool isValid() const;
    bool operator==(const EditOutlayState&) const = default;
};

namespace edit_outlay_event {
struct DataLoaded {};
struct BranchChanged {
    BranchModel branch;
};
struct OutlayCategoryChanged {
    std::optional<OutlayCategoryModel> category;
};
struct PaymethodChanged {
    PayMethodModel paymethod;
};
struct DateChanged {
    QString date;
};
struct TotalSumChanged {
    double totalSum = 0.0;
};
struct DescriptionChanged {
    QString description;
};
struct OutlayChanged {
    OutlayUploadModel outlay;
};
struct SubmitOutlay {};
}  // namespace edit_outlay_event

using EditOutlayEvent =
    std::variant<expenses::edit_outlay_event::DataLoaded, expenses::edit_outlay_event::BranchChanged,
                 expenses::edit_outlay_event::OutlayCategoryChanged, expenses::edit_outlay_event::PaymethodChanged,
                 expenses::edit_outlay_event::DateChanged, expenses::edit_outlay_event::TotalSumChanged,
                 expenses::edit_outlay_event::DescriptionChanged, expenses::edit_outlay_event::OutlayChanged,
                 expenses::edit_outlay_event::SubmitOutlay>;

class EditOutlayBloc : public toolkit::bloc::Bloc<EditOutlayEvent, EditOutlayState> {
public:
    EditOutlayBloc(std::optional<OutlayModel> initialOutlay, OutlayRepository& outlays, UserRepository& users,
                   QObject* parent = nullptr);

    // Whether a save whose answer was lost may have booked the expense.
    bool holdsLostOutlay() const { return m_outlayWrites.holdsLost(); }

private:
    QCoro::Task<void> onDataLoaded(const expenses::edit_outlay_event::DataLoaded& event, Emitter& emit);
    QCoro::Task<void> onBranchChanged(const expenses::edit_outlay_event::BranchChanged& event, Emitter& emit);
    QCoro::Task<void> onSubmit(const expenses::edit_outlay_event::SubmitOutlay& event, Emitter& emit);
    // Sends an expense so that a lost answer never books it twice.
    QCoro::Task<WriteResult> addOutlayOnce(OutlayUploadModel body);

    OutlayRepository& m_outlays;
    UserRepository& m_users;
    // An expense whose answer was lost: the branch's expenses are asked for it first.
    WriteOnce m_outlayWrites;
};

}  // namespace kavsar::expenses

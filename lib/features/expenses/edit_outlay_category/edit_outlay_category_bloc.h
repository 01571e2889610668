#pragma once

// The expense category editor's state container: the title, the branch and the save.

#include "core/records/branch/branch_model.h"
#include "core/records/expenses/outlay_model.h"
#include "core/records/expenses/outlay_upload_model.h"
#include "core/repositories/repositories_fwd.h"
#include "toolkit/bloc/bloc.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace kavsar::expenses {

enum class EditOutlayCategoryStatus { initial, loading, success, failure };

// True while the save is out or done.
bool isLoadingOrSuccess(EditOutlayCategoryStatus status);

struct EditOutlayCategoryState {
    QList<BranchModel> branches;
    std::optional<BranchModel> branch;
    OutlayCategoryUploadModel outlayCategoryUploadModel;
    std::optional<OutlayCategoryModel> initialOutlayCategory;
    EditOutlayCategoryStatus status = EditOutlayCategoryStatus::initial;
    QString errorText;

    // Empty for a new category; the title and branch of `initial` for an existing one.
    static EditOutlayCategoryState start(std::optional<OutlayCategoryModel> initial);

    bool isValid() const;
    bool operator==(const EditOutlayCategoryState&) const = default;
};

namespace edit_outlay_category_event {
struct BranchLaoded {};
struct NameChanged {
    QString title;
};
struct BranchChanged {
    BranchModel branch;
};
struct Submit {};
}  // namespace edit_outlay_category_event

using EditOutlayCategoryEvent =
    std::variant<expenses::edit_outlay_category_event::BranchLaoded, expenses::edit_outlay_category_event::NameChanged,
                 expenses::edit_outlay_category_event::BranchChanged, expenses::edit_outlay_category_event::Submit>;

class EditOutlayCategoryBloc : public toolkit::bloc::Bloc<EditOutlayCategoryEvent, EditOutlayCategoryState> {
public:
    EditOutlayCategoryBloc(std::optional<OutlayCategoryModel> initialOutlayCategory, OutlayRepository& outlays,
                           UserRepository& users, QObject* parent = nullptr);

private:
    QCoro::Task<void> onBranchesLoaded(const expenses::edit_outlay_category_event::BranchLaoded& event, Emitter& emit);
    QCoro::Task<void> onSubmit(const expenses::edit_outlay_category_event::Submit& event, Emitter& emit);

    OutlayRepository& m_outlays;
    UserRepository& m_users;
};

}  // namespace kavsar::expenses

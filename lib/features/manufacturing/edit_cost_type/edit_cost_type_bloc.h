#pragma once

// The cost type editor's state container: the name and branch of a cost type, and its save.

#include "core/records/branch/branch_model.h"
#include "core/records/manufacturing/cost_type_model.h"
#include "core/repositories/repositories_fwd.h"
#include "toolkit/bloc/bloc.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace kavsar::manufacturing {

enum class EditCostTypeStatus { initial, loading, success, failure };

bool isLaodingOrSuccess(EditCostTypeStatus status);

struct EditCostTypeState {
    QList<BranchModel> branches;
    std::optional<BranchModel> branch;
    GetLessProduct getLessProduct;
    std::optional<GetLessProduct> initialValue;
    EditCostTypeStatus status = EditCostTypeStatus::initial;
    QString errorText;

    bool isValid() const;
    bool operator==(const EditCostTypeState&) const = default;
};

namespace edit_cost_type_event {
struct BranchesLoaded {};
struct BranchChanged {
    std::optional<BranchModel> branch;
};
struct NameChanged {
    QString name;
};
struct Submit {};
}  // namespace edit_cost_type_event

using EditCostTypeEvent =
    std::variant<manufacturing::edit_cost_type_event::BranchesLoaded,
                 manufacturing::edit_cost_type_event::BranchChanged, manufacturing::edit_cost_type_event::NameChanged,
                 manufacturing::edit_cost_type_event::Submit>;

class EditCostTypeBloc : public toolkit::bloc::Bloc<EditCostTypeEvent, EditCostTypeState> {
public:
    EditCostTypeBloc(std::optional<GetLessProduct> initialValue, ManufactureRepository& manufacture,
                     UserRepository& users, QObject* parent = nullptr);

private:
    QCoro::Task<void> onBranchesLoaded(const manufacturing::edit_cost_type_event::BranchesLoaded& event, Emitter& emit);
    QCoro::Task<void> onSubmit(const manufacturing::edit_cost_type_event::Submit& event, Emitter& emit);

    ManufactureRepository& m_manufacture;
    UserRepository& m_users;
};

}  // namespace kavsar::manufacturing

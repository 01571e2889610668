#include "kit/fields/branch_choice_field.h"

#include "core/records/branch/branch_model.h"

namespace kavsar {

ChoiceField<BranchModel>* branchChoiceField(const QString& label, const QString& placeholder,
                                            std::function<void(const BranchModel&)> onChosen, QWidget* parent) {
    return new ChoiceField<BranchModel>(
        label, placeholder, [](const BranchModel& branch) { return branch.name; },
        [](const BranchModel& branch) { return branch.id; }, std::move(onChosen), parent);
}

}  // namespace kavsar

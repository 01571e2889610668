#pragma once

#include "kit/widgets/choice_field.h"

namespace kavsar {

struct BranchModel;

// A drop-down of the business's branches: each shown by its name and told apart by its id, so
// a branch read again with other details still shows as chosen. `onChosen` runs only on a
// choice the user makes.
ChoiceField<BranchModel>* branchChoiceField(const QString& label, const QString& placeholder,
                                            std::function<void(const BranchModel&)> onChosen, QWidget* parent);

}  // namespace kavsar

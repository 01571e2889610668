#pragma once

#include "kit/widgets/choice_field.h"

namespace kavsar {
class Tr;
struct PayMethodModel;
}  // namespace kavsar

namespace kavsar::expenses {

// The expense forms' drop-down of payment methods under `label` (its placeholder too): each
// method shown by its name in the interface language and told apart by its id; `onChosen` runs
// only on a choice the user makes.
ChoiceField<PayMethodModel>* payMethodChoiceField(const Tr& tr, const QString& label,
                                                  std::function<void(const PayMethodModel&)> onChosen, QWidget* parent);

}  // namespace kavsar::expenses

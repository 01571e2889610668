#pragma once

// The row that heads the production area's lists of one branch's records.

#include "core/records/branch/branch_model.h"
#include "kit/widgets/kit_widget_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QString>

#include <functional>

namespace kavsar {
class Tr;
}

namespace kavsar::manufacturing {

// What the row shows: its texts are translation keys, its names the pieces' object names.
struct BranchListHeadTexts {
    QString branchLabelKey;
    QString addKey;
    QString branchName;
    QString addName;
};

struct BranchListHead {
    ChoiceField<BranchModel>* branch;
    QPushButton* add;
};

// Ends `column` with the branch choice at the left and the add button at the right, both
// belonging to `page` and following a language change; `chosen` runs for a branch the user
// picks, `add` for a click on the button.
BranchListHead addBranchListHead(QWidget& page, QBoxLayout& column, const Tr& tr, const BranchListHeadTexts& texts,
                                 std::function<void(const BranchModel&)> chosen, std::function<void()> add);

}  // namespace kavsar::manufacturing

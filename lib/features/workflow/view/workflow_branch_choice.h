#pragma once

// The main menu's way into the designer: the user picks one of the branches stored for the
// signed-in user, and the designer opens on that branch of the business. With no branch
// stored nothing opens: a designer without a branch would save the workflow under none.

#include "core/page_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <QString>

#include <functional>

namespace kavsar::workflow {

// Shows the choice over `context`'s window once the stored branches are read; `open` gets
// the designer's route for the branch chosen.
void chooseWorkflowBranch(QWidget* context, ApiClient& client, const Tr& tr,
                          std::function<void(const QString& route)> open);

}  // namespace kavsar::workflow

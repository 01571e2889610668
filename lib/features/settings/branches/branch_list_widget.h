#pragma once

#include "features/settings/branches/branch_dialogs.h"
#include "features/settings/branches/branch_records.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>

namespace kavsar::settings {

// The business's branches with an edit and a delete button on each row and an add button
// under them. It keeps no state: after a change it runs `refresh`, and its owner rebuilds it.
class BranchListWidget : public QWidget {
    Q_OBJECT

public:
    using Refresh = std::function<QCoro::Task<void>()>;

    BranchListWidget(QList<Branch> branches, BranchDialogContext context, Refresh refresh, QWidget* parent = nullptr);

    QCoro::Task<void> addBranch();
    QCoro::Task<void> editBranch(Branch branch);
    QCoro::Task<void> deleteBranch(Branch branch);

Q_SIGNALS:
    // An add, edit or delete has run to its end (refreshed or not).
    void actionFinished();

private:
    // Emits actionFinished and refreshes once `showing` ends with a saved branch.
    QCoro::Task<void> refreshAfterSaving(QCoro::Task<std::optional<BranchDto>> showing);

    QList<Branch> m_branches;
    BranchDialogContext m_context;
    Refresh m_refresh;
};

}  // namespace kavsar::settings

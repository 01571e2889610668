#include "features/stock/kept_draft.h"

#include "core/records/branch/branch_model.h"
#include "core/storage/session_drafts.h"

#include <QComboBox>

namespace kavsar::stock {

QCoro::Task<std::optional<QString>> takeKeptDraft(SessionDrafts* drafts, QString key) {
    if (!drafts)
        co_return std::nullopt;
    QCoro::Task<std::optional<QString>> taking = drafts->takeDraft(std::move(key));
    const std::optional<QString> kept = co_await taking;
    co_return kept;
}

QStringList offerBranches(QComboBox& box, const QList<BranchModel>& branches) {
    QStringList ids;
    for (const BranchModel& branch : branches) {
        ids.append(branch.id);
        box.addItem(branch.name);
    }
    return ids;
}

}  // namespace kavsar::stock

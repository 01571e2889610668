#pragma once

// What the stock-taking and write-off screens take back of a form left unsent.

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QComboBox;

namespace kavsar {
struct BranchModel;
class SessionDrafts;
}  // namespace kavsar

namespace kavsar::stock {

// The draft kept under `key`, taken so that it is offered once; none without a store of drafts
// (a screen opened outside a session) or without one kept.
QCoro::Task<std::optional<QString>> takeKeptDraft(SessionDrafts* drafts, QString key);

// Offers `branches` on `box` by name and gives their ids in the same order, for the screen to
// tell which one is chosen.
QStringList offerBranches(QComboBox& box, const QList<BranchModel>& branches);

}  // namespace kavsar::stock

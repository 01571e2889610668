#pragma once

// The branch filter of the stock report pages and of the period statistics: a labelled
// drop-down of "all branches" followed by the user's branches.

#include "core/page_fwd.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;

namespace kavsar {
struct BranchModel;
class UserStorage;
}  // namespace kavsar

namespace kavsar::stock_pages {

// Holds no choice of its own: the owner keeps the selected branch, reloads what depends on
// it and shows the selector again with setBranches(). Only a choice the user makes runs the
// change action, with the chosen branch's id or none for "all branches"; choosing the entry
// already shown runs it too, so choosing again retries a failed load.
class BranchSelector : public QWidget {
    Q_OBJECT

public:
    using OnChanged = std::function<void(const std::optional<QString>& branchId)>;

    // `tr` must outlive the selector.
    BranchSelector(const Tr& tr, OnChanged onChanged, QWidget* parent = nullptr);

    // Shows "all branches" and then `branches` (their names, in list order) with the entry of
    // `selectedId` chosen, "all branches" for none, without running the change action. The ids
    // are expected to be distinct; an id that is not among them leaves no entry chosen rather
    // than claiming "all branches".
    void setBranches(const QList<BranchModel>& branches, const std::optional<QString>& selectedId);

    // The id of the entry shown as chosen: none for "all branches" or for no choice.
    std::optional<QString> shownBranchId() const;
    QComboBox* comboBox() const { return m_combo; }

private:
    const Tr& m_tr;
    OnChanged m_onChanged;
    QComboBox* m_combo;
};

// Reads the user's branches once for a page: `shown` runs with them while `owner` lives, and
// not at all when they cannot be read (the failure is logged; the page keeps its busy bar).
void readSelectorBranches(QObject& owner, UserStorage& storage, std::function<void(QList<BranchModel>)> shown);

}  // namespace kavsar::stock_pages

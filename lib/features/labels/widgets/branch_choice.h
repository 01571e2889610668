#pragma once

// The choice of the branch whose stock the label and price-tag pages search.

#include <QComboBox>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace kavsar {
struct BranchModel;
class Tr;
}  // namespace kavsar

namespace kavsar::labels {

// Named "branchChoice" and hidden until the user's branches are shown on it; its tool tip is
// the translation of `toolTipKey`.
class BranchChoice : public QComboBox {
    Q_OBJECT
public:
    BranchChoice(QWidget* parent, const Tr& tr, const QString& toolTipKey);

    // The branch searched: the first one shown until the user picks another; none before any.
    const std::optional<QString>& chosen() const { return m_chosen; }
    // Replaces the branches offered and chooses the first, showing the box only when there is
    // any; with none the branch chosen before stays.
    void showBranches(const QList<BranchModel>& branches);
    // What to search the chosen branch for: `typed` trimmed, once it holds two characters or
    // more and a branch is chosen; none otherwise, when the page shows no results.
    std::optional<QString> searchFor(const QString& typed) const;

Q_SIGNALS:
    // The user picked one of the branches.
    void branchChosen();

private:
    void pick(int index);

    QList<std::pair<QString, QString>> m_branches;  // id, name
    std::optional<QString> m_chosen;
};

}  // namespace kavsar::labels

#include "features/labels/widgets/branch_choice.h"

#include "core/records/branch/branch_model.h"
#include "kit/widgets/translated_text.h"

namespace kavsar::labels {

BranchChoice::BranchChoice(QWidget* parent, const Tr& tr, const QString& toolTipKey) : QComboBox(parent) {
    setObjectName(QStringLiteral("branchChoice"));
    bindToolTip(*this, tr, toolTipKey);
    hide();
    connect(this, &QComboBox::activated, this, &BranchChoice::pick);
}

void BranchChoice::showBranches(const QList<BranchModel>& branches) {
    m_branches.clear();
    clear();
    for (const BranchModel& branch : branches) {
        m_branches.append({branch.id, branch.name});
        addItem(branch.name, branch.id);
    }
    setVisible(!m_branches.isEmpty());
    if (!m_branches.isEmpty()) {
        m_chosen = m_branches.first().first;
        setCurrentIndex(0);
    }
}

std::optional<QString> BranchChoice::searchFor(const QString& typed) const {
    const QString trimmed = typed.trimmed();
    if (trimmed.size() < 2 || !m_chosen)
        return std::nullopt;
    return trimmed;
}

void BranchChoice::pick(int index) {
    if (index < 0 || index >= m_branches.size())
        return;
    m_chosen = m_branches[index].first;
    Q_EMIT branchChosen();
}

}  // namespace kavsar::labels

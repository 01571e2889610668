#include "features/stock_pages/widgets/branch_selector.h"

#include "core/api_client/user_storage/user_storage.h"
#include "core/records/branch/branch_model.h"
#include "core/repositories/failure_text.h"
#include "core/translation/tr.h"
#include "features/stock_pages/widgets/icon_choice_box.h"
#include "kit/style/plain_label.h"
#include "kit/widgets/flush_layouts.h"
#include "kit/widgets/translated_label.h"
#include "kit/widgets/translated_text.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kavsar::stock_pages {

namespace {

const QString kAllBranchesKey = QStringLiteral("branch_all");

}  // namespace

BranchSelector::BranchSelector(const Tr& tr, OnChanged onChanged, QWidget* parent)
    : QWidget(parent), m_tr(tr), m_onChanged(std::move(onChanged)) {
    setObjectName(QStringLiteral("branchSelector"));
    auto* layout = flushColumn(this, 6);
    QLabel* label = translatedLabel(tr, QStringLiteral("branch_select"), this, QStringLiteral("branchSelectorLabel"));
    layout->addWidget(label);

    m_combo = iconChoiceBox(this, QStringLiteral("location_on"), QStringLiteral("branchSelectorCombo"), 8);
    // A long branch name is cut rather than widening the page.
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_combo->setMinimumContentsLength(8);
    m_combo->addItem(tr.text(kAllBranchesKey));
    layout->addWidget(m_combo->parentWidget());

    followLanguage(*this, tr, [this] { m_combo->setItemText(0, m_tr.text(kAllBranchesKey)); });
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        if (!m_onChanged || index < 0)
            return;
        const QVariant id = m_combo->itemData(index);
        m_onChanged(id.isValid() ? std::optional(id.toString()) : std::nullopt);
    });
}

void BranchSelector::setBranches(const QList<BranchModel>& branches, const std::optional<QString>& selectedId) {
    const QSignalBlocker quiet(m_combo);
    while (m_combo->count() > 1)
        m_combo->removeItem(1);
    for (const BranchModel& branch : branches)
        m_combo->addItem(branch.name, branch.id);
    m_combo->setCurrentIndex(selectedId ? m_combo->findData(*selectedId) : 0);
}

std::optional<QString> BranchSelector::shownBranchId() const {
    const QVariant id = m_combo->currentData();
    if (m_combo->currentIndex() < 0 || !id.isValid())
        return std::nullopt;
    return id.toString();
}

void readSelectorBranches(QObject& owner, UserStorage& storage, std::function<void(QList<BranchModel>)> shown) {
    [](QPointer<QObject> owner, UserStorage& storage,
       std::function<void(QList<BranchModel>)> shown) -> QCoro::Task<void> {
        std::optional<QList<BranchModel>> branches;
        try {
            auto reading = storage.fetchBranches();
            branches = co_await std::move(reading);
        } catch (const std::exception& error) {
            logFailure(QStringLiteral("Filiallar o‘qilmadi"), error);
        }
        if (owner && branches)
            shown(std::move(*branches));
    }(QPointer<QObject>(&owner), storage, std::move(shown));
}

}  // namespace kavsar::stock_pages

#pragma once

#include "core/records/expenses/outlay_model.h"
#include "features/expenses/common/outlay_services.h"
#include "features/expenses/common/outlay_type.h"
#include "kit/widgets/kit_widget_fwd.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

namespace kavsar::expenses {

class KitchenOutlayBloc;
struct KitchenOutlayState;

// The page of the expenses kept as item lists, of one kind (kitchen or construction): a
// branch chooser, an add button and a paged table of the branch's expenses, each row opening
// the expense in the item-list editor.
class ItemOutlaysPage : public QWidget {
    Q_OBJECT

public:
    // `headerKey`: the translation key of the heading.
    ItemOutlaysPage(OutlayServices services, OutlayType type, const QString& headerKey, QWidget* parent = nullptr);
    ~ItemOutlaysPage() override;

    KitchenOutlayBloc& bloc() const { return *m_bloc; }
    AsyncPagedTable& table() const { return *m_table; }

private:
    void onState();
    QWidget* cell(const OutlayModel& outlay, int row, int column, QWidget* parent);
    QCoro::Task<void> openEditor(std::optional<OutlayModel> outlay);

    OutlayServices m_services;
    OutlayType m_type;
    KitchenOutlayBloc* m_bloc;
    std::optional<BranchModel> m_shownBranch;
    std::shared_ptr<std::optional<QString>> m_branchId;
    ChoiceField<BranchModel>* m_branch;
    AsyncPagedTable* m_table;
};

// The kitchen expenses ("/kitchenOutlayPage").
std::unique_ptr<ItemOutlaysPage> makeKitchenOutlayPage(OutlayServices services);

}  // namespace kavsar::expenses

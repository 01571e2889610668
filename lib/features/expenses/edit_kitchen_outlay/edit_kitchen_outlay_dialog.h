#pragma once

#include "core/records/expenses/outlay_model.h"
#include "features/expenses/common/outlay_services.h"
#include "features/expenses/common/outlay_type.h"

#include <QCoroTask>
#include <QList>
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/kit_widget_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <optional>

namespace kavsar::expenses {

class EditKitchenOutlayBloc;

// The editor of a kitchen or construction expense: its name, branch, pay method, dollar flag
// and the bought items with their prices.
class EditKitchenOutlayDialog : public AppDialog {
    Q_OBJECT

public:
    EditKitchenOutlayDialog(const OutlayServices& services, OutlayType type, std::optional<OutlayModel> initialOutlay,
                            QWidget* parent = nullptr);
    ~EditKitchenOutlayDialog() override;

    EditKitchenOutlayBloc& bloc() const { return *m_bloc; }

private:
    struct ItemRow {
        QWidget* row;
        QLineEdit* name;
        QLineEdit* price;
        QPushButton* remove;
    };

    void render();
    void rebuildItems();
    void priceEdited(int index);

    OutlayServices m_services;
    EditKitchenOutlayBloc* m_bloc;
    QStackedWidget* m_body;
    QLineEdit* m_name;
    ChoiceField<BranchModel>* m_branch;
    ChoiceField<PayMethodModel>* m_payment;
    QVBoxLayout* m_itemsLayout;
    QList<ItemRow> m_rows;
    QList<bool> m_unreadable;  // per row: its price text holds no number
    QLabel* m_priceError;
    QLabel* m_total;
    QCheckBox* m_dollar;
    QPushButton* m_save;
    int m_shownStatus = -1;
};

// Opens the editor over `context`'s window for a new expense of `type`, or for
// `initialOutlay`; true when the expense was saved.
QCoro::Task<bool> showEditKitchenOutlayDialog(QWidget* context, OutlayServices services, OutlayType type,
                                              std::optional<OutlayModel> initialOutlay = {});

}  // namespace kavsar::expenses

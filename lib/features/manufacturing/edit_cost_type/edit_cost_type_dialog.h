#pragma once

#include "core/records/manufacturing/cost_type_model.h"
#include "features/manufacturing/common/manufacture_services.h"

#include <QCoroTask>
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/kit_widget_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <optional>

namespace kavsar {
struct BranchModel;
}  // namespace kavsar

namespace kavsar::manufacturing {

class EditCostTypeBloc;

// Creates a cost type, or renames the one given and moves it to another branch.
class EditCostTypeDialog : public AppDialog {
    Q_OBJECT

public:
    EditCostTypeDialog(const ManufactureServices& services, std::optional<GetLessProduct> initialValue,
                       QWidget* parent = nullptr);
    ~EditCostTypeDialog() override;

    EditCostTypeBloc& bloc() const { return *m_bloc; }

private:
    void render();

    ManufactureServices m_services;
    EditCostTypeBloc* m_bloc;
    ChoiceField<BranchModel>* m_branch;
    QLineEdit* m_name;
    QPushButton* m_save;
    int m_shownStatus = -1;
};

// Opens the editor over `context`'s window; true when the cost type was saved.
QCoro::Task<bool> showEditCostType(QWidget* context, ManufactureServices services,
                                   std::optional<GetLessProduct> initialValue = std::nullopt);

}  // namespace kavsar::manufacturing

#pragma once

#include "core/records/expenses/outlay_model.h"
#include "features/expenses/common/outlay_services.h"

#include <QCoroTask>
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/kit_widget_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <optional>

namespace kavsar::expenses {

class EditOutlayCategoryBloc;

// The category editor: a title and a branch; creates a category, or renames the one given.
class EditOutlayCategoryDialog : public AppDialog {
    Q_OBJECT

public:
    EditOutlayCategoryDialog(const OutlayServices& services, std::optional<OutlayCategoryModel> initialOutlayCategory,
                             QWidget* parent = nullptr);
    ~EditOutlayCategoryDialog() override;

    EditOutlayCategoryBloc& bloc() const { return *m_bloc; }

private:
    void render();

    OutlayServices m_services;
    EditOutlayCategoryBloc* m_bloc;
    QStackedWidget* m_body;
    QLineEdit* m_title;
    ChoiceField<BranchModel>* m_branch;
    QPushButton* m_save;
    int m_shownStatus = -1;
};

// Opens the editor over `context`'s window; true when the category was saved.
QCoro::Task<bool> showEditOutlayCategoryDialog(QWidget* context, OutlayServices services,
                                               std::optional<OutlayCategoryModel> initialOutlayCategory = {});

}  // namespace kavsar::expenses

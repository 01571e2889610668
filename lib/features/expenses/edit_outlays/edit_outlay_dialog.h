#pragma once

#include "core/records/expenses/outlay_model.h"
#include "features/expenses/common/outlay_services.h"

#include <QCoroTask>
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/kit_widget_fwd.h"
#include "kit/widgets/widget_fwd.h"

#include <optional>

namespace kavsar::expenses {

class CurrencyToggleSwitch;
class EditOutlayBloc;
class OutlayDatePicker;

// The general expense editor: branch, category, day, pay method, amount in som or dollars,
// and a short description. Saving always records a new expense.
class EditOutlayDialog : public AppDialog {
    Q_OBJECT

public:
    EditOutlayDialog(const OutlayServices& services, std::optional<OutlayModel> initialOutlay,
                     QWidget* parent = nullptr);
    ~EditOutlayDialog() override;

    EditOutlayBloc& bloc() const { return *m_bloc; }

private:
    void render();
    void amountEdited();
    void amountFinished();
    QCoro::Task<void> addCategory();

    OutlayServices m_services;
    EditOutlayBloc* m_bloc;
    QStackedWidget* m_body;
    ChoiceField<BranchModel>* m_branch;
    CurrencyToggleSwitch* m_currency;
    ChoiceField<OutlayCategoryModel>* m_category;
    QPushButton* m_addCategory;
    OutlayDatePicker* m_date;
    ChoiceField<PayMethodModel>* m_paymethod;
    QLineEdit* m_amount;
    QLineEdit* m_description;
    QPushButton* m_save;
    int m_shownStatus = -1;
    bool m_addingCategory = false;
    bool m_amountRefused = false;  // the amount field holds digits that read as no number
};

// The preference key under which the expense being entered is kept when the server ends the
// session, and given back after the same user's next sign-in.
inline constexpr const char* kExpenseDraftKey = "expense_draft";

// The kept expense given back after a sign-in, once, as the record a new form starts from;
// none when there is none (or it cannot be read).
QCoro::Task<std::optional<OutlayModel>> takeExpenseDraft(OutlayServices services);

// Opens the editor over `context`'s window, empty or starting from `initialOutlay` (a new
// form without one starts from a kept draft when there is one); true when an expense was saved.
QCoro::Task<bool> showEditOutlayDialog(QWidget* context, OutlayServices services,
                                       std::optional<OutlayModel> initialOutlay = {});

}  // namespace kavsar::expenses

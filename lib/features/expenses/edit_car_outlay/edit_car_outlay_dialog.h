#pragma once

#include "features/expenses/common/outlay_services.h"
#include "features/expenses/edit_car_outlay/edit_car_outlay_bloc.h"

#include <QCoroTask>
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/kit_widget_fwd.h"
#include "kit/widgets/widget_fwd.h"

namespace kavsar::expenses {

// "Kirim chiqim": one income or expense on a car, with its pay method, branch, amount,
// description and, for an expense, the car's mileage.
class EditCarOutlayDialog : public AppDialog {
    Q_OBJECT

public:
    EditCarOutlayDialog(const OutlayServices& services, const QString& carId, CarOutlayType type,
                        QWidget* parent = nullptr);
    ~EditCarOutlayDialog() override;

    EditCarOutlayBloc& bloc() const { return *m_bloc; }

private:
    void render();
    void amountEdited(const QString& text);

    const Tr& m_tr;
    EditCarOutlayBloc* m_bloc;
    ChoiceField<PayMethodModel>* m_payment;
    ChoiceField<BranchModel>* m_branch;
    QLineEdit* m_amount;
    QLineEdit* m_description;
    QLineEdit* m_mileage = nullptr;
    QPushButton* m_save;
    int m_shownStatus = -1;
    bool m_amountRefused = false;  // the amount field holds digits that read as no number
};

// Opens the editor over `context`'s window; true when the booking was saved.
QCoro::Task<bool> showEditCarOutlayDialog(QWidget* context, OutlayServices services, QString carId, CarOutlayType type);

}  // namespace kavsar::expenses

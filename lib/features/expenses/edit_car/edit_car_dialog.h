#pragma once

#include "features/expenses/common/outlay_services.h"

#include <QCoroTask>
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

namespace kavsar::expenses {

class EditCarBloc;

// The editor of a new car: its picture (uploaded first), colour, driver, name, number and
// price.
class EditCarDialog : public AppDialog {
    Q_OBJECT

public:
    explicit EditCarDialog(const OutlayServices& services, QWidget* parent = nullptr);
    ~EditCarDialog() override;

    EditCarBloc& bloc() const { return *m_bloc; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();
    void priceEdited(const QString& text);
    QCoro::Task<void> pickImage();
    QCoro::Task<void> pickColor();

    const Tr& m_tr;
    EditCarBloc* m_bloc;
    QPushButton* m_image;
    QLabel* m_color;
    QPushButton* m_save;
    int m_shownStatus = -1;
    bool m_pickingColor = false;
    bool m_priceRefused = false;  // the price field holds digits that read as no number
};

// Opens the editor over `context`'s window; true when the car was saved.
QCoro::Task<bool> showEditCarDialog(QWidget* context, OutlayServices services);

}  // namespace kavsar::expenses

#pragma once

#include "features/customers/add_customer/bloc/add_customer_bloc.h"
#include "features/customers/service/customer_data_source.h"
#include "features/customers/service/customer_services.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class QDateTimeEdit;
class QRadioButton;

namespace kavsar::customers {

class LocationTextField;
class PhoneTextField;

// The one customer form: adds a customer (no id) or edits one.
class CustomerDialog : public AppDialog {
    Q_OBJECT

public:
    // A new customer's form (no `customerId`) starts from `draft` when one is given.
    CustomerDialog(CustomerServices services, std::optional<QString> customerId, QWidget* parent = nullptr,
                   std::optional<AddCustomerModel> draft = std::nullopt);
    ~CustomerDialog() override;

    AddCustomerBloc& bloc() { return *m_bloc; }

private:
    void onStateChanged();
    void fillFields();
    void render();
    // Grows to the form's height (within its maximum and the screen) once the form has grown.
    void fitHeight();
    void toggleExtraSection();
    QCoro::Task<void> loadTraderList();
    QCoro::Task<void> showCustomerGroupDialog();
    void branchesEdited();

    CustomerServices m_services;
    AddCustomerBloc* m_bloc;
    AddCustomerState m_previous;
    bool m_filled = false;
    bool m_extraShown = false;
    std::optional<std::pair<double, double>> m_pickedPoint;

    QStackedWidget* m_stack;
    QLineEdit* m_name;
    QListWidget* m_branches;
    PhoneTextField* m_phone;
    QLineEdit* m_telegram;
    QComboBox* m_group;
    LocationTextField* m_location;
    QPushButton* m_toggleExtra;
    QWidget* m_extra;
    QLineEdit* m_toliqism;
    QLineEdit* m_familya;
    QDateTimeEdit* m_contactDate;
    QComboBox* m_trader;
    QRadioButton* m_male;
    QRadioButton* m_female;
    QButtonGroup* m_sex;
    QDateEdit* m_birthday;
    QPushButton* m_save;
};

// Opens the form over the window; true when it closed after a save.
// The preference key under which a new customer being entered is kept when the server ends
// the session, and given back after the same user's next sign-in.
inline constexpr const char* kCustomerDraftKey = "customer_draft";

// A new customer's form (no `customerId`) starts from a kept draft when there is one.
QCoro::Task<bool> showCustomerDialog(QWidget* context, CustomerServices services, std::optional<QString> customerId);

}  // namespace kavsar::customers

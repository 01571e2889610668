#pragma once

#include "core/records/customer/add_customer_model.h"
#include "features/customers/service/customer_services.h"
#include "kit/widgets/app_dialog.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <exception>
#include <optional>

namespace kavsar::customers {

// Adds a group or changes one: the name and the percent; answers true once the server
// stored it.
class AddCustomerGroupDialog : public AppDialog {
    Q_OBJECT

public:
    AddCustomerGroupDialog(CustomerServices services, std::optional<AddCustomerGroupModel> existing,
                           QWidget* parent = nullptr);

    static QCoro::Task<bool> showAddEditCustomerGroupDialog(QWidget* context, CustomerServices services,
                                                           std::optional<AddCustomerGroupModel> existingGroup);

private:
    QCoro::Task<void> store();

    CustomerServices m_services;
    std::optional<AddCustomerGroupModel> m_existing;
    QLineEdit* m_name;
    QLineEdit* m_percent;
    bool m_storing = false;
};

// The business's customer groups: a card per group with its percent, to edit or delete.
class CustomerGroups : public QWidget {
    Q_OBJECT

public:
    explicit CustomerGroups(CustomerServices services, QWidget* parent = nullptr);

    const QList<AddCustomerGroupModel>& groups() const { return m_groups; }
    bool isLoading() const { return m_loading; }

    QCoro::Task<void> fetchCustomerGroups();
    QCoro::Task<void> deleteCustomerGroup(QString id);

private:
    void render();
    void showSnackBar(const QString& message);
    QCoro::Task<void> addGroup();
    QCoro::Task<void> editGroup(AddCustomerGroupModel group);
    void showDeleteConfirmationDialog(AddCustomerGroupModel group);

    CustomerServices m_services;
    QList<AddCustomerGroupModel> m_groups;
    bool m_loading = true;
    int m_readGeneration = 0;
    QStackedWidget* m_stack;
    std::exception_ptr m_loadFailure;
    QWidget* m_failureView = nullptr;
    QVBoxLayout* m_list;
};

}  // namespace kavsar::customers

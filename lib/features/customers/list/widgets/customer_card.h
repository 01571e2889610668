#pragma once

#include "features/customers/service/customer_rows.h"
#include "features/customers/service/customer_services.h"
#include "kit/widgets/app_dialog.h"

#include <QCoroTask>
#include <QFrame>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kavsar::customers {

// One entry of a customer's action sheet.
struct CustomerAction {
    QString key;  // names the entry's button: "customerAction_" + key
    QString label;
    std::function<void()> onTap;
    bool visible = true;
};

// The sheet of a customer's actions: the visible entries in a grid under the title. A tap
// closes the sheet first, then runs the entry. Nothing is shown when no entry is visible.
class CustomerActionSheet : public AppDialog {
    Q_OBJECT

public:
    CustomerActionSheet(const QList<CustomerAction>& actions, const QString& title, QWidget* parent = nullptr);

    static QCoro::Task<void> showCustomerActionSheet(QWidget* context, QList<CustomerAction> actions, QString title);
};

// The five actions the list gives each card.
struct CustomerCardActions {
    std::function<void()> onEdit;
    std::function<void()> onDelete;
    std::function<void()> onView;
    std::function<void()> onAddFunds;
    std::function<void()> onLocation;
};

// A customer of the list: name, balance, dollar debt, group and discount. A click opens the
// customer's action sheet.
class CustomerCard : public QFrame {
    Q_OBJECT

public:
    CustomerCard(Customer customer, QStringList permissions, CustomerCardActions actions, CustomerServices services,
                 QWidget* parent = nullptr);

    bool hasPermission(const QString& code) const { return m_permissions.contains(code); }
    // The entries of the sheet, in order, with their visibility.
    QList<CustomerAction> actions();
    const Customer& customer() const { return m_customer; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QCoro::Task<void> openActions();
    QCoro::Task<void> makeOrderLink();

    Customer m_customer;
    QStringList m_permissions;
    CustomerCardActions m_actions;
    CustomerServices m_services;
};

// The order page of the server's host, for a customer and one of the customer's branches.
QString generateCustomerOrderUrl(const QString& customerId, const QString& branchId);

// The branch ids by name ("Filial ID: " + id without one); none when cancelled.
QCoro::Task<std::optional<QString>> showBranchSelectionDialogFromStringList(QWidget* context, const Tr& tr,
                                                                            QStringList branches,
                                                                            QMap<QString, QString> branchNames);
// A link or a message with a button that copies it.
QCoro::Task<void> showGeneratedLinkDialog(QWidget* context, const Tr& tr, QString text);

}  // namespace kavsar::customers

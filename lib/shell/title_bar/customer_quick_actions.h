#pragma once

#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include <QFrame>
#include <QIcon>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kavsar {

class UserStorage;

// What the customer quick actions reach in the customers feature (the customer dialog,
// its import and export service and the customer list's state container).
struct CustomerQuickActionHandlers {
    // The customer dialog for a new customer; true when a customer was saved.
    std::function<QCoro::Task<bool>(QWidget* context)> addCustomer;
    // The branch choice of the import; none when cancelled.
    std::function<QCoro::Task<std::optional<QString>>(QWidget* context)> selectImportBranch;
    std::function<QCoro::Task<void>(QString branchId)> importCustomers;
    // Asks for the branch itself.
    std::function<QCoro::Task<void>()> exportCustomers;
    std::function<QCoro::Task<void>()> downloadTemplate;
    // Sends DataLoaded to the customer list.
    std::function<void()> reloadCustomers;
};

// A rounded tile of the quick-actions sheet: icon above a label; a click runs `tapped`.
class QuickActionTile : public QFrame {
    Q_OBJECT

public:
    QuickActionTile(const QString& iconName, const QString& label, QWidget* parent = nullptr);

    QString label() const;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* m_label;
};

// The translation keys (the Uzbek texts) of the tiles a user with these permission codes gets, in order.
QStringList customerQuickActionLabels(const QStringList& permissions);

// Reads the signed-in user's permission codes and shows the sheet of the tiles that apply
// over the window of `context`, its texts through `translate` (the keys when it is empty);
// completes once it has been opened.
QCoro::Task<void> showCustomerQuickActions(QWidget* context, const UserStorage& userStorage,
                                           CustomerQuickActionHandlers handlers,
                                           std::function<QString(const QString& key)> translate);

}  // namespace kavsar

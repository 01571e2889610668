#pragma once

// The supplier's master data: the add form, which has its opener send what was typed, and
// the edit form, which saves the change itself. Both stay open with what was typed and the
// error when the server refuses it, and keep it when the server ends the session: the same
// user's next form for the same supplier (or the next add form) starts from it.

#include "core/page_fwd.h"
#include "features/suppliers/models/supplier_model.h"
#include "features/suppliers/service/supplier_repository.h"
#include "kit/widgets/widget_fwd.h"

#include <QCoroTask>
#include "kit/widgets/app_dialog.h"

#include <functional>
#include <optional>

namespace kavsar {
class SessionDrafts;
}  // namespace kavsar

namespace kavsar::suppliers {

class AddSupplierDialog : public AppDialog {
    Q_OBJECT

public:
    // Sends the typed supplier; answers the failure's text, or none when it was added.
    using Save = std::function<QCoro::Task<std::optional<QString>>(SupplierInput)>;

    // "add" hands the values to `save` and closes the dialog once they were added; "cancel"
    // closes it. With `drafts` what is typed outlives a session the server ends.
    AddSupplierDialog(const Tr& tr, Save save, QWidget* parent = nullptr, SessionDrafts* drafts = nullptr);

private:
    Save m_save;
    QLineEdit* m_name;
    QLineEdit* m_phone;
    QLineEdit* m_telegram;
    QCheckBox* m_juridical;
};

class EditSupplierDialog : public AppDialog {
    Q_OBJECT

public:
    // `onSaved` runs after the server took the change; the dialog then closes. With `drafts`
    // what is typed outlives a session the server ends.
    EditSupplierDialog(Tr& tr, ApiClient& client, const SupplierModel& supplier, std::function<void()> onSaved,
                       QWidget* parent = nullptr, SessionDrafts* drafts = nullptr);

private:
    QCoro::Task<void> save();

    const Tr& m_tr;
    ApiClient& m_client;
    QString m_supplierId;
    std::function<void()> m_onSaved;
    QLineEdit* m_name;
    QLineEdit* m_phone;
    QLineEdit* m_telegram;
    QCheckBox* m_juridical;
    QLabel* m_error;
    QPushButton* m_saveButton;
};

// The add form with its own create action, for whoever opens it by name (the assistant): true
// only when the server took the new supplier, which a green banner at the top of the window
// then says; on a refusal or a failure the form stays with what was typed and says why, and
// "cancel" gives false.
QCoro::Task<bool> showAddSupplierDialog(QWidget* context, ApiClient& client, const Tr& tr,
                                        SessionDrafts* drafts = nullptr);

// Opens the edit form for a supplier of the suppliers page.
void showEditSupplierDialog(Tr& tr, ApiClient& client, QWidget* context, std::function<void()> onSaved,
                            const SupplierModel& supplier, SessionDrafts* drafts = nullptr);

// The preference keys under which a supplier being entered is kept when the server ends the
// session: a new one, and the change of a stored one.
inline constexpr const char* kSupplierDraftKey = "supplier_draft";
QString supplierEditDraftKey(const QString& supplierId);

}  // namespace kavsar::suppliers

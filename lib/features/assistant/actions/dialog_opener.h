#pragma once

#include "core/page_fwd.h"
#include "core/records/customer/customer_repayment_model.h"
#include "core/records/expenses/outlay_upload_model.h"
#include "kit/widgets/widget_fwd.h"

#include <QHash>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>
#include <variant>

namespace kavsar {
struct AddCustomerModel;
}  // namespace kavsar

namespace kavsar::assistant {

// What an entry dialog gave back: nothing (cancelled), whether it saved, or the record saved.
using EntryDialogResult = std::variant<std::monostate, bool, OutlayUploadModel, CustomerRepaymentModel>;

// Opens one entry dialog over `context`, for a customer when one is given, and completes when
// it has closed.
using DialogEntry = std::function<QCoro::Task<EntryDialogResult>(QWidget* context, std::optional<QString> customerId)>;

// The assistant's entry dialogs by name ("outlay_dialog", "customer_dialog",
// "supplier_dialog", "customer_repayment_dialog", "product_dialog"), and the short
// confirmation with in-app links that a saved dialog hands the chat.
class DialogOpener {
public:
    explicit DialogOpener(const Tr* tr = nullptr) : m_tr(tr) {}

    static constexpr char kOutlay[] = "outlay_dialog";
    static constexpr char kCustomer[] = "customer_dialog";
    static constexpr char kSupplier[] = "supplier_dialog";
    static constexpr char kRepayment[] = "customer_repayment_dialog";
    static constexpr char kProduct[] = "product_dialog";

    void add(const QString& name, DialogEntry entry);
    bool has(const QString& name) const { return m_entries.contains(name); }

    // Reads a customer again after a repayment, for the confirmation's figures.
    std::function<QCoro::Task<AddCustomerModel>(QString customerId)> readCustomer;

    // Opens the named dialog and answers with its confirmation, none when there is none. An
    // unknown name, or the repayment without a customer, shows the warning notice instead.
    QCoro::Task<std::optional<QString>> openDialog(QString name, QWidget* context,
                                                   std::optional<QString> customerId = std::nullopt) const;

    // "Dialog topilmadi yoki noto‘g‘ri actionTarget yuborildi" at the bottom for 4 s.
    void showUnknownDialogWarning(QWidget* context) const;

    // The confirmation for a dialog's result (the repayment's needs the customer read again).
    static std::optional<QString> confirmation(const QString& name, const EntryDialogResult& result,
                                               const std::optional<QString>& customerId);
    static QString repaymentConfirmation(const CustomerRepaymentModel& repayment, const AddCustomerModel& customer);

private:
    const Tr* m_tr = nullptr;
    QHash<QString, DialogEntry> m_entries;
};

// A number the way the confirmations write it: shortest form, ".0" on whole values.
QString confirmationNumber(double value);

}  // namespace kavsar::assistant

#include "features/suppliers/view/register_supplier_dialogs.h"

#include "features/purchases/editor/view/purchase_header_pickers.h"
#include "features/suppliers/view/supplier_dialogs.h"
#include "shell/root/app.h"
#include "shell/router/dialog_registry.h"

namespace kavsar::suppliers {

void registerSupplierDialogs(DialogRegistry& dialogs, App& app) {
    dialogs.add(QStringLiteral("supplier_dialog"), [&app](QWidget* context, std::optional<QString>) {
        return showAddSupplierDialog(context, app.apiClient(), app.tr(), &app.sessionDrafts());
    });
    purchases::SupplierDropdown::addSupplierForm = [](QWidget* window, const Tr& tr, AddSupplierDialog::Save save,
                                                      SessionDrafts* drafts) {
        auto* dialog = new AddSupplierDialog(tr, std::move(save), window, drafts);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    };
}

}  // namespace kavsar::suppliers

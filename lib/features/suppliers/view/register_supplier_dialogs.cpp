#include "features/suppliers/view/register_supplier_dialogs.h"

#include "features/suppliers/view/supplier_dialogs.h"
#include "shell/root/app.h"
#include "shell/router/dialog_registry.h"

namespace kavsar::suppliers {

void registerSupplierDialogs(DialogRegistry& dialogs, App& app) {
    dialogs.add(QStringLiteral("supplier_dialog"), [&app](QWidget* context, std::optional<QString>) {
        return showAddSupplierDialog(context, app.apiClient(), app.tr(), &app.sessionDrafts());
    });
}

}  // namespace kavsar::suppliers

#pragma once

namespace kavsar {
class App;
class DialogRegistry;
}  // namespace kavsar

namespace kavsar::suppliers {

// "supplier_dialog": the add form that creates the supplier itself.
void registerSupplierDialogs(DialogRegistry& dialogs, App& app);

}  // namespace kavsar::suppliers

#pragma once

namespace kavsar {
class App;
class DialogRegistry;
}  // namespace kavsar

namespace kavsar::suppliers {

// "supplier_dialog": the add form that creates the supplier itself; and the add form of the
// purchase editor's supplier field, which sends through the field.
void registerSupplierDialogs(DialogRegistry& dialogs, App& app);

}  // namespace kavsar::suppliers

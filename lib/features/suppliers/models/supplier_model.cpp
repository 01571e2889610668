#include "features/suppliers/models/supplier_model.h"

#include "toolkit/json/described.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSupplierRecord, "kavsar.purchase.suppliers.record")

namespace kavsar::suppliers {

using toolkit::json::put;
using toolkit::json::putFields;
using toolkit::json::Reader;

SupplierModel SupplierModel::fromJson(const boost::json::value& value, std::optional<QString> supplierId) {
    const Reader r(value, "supplier");
    qCDebug(lcSupplierRecord).noquote() << "Parsing Supplier JSON: " +
                                               QString::fromStdString(toolkit::json::toText(value));
    SupplierModel s;
    s.id = supplierId ? *supplierId : r.anyAsText("id");
    s.name = r.anyAsText("name", QStringLiteral("Unknown"));
    s.phoneNumber = r.has("phoneNumber") ? r.anyAsText("phoneNumber") : r.anyAsText("phone_number");
    s.telegram = r.anyAsText("telegram");
    s.juridical = r.boolean("juridical");
    if (r.has("companyName"))
        s.companyName = r.anyAsText("companyName");
    if (r.has("inn"))
        s.inn = r.anyAsText("inn");
    s.debt = r.decimal("debt");
    s.debtDollar = r.decimal("debtDollar");
    if (const boost::json::value* branch = r.find("supplierBranch"); branch && branch->is_object()) {
        const Reader b(*branch, "supplierBranch");
        if (b.has("id"))
            s.supplierBranchId = b.anyAsText("id");
    }
    return s;
}

boost::json::object SupplierModel::toJson() const {
    boost::json::object o;
    putFields(o, *this);
    put(o, "supplierBranch", supplierBranchId);
    return o;
}

}  // namespace kavsar::suppliers

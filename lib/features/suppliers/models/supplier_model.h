#pragma once

// The supplier as the supplier screens hold it (the suppliers page, its dialogs, the
// repayment and the profile's card): debts in so'm and in dollars and the partner branch
// that takes orders. The purchase screens use the application's own supplier record.

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>

#include <optional>

namespace boost::json {
class object;
class value;
}  // namespace boost::json

namespace kavsar::suppliers {

struct SupplierModel {
    QString id;
    QString name = QStringLiteral("Unknown");
    QString phoneNumber;
    QString telegram;
    bool juridical = false;  // a legal entity
    std::optional<QString> companyName;
    std::optional<QString> inn;  // taxpayer number
    // Positive: the business owes the supplier; negative: the supplier owes the business.
    double debt = 0.0;
    double debtDollar = 0.0;
    std::optional<QString> supplierBranchId;  // the partner branch that takes orders

    // A supplier id given replaces the object's own "id".
    static SupplierModel fromJson(const boost::json::value& value, std::optional<QString> supplierId = std::nullopt);
    boost::json::object toJson() const;

    // Only a supplier with a partner branch can be ordered from.
    bool canOrder() const { return supplierBranchId && !supplierBranchId->isEmpty(); }
};
BOOST_DESCRIBE_STRUCT(SupplierModel, (),
                      (id, name, phoneNumber, telegram, juridical, companyName, inn, debt, debtDollar))

}  // namespace kavsar::suppliers

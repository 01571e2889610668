#include "features/customers/service/customer_rows.h"

#include "core/records/customer/customer_trade_model.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

namespace kavsar::customers {

namespace {

Q_LOGGING_CATEGORY(lcCustomerRows, "kavsar.customer.rows")

QString textOrNa(const toolkit::json::Reader& reader, std::string_view key, const QString& fallback) {
    const boost::json::value* found = reader.find(key);
    if (!found || found->is_null())
        return fallback;
    return reader.text(key);
}

}  // namespace

CustomerModel CustomerModel::fromJson(const boost::json::value& value) {
    const toolkit::json::Reader r(value, "customer");
    const QString na = QStringLiteral("N/A");
    CustomerModel c;
    c.id = r.text("id");
    c.name = textOrNa(r, "name", na);
    c.phoneNumber = textOrNa(r, "phoneNumber", na);
    c.telegram = textOrNa(r, "telegram", na);
    c.customerGroupName = QStringLiteral("No Group");
    const boost::json::value* group = r.find("customerGroup");
    if (group && group->is_object()) {
        const toolkit::json::Reader g(*group, "customerGroup");
        c.customerGroupName = textOrNa(g, "name", c.customerGroupName);
        c.customerGroupPercent = g.decimal("percent");
    }
    c.debt = r.decimal("debt");
    c.dollarDebt = r.decimal("dollarDebt");
    c.latitude = r.decimal("latitude");
    c.longitude = r.decimal("longitude");
    const boost::json::value* names = r.find("branchNames");
    if (names && names->is_object()) {
        for (const auto& entry : names->as_object()) {
            c.branchNames.insert(toolkit::json::toQString(entry.key()),
                                 toolkit::json::anyAsText(entry.value()));
        }
    }
    return c;
}

CustomerModel CustomerModel::fromCustomer(const Customer& row) {
    CustomerModel c;
    c.id = row.id;
    c.name = row.name;
    c.phoneNumber = row.phoneNumber;
    c.telegram = row.telegram;
    c.customerGroupName = row.customerGroupName;
    c.customerGroupPercent = row.customerGroupPercent;
    c.debt = row.debt;
    c.dollarDebt = row.dollarDebt;
    c.latitude = row.latitude;
    c.longitude = row.longitude;
    return c;
}

Customer CustomerModel::toRow() const {
    return Customer{id,   name, phoneNumber, telegram, debt, dollarDebt, customerGroupPercent, customerGroupName,
                    latitude, longitude};
}

Customer convertToCustomer(const CustomerTradeModel& record) {
    qCDebug(lcCustomerRows).noquote() << "Latitude: " << record.latitude << "Longitude: " << record.longitude;
    return Customer{record.id,
                    record.name,
                    record.phoneNumber,
                    record.telegram,
                    record.debt,
                    record.dollarDebt,
                    record.customerGroupPercent,
                    record.customerGroupName,
                    record.latitude,
                    record.longitude};
}

QString geoUri(double latitude, double longitude) {
    return QStringLiteral("geo:") + QString::fromStdString(toolkit::json::formatDecimal(latitude)) +
           QLatin1Char(',') + QString::fromStdString(toolkit::json::formatDecimal(longitude));
}

}  // namespace kavsar::customers

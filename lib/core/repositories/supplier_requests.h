#pragma once

// The requests about suppliers that more than one area sends: a new supplier (the purchase
// editor's quick add and the suppliers page), and the refusal that every supplier request
// raises for a status it does not accept.

#include "core/api_client/exceptions/network_exceptions.h"
#include "core/api_client/server_call.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>
#include <string>

namespace boost::json {
class object;
}

namespace kavsar {

class ApiClient;
struct HttpResponse;

// An answer with a status the request does not accept. A user is told what the server said,
// else the status (the shared rule); the request's own line ("Failed to update supplier: 409")
// is its what(), for the log.
class SupplierRequestRefused : public RefusedAnswer {
public:
    SupplierRequestRefused(const QString& line, int status, std::optional<QString> serverMessage);

    const char* what() const noexcept override { return m_line.c_str(); }

private:
    std::string m_line;
};

// The answer on one of `accepted`; another status is the request's own refusal, raised as a
// SupplierRequestRefused with `message`. A proxy's page sent with an accepted status stored
// nothing and fails as the server's fault.
ServerAnswer requireSupplierStatus(const HttpResponse& response, QList<int> accepted, const QString& message,
                                   Accepts::Body body = Accepts::Body::NotRead);

// What the add and edit forms collect.
struct SupplierInput {
    QString name;
    QString phoneNumber;
    QString telegram;
    bool juridical = false;

    bool operator==(const SupplierInput&) const = default;
};

boost::json::object createSupplierBody(const SupplierInput& input, const QString& businessId);
boost::json::object updateSupplierBody(const SupplierInput& input);

// POST "supplier" with the business id; refused unless 200.
QCoro::Task<void> createSupplier(ApiClient& client, SupplierInput input);

}  // namespace kavsar

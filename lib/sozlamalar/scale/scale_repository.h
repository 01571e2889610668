#pragma once

// The label scales of a business: the counter reads their weight-barcode prefixes.

#include "api_client/api_client.h"
#include "toolkit/json/json.h"

#include <QCoroTask>
#include <QList>
#include <QString>

namespace kavsar::sozlamalar {

struct ScaleModel {
    QString prefix = QStringLiteral("29");  // the default of a scale that names none

    static ScaleModel fromJson(const boost::json::value& value);
    bool operator==(const ScaleModel&) const = default;
};

class ScaleRepository {
public:
    explicit ScaleRepository(ApiClient& client) : m_client(client) {}

    // GET scales?businessId=..[&branchId=..]; the list is the answer itself or its "object".
    // Failures reach the caller in the client's error model.
    QCoro::Task<QList<ScaleModel>> getScales(QString businessId, QString branchId = {});

private:
    ApiClient& m_client;
};

}  // namespace kavsar::sozlamalar

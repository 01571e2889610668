#pragma once

#include "core/api_client/api_client.h"
#include "core/records/measurement/measurement_model.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

// The units of measure of the catalogue's units tab. Requests go through the shared
// client's chain (base address, token) without the reachability probe; a refusal is a
// plain exception carrying the server's "message".
class UnitRepository {
public:
    explicit UnitRepository(ApiClient& client);

    // Every failure is a RepositoryFailure "Error fetching measure units: " + its text,
    // holding what failed: another answer than 200 is a RefusedAnswer with the server's
    // message.
    QCoro::Task<QList<MeasurementModel>> getMeasureUnits(QString businessId);
    // The answer's "success". The parent unit goes as its id under "subMeasurement"; it and
    // the value are sent only when given. A failure of the HTTP client reaches the caller
    // as it is.
    QCoro::Task<bool> addMeasureUnit(QString businessId, QString name, std::optional<QString> subMeasurement,
                                     std::optional<double> value);
    QCoro::Task<bool> updateMeasureUnit(QString businessId, QString id, QString name,
                                        std::optional<QString> subMeasurement, std::optional<double> value);
    QCoro::Task<bool> deleteMeasureUnit(QString id);

private:
    QCoro::Task<bool> send(HttpRequest request);

    ApiClient& m_client;
};

}  // namespace kavsar

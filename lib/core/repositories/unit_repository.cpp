#include "core/repositories/unit_repository.h"

#include "core/repositories/repository_failures.h"

namespace kavsar {

namespace {

using toolkit::json::Reader;

// Its text is "Error fetching measure units: " and the text of what failed; a user is told
// the server's message or the status through the failure it holds.
using GetMeasureUnitsFailure = OperationFailure<RepositoryFailure, "Error fetching measure units">;

// The server's "message", or a phrase with the status when it sent none.
QString refusalText(const HttpResponse& response, const QString& fallback) {
    const boost::json::object* body = response.data.if_object();
    if (body && Reader(*body).has("message"))
        return Reader(*body).anyAsText("message");
    return fallback;
}

boost::json::object unitBody(const QString& businessId, const QString& name,
                             const std::optional<QString>& subMeasurement, const std::optional<double>& value) {
    boost::json::object body;
    toolkit::json::put(body, "name", name);
    toolkit::json::put(body, "businessId", businessId);
    if (subMeasurement)
        toolkit::json::put(body, "subMeasurement", *subMeasurement);
    if (value)
        toolkit::json::put(body, "value", *value);
    return body;
}

}  // namespace

UnitRepository::UnitRepository(ApiClient& client) : m_client(client) {}

QCoro::Task<QList<MeasurementModel>> UnitRepository::getMeasureUnits(QString businessId) {
    try {
        const QString path = QStringLiteral("measurement/get-by-business/") + pathSegment(businessId);
        const HttpResponse response = co_await m_client.http().get(path);
        if (response.status != 200)
            throw RefusedAnswer(response.status, answerMessage(response.data));
        co_return ApiClient::readObjectList<MeasurementModel>(response);
    } catch (...) {
        throw GetMeasureUnitsFailure(std::current_exception());
    }
}

QCoro::Task<bool> UnitRepository::send(HttpRequest request) {
    const HttpResponse response = co_await m_client.http().send(std::move(request));
    if (response.status != 200)
        throw PlainException(refusalText(response, QStringLiteral("Server xatosi: %1").arg(response.status)));
    co_return Reader(response.data, "answer").boolean("success");
}

QCoro::Task<bool> UnitRepository::addMeasureUnit(QString businessId, QString name,
                                                 std::optional<QString> subMeasurement, std::optional<double> value) {
    HttpRequest request =
        apiRequest("POST", QStringLiteral("measurement"), {}, unitBody(businessId, name, subMeasurement, value));
    co_return co_await send(std::move(request));
}

QCoro::Task<bool> UnitRepository::updateMeasureUnit(QString businessId, QString id, QString name,
                                                    std::optional<QString> subMeasurement,
                                                    std::optional<double> value) {
    HttpRequest request = apiRequest("PUT", QStringLiteral("measurement/") + pathSegment(id), {},
                                     unitBody(businessId, name, subMeasurement, value));
    co_return co_await send(std::move(request));
}

QCoro::Task<bool> UnitRepository::deleteMeasureUnit(QString id) {
    HttpRequest request = apiRequest("DELETE", QStringLiteral("measurement/") + pathSegment(id));
    co_return co_await send(std::move(request));
}

}  // namespace kavsar

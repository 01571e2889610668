#include "core/repositories/unit_repository.h"

#include "core/api_client/envelope.h"
#include "core/api_client/server_call.h"
#include "core/repositories/repository_failures.h"

namespace kavsar {

namespace {

// Its text is "Error fetching measure units: " and the text of what failed; a user is told
// the server's message or the status through the failure it holds.
using GetMeasureUnitsFailure = OperationFailure<RepositoryFailure, "Error fetching measure units">;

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
    // Only a 200 is an answer; another status fails with the server's message, else its status.
    Accepts accepts = Accepts::envelope();
    accepts.otherAnswersRefuse = true;
    QCoro::Task<ServerAnswer> calling = callServer(m_client, std::move(request), std::move(accepts),
                                                   refusedAsPlain(QStringLiteral("Server xatosi: "), true));
    const ServerAnswer answer = co_await calling;
    // What the server says of the change: "success", false when it has none.
    co_return answer.read([&answer] {
        const boost::json::value* success = successIn(answer.body().if_object());
        if (!success || success->is_null())
            return false;
        if (!success->is_bool())
            throw toolkit::json::JsonTypeError("success", "boolean", toolkit::json::kindName(*success));
        return success->get_bool();
    });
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

#include "sozlamalar/scale/scale_repository.h"

namespace kavsar::sozlamalar {

ScaleModel ScaleModel::fromJson(const boost::json::value& value) {
    const toolkit::json::Reader reader(value, "scale");
    ScaleModel scale;
    scale.prefix = reader.text("prefix", scale.prefix);
    return scale;
}

QCoro::Task<QList<ScaleModel>> ScaleRepository::getScales(QString businessId, QString branchId) {
    QueryItems query{{QStringLiteral("businessId"), businessId}};
    if (!branchId.isEmpty())
        query.append({QStringLiteral("branchId"), branchId});
    co_await m_client.requireConnection();
    try {
        HttpRequest request = apiRequest("GET", QStringLiteral("scales"), query);
        const HttpResponse response = co_await m_client.http().send(std::move(request));
        if (response.status != 200)
            throw NetworkExceptions(QStringLiteral("Tarozilar o'qilmadi"), response.status);
        if (const boost::json::object* answer = response.data.if_object())
            co_return toolkit::json::Reader(*answer, "answer").list<ScaleModel>("object");
        co_return toolkit::json::readList<ScaleModel>(response.data, "answer");
    } catch (...) {
        ApiClient::rethrowInErrorModel();
    }
}

}  // namespace kavsar::sozlamalar

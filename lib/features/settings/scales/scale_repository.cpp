#include "features/settings/scales/scale_repository.h"

#include "core/api_client/server_request.h"
#include "core/records/json/fields_except.h"
#include "toolkit/json/described.h"
#include "toolkit/json/json.h"

namespace kavsar::settings {

namespace {

using toolkit::json::JsonTypeError;
using toolkit::json::put;
using toolkit::json::Reader;

QString requiredScaleText(const Reader& in, std::string_view key) {
    const boost::json::value* value = in.find(key);
    if (!value)
        throw JsonTypeError(std::string(key), "string", "missing");
    return toolkit::json::readText(*value, key);
}

// Any JSON number truncated toward zero; the fallback when missing or null.
int scaleNumberAsInt(const Reader& in, std::string_view key, int fallback) {
    return static_cast<int>(in.integer(key, fallback));
}

const QString kNotDone = QStringLiteral("Server so‘rovi bajarilmadi");

// A success status with "success" true. A refusal (another status below 500, whatever its body
// says, or "success" not true) is told in the server's words, else in the plain phrase, and so is
// a success status whose body is no envelope.
ServerRequest scaleRequest(QByteArray method, QString path, QueryItems query, HttpBody body = {}) {
    ServerRequest request = ServerRequest::of(std::move(method), std::move(path), std::move(query), std::move(body),
                                              Accepts::successTrue(Accepts::anySuccessStatus().statuses));
    request.refused = refusedAsPlain(kNotDone);
    request.hideBodies = true;
    return request;
}

boost::json::value requireScaleObject(const ServerAnswer& answer) {
    if (!answer.object().is_object())
        throw PlainException(QStringLiteral("Server javobida ma’lumot topilmadi"));
    return answer.object();
}

template <typename T>
QList<T> requireScaleList(const ServerAnswer& answer) {
    if (!answer.object().is_array())
        throw PlainException(QStringLiteral("Server javobida ro‘yxat topilmadi"));
    QList<T> records;
    for (const boost::json::object& element : answer.objectElements())
        records.append(T::fromJson(element));
    return records;
}

boost::json::object scaleBody(const QString& businessId, const QString& branchId, const QString& name,
                              const QString& ipAddress, int port, const QString& prefix) {
    boost::json::object body;
    put(body, "businessId", businessId);
    put(body, "branchId", branchId);
    put(body, "name", name);
    put(body, "ipAddress", ipAddress);
    put(body, "port", port);
    put(body, "prefix", prefix);
    return body;
}

QueryItems businessQuery(const QString& businessId) {
    return {{QStringLiteral("businessId"), businessId}};
}

}  // namespace

ScaleModel ScaleModel::fromJson(const boost::json::value& value) {
    const Reader in(value, "ScaleModel");
    ScaleModel scale;
    scale.id = in.optional<QString>("id");
    scale.name = requiredScaleText(in, "name");
    scale.ipAddress = requiredScaleText(in, "ipAddress");
    if (const boost::json::value* port = in.find("port")) {
        if (!port->is_int64() && !port->is_uint64())
            throw JsonTypeError("port", "integer", toolkit::json::kindName(*port));
        scale.port = static_cast<int>(toolkit::json::readInteger(*port, "port"));
    }
    scale.prefix = in.anyAsText("prefix", scale.prefix);
    scale.ftpUsername = in.text("ftpUsername", scale.ftpUsername);
    scale.ftpPassword = in.text("ftpPassword");
    scale.branchId = requiredScaleText(in, "branchId");
    scale.businessId = requiredScaleText(in, "businessId");
    scale.branchName = in.anyAsText("branchName");
    scale.productCount = scaleNumberAsInt(in, "productCount", 0);
    return scale;
}

boost::json::object ScaleModel::toJson() const {
    return toolkit::json::writeDescribed(*this);
}

ScaleProductRecord ScaleProductRecord::fromJson(const boost::json::value& value) {
    const Reader in(value, "ScaleProductRecord");
    ScaleProductRecord record;
    readFieldsInTextForm(in, record);
    if (const boost::json::value* sent = in.find("lastSentAt"); sent && sent->is_string()) {
        const QDateTime at = QDateTime::fromString(toolkit::json::toQString(sent->get_string()), Qt::ISODateWithMs);
        if (at.isValid())
            record.lastSentAt = at;
    }
    const boost::json::value* changed = in.find("priceChanged");
    record.priceChanged = changed && changed->is_bool() && changed->get_bool();
    return record;
}

boost::json::object ScaleProductRecord::toJson() const {
    boost::json::object out;
    toolkit::json::putFields(out, *this);
    if (lastSentAt)
        put(out, "lastSentAt", lastSentAt->toString(Qt::ISODateWithMs));
    else
        put(out, "lastSentAt", std::optional<QString>());
    put(out, "priceChanged", priceChanged);
    return out;
}

ScaleProductRecord ScaleProductRecord::withScale(const ScaleModel& scale) const {
    ScaleProductRecord copy = *this;
    copy.scaleName = scale.name;
    copy.scaleIpAddress = scale.ipAddress;
    copy.scalePort = scale.port;
    copy.scalePrefix = scale.prefix;
    return copy;
}

QCoro::Task<ServerAnswer> ScaleRepository::sendJudged(ServerRequest request) {
    try {
        QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
        ServerAnswer answer = co_await sending;
        co_return answer;
    } catch (const ServerFault& fault) {
        if (fault.statusCode())
            throw;
    }
    throw PlainException(kNotDone);
}

QCoro::Task<QList<ScaleModel>> ScaleRepository::getScales(QString businessId, QString branchId) {
    QueryItems query = businessQuery(businessId);
    if (!branchId.isEmpty())
        query.append({QStringLiteral("branchId"), branchId});
    auto sending = sendJudged(scaleRequest("GET", QStringLiteral("scales"), std::move(query)));
    const ServerAnswer body = co_await std::move(sending);
    co_return requireScaleList<ScaleModel>(body);
}

QCoro::Task<ScaleModel> ScaleRepository::createScale(QString branchId, QString businessId, QString ipAddress,
                                                     QString name, int port, QString prefix) {
    ServerRequest request =
        scaleRequest("POST", QStringLiteral("scales"), {},
                     boost::json::value(scaleBody(businessId, branchId, name, ipAddress, port, prefix)));
    auto sending = sendJudged(std::move(request));
    const ServerAnswer body = co_await std::move(sending);
    co_return ScaleModel::fromJson(requireScaleObject(body));
}

QCoro::Task<ScaleModel> ScaleRepository::updateScale(QString branchId, QString businessId, QString id,
                                                     QString ipAddress, QString name, int port, QString prefix) {
    ServerRequest request =
        scaleRequest("PUT", QStringLiteral("scales/") + pathSegment(id), {},
                     boost::json::value(scaleBody(businessId, branchId, name, ipAddress, port, prefix)));
    auto sending = sendJudged(std::move(request));
    const ServerAnswer body = co_await std::move(sending);
    co_return ScaleModel::fromJson(requireScaleObject(body));
}

QCoro::Task<void> ScaleRepository::deleteScale(QString businessId, QString id) {
    auto sending =
        sendJudged(scaleRequest("DELETE", QStringLiteral("scales/") + pathSegment(id), businessQuery(businessId)));
    co_await std::move(sending);
}

QCoro::Task<QList<ScaleProductRecord>> ScaleRepository::getProducts(QString businessId, QString scaleId) {
    const QString path = QStringLiteral("scales/") + pathSegment(scaleId) + QStringLiteral("/products");
    auto sending = sendJudged(scaleRequest("GET", path, businessQuery(businessId)));
    const ServerAnswer body = co_await std::move(sending);
    co_return requireScaleList<ScaleProductRecord>(body);
}

QCoro::Task<QList<ScaleProductRecord>> ScaleRepository::getProductsByProduct(QString businessId, QString productId) {
    try {
        const QString path = QStringLiteral("scales/products/by-product/") + pathSegment(productId);
        auto sending = sendJudged(scaleRequest("GET", path, businessQuery(businessId)));
        const ServerAnswer body = co_await std::move(sending);
        co_return requireScaleList<ScaleProductRecord>(body);
    } catch (const std::exception&) {
        // Gathered from the scales' own lists below.
    }
    auto gathering = gatherProductsByScale(businessId, productId);
    const QList<ScaleProductRecord> gathered = co_await std::move(gathering);
    co_return gathered;
}

QCoro::Task<QList<ScaleProductRecord>> ScaleRepository::gatherProductsByScale(QString businessId, QString productId) {
    auto reading = getScales(businessId);
    const QList<ScaleModel> scales = co_await std::move(reading);
    // Tasks start at once: every scale's list is asked for before the first is awaited.
    QList<ScaleModel> asked;
    std::vector<QCoro::Task<QList<ScaleProductRecord>>> lists;
    for (const ScaleModel& scale : scales) {
        if (!scale.id || scale.id->isEmpty())
            continue;
        asked.append(scale);
        lists.push_back(getProducts(businessId, *scale.id));
    }
    QList<ScaleProductRecord> found;
    for (qsizetype i = 0; i < asked.size(); ++i) {
        QCoro::Task<QList<ScaleProductRecord>>& pending = lists[static_cast<std::size_t>(i)];
        const QList<ScaleProductRecord> records = co_await std::move(pending);
        for (const ScaleProductRecord& record : records) {
            if (record.productId == productId)
                found.append(record.withScale(asked[i]));
        }
    }
    co_return found;
}

QCoro::Task<ScaleProductRecord> ScaleRepository::saveProduct(ScaleProductSave save) {
    boost::json::object body;
    put(body, "productId", save.productId);
    if (save.productTypePriceId && !save.productTypePriceId->isEmpty())
        put(body, "productTypePriceId", *save.productTypePriceId);
    put(body, "plu", save.plu);
    put(body, "itemCode", save.itemCode);
    put(body, "sentPrice", save.sentPrice);
    QString path = QStringLiteral("scales/") + pathSegment(save.scaleId) + QStringLiteral("/products");
    QByteArray method = "POST";
    if (save.recordId) {
        path += QLatin1Char('/') + pathSegment(*save.recordId);
        method = "PUT";
    }
    auto sending = sendJudged(scaleRequest(method, path, businessQuery(save.businessId), boost::json::value(body)));
    const ServerAnswer response = co_await std::move(sending);
    co_return ScaleProductRecord::fromJson(requireScaleObject(response));
}

}  // namespace kavsar::settings

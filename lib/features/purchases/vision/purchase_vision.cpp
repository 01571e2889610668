#include "features/purchases/vision/purchase_vision.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/network_exceptions.h"
#include "core/api_client/http/http_client.h"
#include "core/api_client/server_call.h"
#include "core/api_client/server_request.h"
#include "toolkit/json/object_lists.h"
#include "toolkit/json/scalar_values.h"

#include <QFile>
#include <QFileInfo>

#include <boost/json.hpp>

#include <cmath>
#include <stdexcept>

namespace kavsar::purchases {

namespace {

std::optional<double> visionNumber(const boost::json::object& record, const char* key) {
    const std::optional<double> number = toolkit::json::numberValue(record.if_contains(key));
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    return number;
}

bool visionFlag(const boost::json::object& record, const char* key) {
    const boost::json::value* value = record.if_contains(key);
    return value && value->is_bool() && value->get_bool();
}

QByteArray visionContentType(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"jpg" || suffix == u"jpeg")
        return "image/jpeg";
    if (suffix == u"png")
        return "image/png";
    if (suffix == u"webp")
        return "image/webp";
    if (suffix == u"pdf")
        return "application/pdf";
    if (suffix == u"txt")
        return "text/plain";
    return "application/octet-stream";
}

}  // namespace

QCoro::Task<QList<boost::json::object>> fetchVisionItems(ApiClient& client, QString branchId, QString filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(file.errorString().toStdString());
    const QByteArray data = file.readAll();
    MultipartForm form{{"branchId", QString(), QByteArray(), branchId.toUtf8()},
                       {"image", QFileInfo(filePath).fileName(), visionContentType(filePath), data}};
    // A refused list, or a proxy's page in place of one, is no empty list: the user would be told
    // its goods were added.
    Accepts accepts = Accepts::anySuccessStatus();
    accepts.body = Accepts::Body::Envelope;
    accepts.otherAnswersRefuse = true;
    QCoro::Task<ServerAnswer> sent = sendRequest(
        client, ServerRequest::post(QStringLiteral("purchase/vision-items"), std::move(form), std::move(accepts)));
    const ServerAnswer answer = co_await sent;
    if (!answer.object().is_array())
        co_return QList<boost::json::object>{};
    co_return answer.objectElements();
}

QString visionText(const boost::json::object& record, const char* key) {
    return toolkit::json::scalarText(record.if_contains(key)).value_or(QString());
}

double visionQuantity(const boost::json::object& item) {
    return visionNumber(item, "quantity").value_or(1.0);
}

QList<boost::json::object> visionCandidates(const boost::json::object& item) {
    return toolkit::json::objectsUnder(item, "candidates");
}

std::optional<boost::json::object> visionMatchedCandidate(const boost::json::object& item) {
    const QString productId = visionText(item, "productId");
    if (productId.isEmpty())
        return std::nullopt;
    for (const boost::json::object& candidate : visionCandidates(item)) {
        if (visionText(candidate, "productId") == productId)
            return candidate;
    }
    return std::nullopt;
}

QString visionScoreText(const boost::json::object& candidate) {
    const double score = visionNumber(candidate, "score").value_or(0.0);
    return QStringLiteral("Moslik: %1%").arg(static_cast<long long>(std::trunc(score * 100.0)));
}

boost::json::object visionProductRecord(const boost::json::object& item, const boost::json::object& candidate) {
    const std::optional<double> listedPrice = visionNumber(item, "buyPrice");
    const bool listedInDollars = visionFlag(item, "isDollar");
    QString name = visionText(candidate, "name");
    if (name.isEmpty())
        name = visionText(item, "rawName");
    auto text = [](const QString& value) { return boost::json::string(value.toStdString()); };
    boost::json::object record;
    record["productId"] = text(visionText(candidate, "productId"));
    record["name"] = text(name);
    record["barcode"] = text(visionText(candidate, "barcode"));
    record["buyPrice"] =
        listedPrice && !listedInDollars ? *listedPrice : visionNumber(candidate, "buyPrice").value_or(0.0);
    record["buyPriceDollar"] =
        listedPrice && listedInDollars ? *listedPrice : visionNumber(candidate, "buyPriceDollar").value_or(0.0);
    record["buyDollar"] = listedPrice ? listedInDollars : visionFlag(candidate, "buyDollar");
    record["salePrice"] = visionNumber(candidate, "salePrice").value_or(0.0);
    record["salePriceDollar"] = visionNumber(candidate, "salePriceDollar").value_or(0.0);
    record["saleDollar"] = visionFlag(candidate, "saleDollar");
    record["amount"] = visionNumber(candidate, "amount").value_or(0.0);
    record["selectedQuantity"] = visionQuantity(item);
    return record;
}

}  // namespace kavsar::purchases

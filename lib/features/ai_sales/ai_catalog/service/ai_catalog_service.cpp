#include "features/ai_sales/ai_catalog/service/ai_catalog_service.h"

#include "core/api_client/api_client.h"
#include "features/ai_sales/common/ai_sales_envelope.h"

#include <QFile>
#include <QFileInfo>

#include <boost/json.hpp>

namespace kavsar::ai_sales {

namespace {

const QString kItems = QStringLiteral("ai-catalog-items");

QString itemPath(const QString& id) {
    return kItems + QStringLiteral("/") + pathSegment(id);
}

std::optional<AiCatalogItem> itemOf(const HttpResponse& response) {
    const boost::json::value* object = envelopeObject(response);
    if (object && object->is_object())
        return AiCatalogItem::fromJson(*object);
    return std::nullopt;
}

// The name the part carries: the path's last segment, after a final backslash too.
QString partFileName(const QString& path) {
    QString name = QFileInfo(path).fileName();
    const qsizetype slash = name.lastIndexOf(u'\\');
    return slash >= 0 ? name.mid(slash + 1) : name;
}

}  // namespace

AiCatalogService::AiCatalogService(ApiClient& client) : m_client(client) {}

QCoro::Task<QList<AiCatalogItem>> AiCatalogService::fetchByBusiness(QString businessId) {
    QCoro::Task<HttpResponse> sending =
        m_client.http().send(apiRequest("GET", kItems + QStringLiteral("/business/") + pathSegment(businessId)));
    const HttpResponse response = co_await sending;
    requireEnvelope(response);
    QList<AiCatalogItem> items;
    const boost::json::value* object = envelopeObject(response);
    if (const boost::json::array* list = object ? object->if_array() : nullptr) {
        for (const boost::json::value& element : *list) {
            if (element.is_object())
                items.append(AiCatalogItem::fromJson(element));
        }
    }
    co_return items;
}

QCoro::Task<AiCatalogItem> AiCatalogService::getById(QString id) {
    QCoro::Task<HttpResponse> sending = m_client.http().send(apiRequest("GET", itemPath(id)));
    const HttpResponse response = co_await sending;
    requireEnvelope(response);
    const std::optional<AiCatalogItem> item = itemOf(response);
    if (!item)
        throw PlainException(QStringLiteral("Katalog elementi topilmadi"));
    co_return std::move(*item);
}

QCoro::Task<AiCatalogItem> AiCatalogService::create(AiCatalogItem item) {
    QCoro::Task<HttpResponse> sending =
        m_client.http().send(apiRequest("POST", kItems, {}, boost::json::value(item.toJson())));
    const HttpResponse response = co_await sending;
    requireAcceptedWrite(response);
    co_return itemOf(response).value_or(item);
}

QCoro::Task<AiCatalogItem> AiCatalogService::edit(QString id, AiCatalogItem item) {
    QCoro::Task<HttpResponse> sending =
        m_client.http().send(apiRequest("PUT", itemPath(id), {}, boost::json::value(item.toJson())));
    const HttpResponse response = co_await sending;
    requireAcceptedWrite(response);
    co_return itemOf(response).value_or(item);
}

QCoro::Task<void> AiCatalogService::deleteItem(QString id) {
    QCoro::Task<HttpResponse> sending = m_client.http().send(apiRequest("DELETE", itemPath(id)));
    const HttpResponse response = co_await sending;
    requireAcceptedWrite(response);
}

QCoro::Task<AiCatalogItem> AiCatalogService::uploadImages(QString id, QStringList files) {
    MultipartForm form;
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw PlainException(QStringLiteral("Faylni o‘qib bo‘lmadi: ") + partFileName(path));
        form.append(MultipartField{"files", partFileName(path), QByteArray(), file.readAll()});
    }
    const QString path = itemPath(id) + QStringLiteral("/images");
    QCoro::Task<AiCatalogItem> writing = writeImages(id, apiRequest("POST", path, {}, std::move(form)));
    co_return co_await writing;
}

QCoro::Task<AiCatalogItem> AiCatalogService::removeImage(QString id, QString imageId) {
    const QString path = itemPath(id) + QStringLiteral("/images/") + pathSegment(imageId);
    QCoro::Task<AiCatalogItem> writing = writeImages(id, apiRequest("DELETE", path));
    co_return co_await writing;
}

QCoro::Task<AiCatalogItem> AiCatalogService::writeImages(QString id, HttpRequest request) {
    QCoro::Task<HttpResponse> sending = m_client.http().send(std::move(request));
    const HttpResponse response = co_await sending;
    requireAcceptedWrite(response);
    if (std::optional<AiCatalogItem> item = itemOf(response))
        co_return std::move(*item);
    QCoro::Task<AiCatalogItem> reading = getById(id);
    const AiCatalogItem item = co_await reading;
    co_return item;
}

QString AiCatalogService::mediaUrl(const QString& reference) const {
    return mediaUrl(reference, m_client.http().baseUrl());
}

QString AiCatalogService::mediaUrl(const QString& reference, const QUrl& restBase) {
    const QString trimmed = reference.trimmed();
    if (trimmed.startsWith(QStringLiteral("http://")) || trimmed.startsWith(QStringLiteral("https://")))
        return trimmed;
    if (trimmed.startsWith(u'/')) {
        QString origin = restBase.scheme() + QStringLiteral("://") + restBase.host();
        if (restBase.port() != -1)
            origin += QStringLiteral(":") + QString::number(restBase.port());
        return origin + trimmed;
    }
    QString base = restBase.toString();
    if (base.endsWith(u'/'))
        base.chop(1);
    return base + QStringLiteral("/") + trimmed;
}

}  // namespace kavsar::ai_sales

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

std::optional<AiCatalogItem> itemOf(const ServerAnswer& answer) {
    if (!answer.object().is_object())
        return std::nullopt;
    return answer.record<AiCatalogItem>();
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
    QCoro::Task<ServerAnswer> sending =
        sendEnveloped(m_client, ServerRequest::get(kItems + QStringLiteral("/business/") + pathSegment(businessId)));
    const ServerAnswer answer = co_await sending;
    co_return answer.read([&answer] {
        QList<AiCatalogItem> items;
        if (const boost::json::array* list = answer.object().if_array()) {
            for (const boost::json::value& element : *list) {
                if (element.is_object())
                    items.append(AiCatalogItem::fromJson(element));
            }
        }
        return items;
    });
}

QCoro::Task<AiCatalogItem> AiCatalogService::getById(QString id) {
    QCoro::Task<ServerAnswer> sending = sendEnveloped(m_client, ServerRequest::get(itemPath(id)));
    const ServerAnswer answer = co_await sending;
    const std::optional<AiCatalogItem> item = itemOf(answer);
    if (!item)
        throw PlainException(QStringLiteral("Katalog elementi topilmadi"));
    co_return std::move(*item);
}

QCoro::Task<AiCatalogItem> AiCatalogService::create(AiCatalogItem item) {
    QCoro::Task<ServerAnswer> sending =
        sendEnveloped(m_client, ServerRequest::post(kItems, boost::json::value(item.toJson())));
    const ServerAnswer answer = co_await sending;
    co_return itemOf(answer).value_or(item);
}

QCoro::Task<AiCatalogItem> AiCatalogService::edit(QString id, AiCatalogItem item) {
    QCoro::Task<ServerAnswer> sending =
        sendEnveloped(m_client, ServerRequest::put(itemPath(id), boost::json::value(item.toJson())));
    const ServerAnswer answer = co_await sending;
    co_return itemOf(answer).value_or(item);
}

QCoro::Task<void> AiCatalogService::deleteItem(QString id) {
    QCoro::Task<ServerAnswer> sending = sendEnveloped(m_client, ServerRequest::remove(itemPath(id)));
    co_await sending;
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
    QCoro::Task<AiCatalogItem> writing = writeImages(id, ServerRequest::post(path, std::move(form)));
    co_return co_await writing;
}

QCoro::Task<AiCatalogItem> AiCatalogService::removeImage(QString id, QString imageId) {
    const QString path = itemPath(id) + QStringLiteral("/images/") + pathSegment(imageId);
    QCoro::Task<AiCatalogItem> writing = writeImages(id, ServerRequest::remove(path));
    co_return co_await writing;
}

QCoro::Task<AiCatalogItem> AiCatalogService::writeImages(QString id, ServerRequest request) {
    QCoro::Task<ServerAnswer> sending = sendEnveloped(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
    if (std::optional<AiCatalogItem> item = itemOf(answer))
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

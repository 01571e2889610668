#pragma once

#include "core/page_fwd.h"
#include "features/ai_sales/ai_catalog/models/ai_catalog_item.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace kavsar {
struct ServerRequest;
}  // namespace kavsar

namespace kavsar::ai_sales {

// The REST client of the AI catalogue. Refusals are PlainExceptions with the server's
// message; transport failures and faults of the server pass as the layer words them.
class AiCatalogService {
public:
    explicit AiCatalogService(ApiClient& client);

    QCoro::Task<QList<AiCatalogItem>> fetchByBusiness(QString businessId);
    QCoro::Task<AiCatalogItem> getById(QString id);
    QCoro::Task<AiCatalogItem> create(AiCatalogItem item);
    QCoro::Task<AiCatalogItem> edit(QString id, AiCatalogItem item);
    QCoro::Task<void> deleteItem(QString id);
    // Every file as one part "files", in the order given; a file that cannot be read fails
    // before anything is sent.
    QCoro::Task<AiCatalogItem> uploadImages(QString id, QStringList files);
    QCoro::Task<AiCatalogItem> removeImage(QString id, QString imageId);

    // A picture reference made displayable against the server's address.
    QString mediaUrl(const QString& reference) const;
    static QString mediaUrl(const QString& reference, const QUrl& restBase);

private:
    // Sends a change of the item's pictures; the item as the answer holds it, else read again.
    QCoro::Task<AiCatalogItem> writeImages(QString id, ServerRequest request);

    ApiClient& m_client;
};

}  // namespace kavsar::ai_sales

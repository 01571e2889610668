#pragma once

// The client of the business's AI-built website: the site itself, its images, the AI
// generator and its code, publishing, and the site's forms and collections. The records are
// the server's JSON objects, handed on whole; the pages read the keys they need. It keeps
// nothing but the client it is built over.

#include "core/page_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

#include <optional>

namespace kavsar::website {

using WebsiteRecord = boost::json::object;

// A picked file: where it is on disk, the name it is sent under and its size in bytes.
struct PickedFile {
    QString path;
    QString fileName;
    qint64 size = 0;
};

// Files above this are refused before anything is sent.
inline constexpr qint64 kMaxAssetBytes = 512 * 1024;

class WebsiteService {
public:
    explicit WebsiteService(ApiClient& client) : m_client(client) {}

    // The business's website; none only when the server says it has none (404, or a
    // success without a body). Every other failure throws, so a failed read is never taken
    // for "no website yet".
    QCoro::Task<std::optional<WebsiteRecord>> getMine(QString businessId);
    QCoro::Task<WebsiteRecord> create(QString businessId, QString name);
    QCoro::Task<QList<WebsiteRecord>> assets(QString websiteId);
    QCoro::Task<WebsiteRecord> uploadAsset(QString websiteId, PickedFile file);
    QCoro::Task<WebsiteRecord> aiArtifact(QString websiteId);
    // Waits up to 120 s for the generator's answer.
    QCoro::Task<WebsiteRecord> generate(QString websiteId, qint64 revision, QString prompt, QStringList mediaUrls);
    QCoro::Task<WebsiteRecord> publish(QString websiteId);
    QCoro::Task<QList<WebsiteRecord>> collections(QString websiteId);
    QCoro::Task<QList<WebsiteRecord>> forms(QString websiteId);
    QCoro::Task<void> createCollection(QString websiteId, QString key, QString label, QString schemaJson);

private:
    ApiClient& m_client;
};

// A record's value under `key` as text: a text as it is, a number or a flag written out, the
// empty text when absent or null.
QString recordText(const WebsiteRecord& record, std::string_view key);

}  // namespace kavsar::website

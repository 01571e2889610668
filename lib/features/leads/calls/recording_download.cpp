#include "features/leads/calls/recording_download.h"

#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/http/http_client.h"

#include <QStringList>

namespace kavsar::leads {

namespace {

const QString kRecordingMissing = QStringLiteral("Audio fayli bo‘sh yoki topilmadi");

bool hasDotSegment(const QString& path) {
    const QString bare = path.section(QChar('?'), 0, 0);
    const QStringList segments = bare.split(QChar('/'));
    for (const QString& segment : segments) {
        const QString decoded = QUrl::fromPercentEncoding(segment.toUtf8());
        if (decoded == QLatin1String(".") || decoded == QLatin1String(".."))
            return true;
    }
    return false;
}

}  // namespace

std::optional<QString> recordingPath(const QUrl& baseUrl, const QString& downloadUrl, const QString& id) {
    const QString address = downloadUrl.trimmed();
    if (address.isEmpty()) {
        try {
            return QStringLiteral("attachment/download/") + pathSegment(id);
        } catch (const InvalidPathSegment&) {
            return std::nullopt;
        }
    }
    QString path;
    const QUrl asUrl(address);
    if (!asUrl.scheme().isEmpty() || address.startsWith(QLatin1String("//"))) {
        const QString basePath = baseUrl.path();
        const bool sameServer = asUrl.scheme().compare(baseUrl.scheme(), Qt::CaseInsensitive) == 0 &&
                                asUrl.host().compare(baseUrl.host(), Qt::CaseInsensitive) == 0 &&
                                asUrl.port(baseUrl.scheme() == QLatin1String("https") ? 443 : 80) ==
                                    baseUrl.port(baseUrl.scheme() == QLatin1String("https") ? 443 : 80) &&
                                asUrl.userInfo().isEmpty();
        const QString fullPath = asUrl.path(QUrl::FullyEncoded);
        if (!sameServer || !fullPath.startsWith(basePath))
            return std::nullopt;
        path = fullPath.mid(basePath.size());
        if (asUrl.hasQuery())
            path += QChar('?') + asUrl.query(QUrl::FullyEncoded);
    } else {
        path = address;
        if (path.startsWith(QLatin1String("/api/")))
            path = path.mid(5);
    }
    if (hasDotSegment(path))
        return std::nullopt;
    return path;
}

QCoro::Task<QByteArray> downloadRecording(HttpClient& http, QString downloadUrl, QString id) {
    const std::optional<QString> path = recordingPath(http.baseUrl(), downloadUrl, id);
    if (!path)
        throw PlainException(kRecordingMissing);
    HttpRequest request;
    request.path = *path;
    request.responseType = ResponseType::Bytes;
    request.hideBodies = true;
    QCoro::Task<HttpResponse> sending = http.send(std::move(request));
    const HttpResponse response = co_await sending;
    if (response.status != 200 || response.raw.isEmpty())
        throw PlainException(kRecordingMissing);
    co_return std::move(response.raw);
}

}  // namespace kavsar::leads

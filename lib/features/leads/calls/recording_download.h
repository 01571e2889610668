#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <optional>

namespace kavsar {
class HttpClient;
}

namespace kavsar::leads {

// The path below the server's base address that a recording is fetched from: its download
// address without a leading "/api/", or "attachment/download/" + its id when it has none. A
// full address is taken only when it lies under the base address itself (same scheme, host,
// port and base path), so the bearer token the client adds never goes to another server;
// nothing for any other address, or for one with a "." or ".." segment.
std::optional<QString> recordingPath(const QUrl& baseUrl, const QString& downloadUrl, const QString& id);

// The recording's bytes. Only an answer 200 with a body counts: anything else fails with
// "Audio fayli bo‘sh yoki topilmadi", so an error page is never handed to the player.
QCoro::Task<QByteArray> downloadRecording(HttpClient& http, QString downloadUrl, QString id);

}  // namespace kavsar::leads

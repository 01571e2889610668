#pragma once

// The branch logo on a receipt: downloaded by its attachment id and turned into an ESC/POS
// bit-image block of a given width in printer dots.

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>

namespace kavsar::settings {

// Without a logo the receipt still prints: an empty id, a refusal (any status but 2xx), a
// transport failure, an answer cut short or empty, or a download that takes longer than
// `timeout` gives none (and a log line), never a failure.
// `restBase` is the server's REST address ("https://host/api", a trailing "/" is dropped).
QCoro::Task<std::optional<QByteArray>> fetchImageBytes(QUrl restBase, std::optional<QString> photoId,
                                                       std::chrono::milliseconds timeout = std::chrono::seconds(30));
// The same with the deployment's server address.
QCoro::Task<std::optional<QByteArray>> fetchImageBytes(std::optional<QString> photoId);

// ESC @, then one 24-dot double-density band (ESC * 33) per 24 rows, `width` columns
// (at least 1), each band ending in a line feed. Throws PlainException "Rasmni o'qib
// bo'lmadi" for bytes that are not a picture.
QByteArray convertImageToEscPos(const QByteArray& imageBytes, int width);

}  // namespace kavsar::settings

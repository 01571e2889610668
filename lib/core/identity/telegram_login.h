#pragma once

#include <QString>
#include <QUrl>

#include <optional>
#include <stdexcept>

namespace kavsar {

// What the Telegram login hands back that the registration uses; the rest of the result
// (its signature among it) is ignored and never kept.
struct TelegramLoginResult {
    std::optional<qint64> id;
    QString username;

    bool operator==(const TelegramLoginResult&) const = default;
};

// The result could not be decoded. Its text never holds the result itself.
class TelegramDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The login service's "auth" with "bot_id", "origin" and "embed" = "1", in this order, then
// "return_to" when given (where the service sends the browser with the result).
QUrl telegramLoginUrl(const QUrl& loginBase, const QString& botId, const QString& origin, const QUrl& returnTo = {});

// The text after the first "#tgAuthResult=" of `address` (up to a second one, if any); none
// when the address has no marker.
std::optional<QString> telegramResultText(const QString& address);

// Base64 (URL-safe or standard, missing "=" padding restored) of a UTF-8 JSON object.
TelegramLoginResult decodeTelegramResult(const QString& encoded);

// The page the login service sends the browser to with the result in the address fragment,
// which browsers never send: it hands the whole address on to `navigationPath` of the same
// loopback listener as the query value "address".
QByteArray telegramRelayPage(const QString& navigationPath);

}  // namespace kavsar

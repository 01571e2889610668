#include "core/identity/telegram_login.h"

#include "toolkit/json/json.h"

#include <QStringDecoder>

namespace kavsar {

namespace {

const QString kMarker = QStringLiteral("#tgAuthResult=");

QByteArray decodeBase64(QString text) {
    while (text.size() % 4 != 0) {
        text.append(u'=');
    }
    const QByteArray ascii = text.toLatin1();
    if (QString::fromLatin1(ascii) != text) {
        throw TelegramDecodeError("the result is not Base64");
    }
    // Both alphabets: the URL-safe letters are mapped onto the standard ones.
    QByteArray standard = ascii;
    standard.replace('-', '+').replace('_', '/');
    const auto decoded = QByteArray::fromBase64Encoding(standard, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        throw TelegramDecodeError("the result is not Base64");
    }
    return *decoded;
}

}  // namespace

QUrl telegramLoginUrl(const QUrl& loginBase, const QString& botId, const QString& origin, const QUrl& returnTo) {
    QString base = loginBase.toString();
    if (!base.endsWith(u'/')) {
        base.append(u'/');
    }
    const auto encoded = [](const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); };
    QString query = QStringLiteral("bot_id=") + encoded(botId) + QStringLiteral("&origin=") + encoded(origin) +
                    QStringLiteral("&embed=1");
    if (!returnTo.isEmpty()) {
        query += QStringLiteral("&return_to=") + encoded(returnTo.toString(QUrl::FullyEncoded));
    }
    QUrl url(base + QStringLiteral("auth"));
    url.setQuery(query, QUrl::StrictMode);
    return url;
}

std::optional<QString> telegramResultText(const QString& address) {
    const qsizetype start = address.indexOf(kMarker);
    if (start < 0) {
        return std::nullopt;
    }
    const qsizetype from = start + kMarker.size();
    const qsizetype next = address.indexOf(kMarker, from);
    return next < 0 ? address.mid(from) : address.mid(from, next - from);
}

TelegramLoginResult decodeTelegramResult(const QString& encoded) {
    if (encoded.isEmpty()) {
        throw TelegramDecodeError("the result is empty");
    }
    const QByteArray bytes = decodeBase64(encoded);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        throw TelegramDecodeError("the result is not UTF-8");
    }
    boost::json::value document;
    try {
        document = toolkit::json::parse(text.toUtf8());
    } catch (const toolkit::json::JsonParseError&) {
        throw TelegramDecodeError("the result is not JSON");
    }
    if (!document.is_object()) {
        throw TelegramDecodeError("the result is not a JSON object");
    }
    try {
        const toolkit::json::Reader reader(document);
        TelegramLoginResult result;
        result.username = reader.text("username");
        result.id = reader.optional<qint64>("id");
        return result;
    } catch (const toolkit::json::JsonTypeError& error) {
        throw TelegramDecodeError(std::string("the result has another form: ") + error.what());
    }
}

QByteArray telegramRelayPage(const QString& navigationPath) {
    return QByteArrayLiteral(
               "<!doctype html><html><head><meta charset=\"utf-8\"><title>Kavsar</title></head><body>"
               "<p>Tayyor. Dasturga qayting.</p><script>"
               "location.replace(\"") +
           navigationPath.toUtf8() +
           QByteArrayLiteral("?address=\" + encodeURIComponent(location.href));</script></body></html>");
}

}  // namespace kavsar

#include "core/api_client/http/log_masking.h"

#include "toolkit/json/json.h"

#include <QUrlQuery>

namespace kavsar {

namespace {

bool namesPassword(boost::json::string_view key) {
    return toolkit::json::toQString(key).contains(QLatin1String("password"), Qt::CaseInsensitive);
}

bool isCredentialHeader(const QByteArray& name) {
    return name.compare("Authorization", Qt::CaseInsensitive) == 0 ||
           name.compare("Proxy-Authorization", Qt::CaseInsensitive) == 0;
}

QStringList jsonLines(const boost::json::value& value) {
    return QString::fromStdString(toolkit::json::toText(maskedJson(value))).split(u'\n');
}

QStringList textLines(const QByteArray& raw) {
    // Text may be JSON the server did not mark as such: mask it all the same.
    try {
        return jsonLines(toolkit::json::parse(raw));
    } catch (const toolkit::json::JsonParseError&) {
        return QString::fromUtf8(raw).split(u'\n');
    }
}

}  // namespace

QStringList maskedHeaderLines(const HttpHeaders& headers) {
    QStringList lines;
    for (const auto& [name, value] : headers) {
        lines.append(QStringLiteral("%1: %2").arg(
            QString::fromLatin1(name), isCredentialHeader(name) ? QLatin1String(kMasked) : QString::fromLatin1(value)));
    }
    return lines;
}

QString maskedAddress(const QUrl& url) {
    if (!url.hasQuery())
        return url.toDisplayString(QUrl::FullyEncoded);
    QUrlQuery query(url);
    QList<std::pair<QString, QString>> items = query.queryItems(QUrl::FullyEncoded);
    bool changed = false;
    for (auto& [name, value] : items) {
        if (name.contains(QLatin1String("token"), Qt::CaseInsensitive) ||
            name.contains(QLatin1String("password"), Qt::CaseInsensitive)) {
            value = QString::fromLatin1(kMasked);
            changed = true;
        }
    }
    if (!changed)
        return url.toDisplayString(QUrl::FullyEncoded);
    QUrl shown = url;
    QUrlQuery masked;
    masked.setQueryItems(items);
    shown.setQuery(masked.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return shown.toDisplayString(QUrl::FullyEncoded);
}

boost::json::value maskedJson(const boost::json::value& value) {
    if (const boost::json::object* object = value.if_object()) {
        boost::json::object masked;
        for (const auto& [key, member] : *object) {
            if (namesPassword(key) && !member.is_null())
                masked.insert_or_assign(key, kMasked);
            else
                masked.insert_or_assign(key, maskedJson(member));
        }
        return masked;
    }
    if (const boost::json::array* array = value.if_array()) {
        boost::json::array masked;
        for (const boost::json::value& element : *array)
            masked.push_back(maskedJson(element));
        return masked;
    }
    return value;
}

QStringList maskedBodyLines(const HttpBody& body) {
    if (const auto* json = std::get_if<boost::json::value>(&body))
        return jsonLines(*json);
    if (const auto* bytes = std::get_if<QByteArray>(&body))
        return textLines(*bytes);
    if (const auto* form = std::get_if<MultipartForm>(&body)) {
        QStringList lines;
        for (const MultipartField& field : *form)
            lines.append(QStringLiteral("[form field \"%1\", %2 bytes]")
                             .arg(QString::fromUtf8(field.name))
                             .arg(field.data.size()));
        return lines;
    }
    return {};
}

QStringList maskedBodyLines(const HttpResponse& response) {
    if (response.request.responseType == ResponseType::Bytes)
        return {QStringLiteral("[%1 bytes]").arg(response.raw.size())};
    if (response.data.is_null())
        return {};
    if (const boost::json::string* text = response.data.if_string())
        return textLines(QByteArray(text->data(), static_cast<qsizetype>(text->size())));
    return jsonLines(response.data);
}

}  // namespace kavsar

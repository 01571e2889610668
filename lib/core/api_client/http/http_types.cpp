#include "core/api_client/http/http_types.h"

namespace kavsar {

namespace {

bool sameName(const QByteArray& a, const QByteArray& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QByteArray findHeader(const HttpHeaders& headers, const QByteArray& name) {
    for (const auto& [key, value] : headers) {
        if (sameName(key, name))
            return value;
    }
    return {};
}

}  // namespace

QByteArray HttpRequest::header(const QByteArray& name) const {
    return findHeader(headers, name);
}

bool HttpRequest::hasHeader(const QByteArray& name) const {
    return std::any_of(headers.cbegin(), headers.cend(),
                       [&](const auto& header) { return sameName(header.first, name); });
}

void HttpRequest::setHeader(const QByteArray& name, const QByteArray& value) {
    headers.removeIf([&](const auto& header) { return sameName(header.first, name); });
    headers.append({name, value});
}

std::optional<QString> HttpRequest::queryValue(const QString& name) const {
    for (const auto& [key, value] : query) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

QByteArray HttpResponse::header(const QByteArray& name) const {
    return findHeader(headers, name);
}

QString kindName(HttpFailureKind kind) {
    switch (kind) {
    case HttpFailureKind::ConnectionTimeout:
        return QStringLiteral("connection timeout");
    case HttpFailureKind::SendTimeout:
        return QStringLiteral("send timeout");
    case HttpFailureKind::ReceiveTimeout:
        return QStringLiteral("receive timeout");
    case HttpFailureKind::BadCertificate:
        return QStringLiteral("bad certificate");
    case HttpFailureKind::BadResponse:
        return QStringLiteral("bad response");
    case HttpFailureKind::Cancel:
        return QStringLiteral("cancel");
    case HttpFailureKind::ConnectionError:
        return QStringLiteral("connection error");
    case HttpFailureKind::Unknown:
        return QStringLiteral("unknown");
    }
    return QStringLiteral("unknown");
}

HttpFailure::HttpFailure(HttpFailureKind kind, QString message, HttpRequest request,
                         std::optional<HttpResponse> response)
    : m_kind(kind),
      m_message(std::move(message)),
      m_request(std::move(request)),
      m_response(std::move(response)),
      m_text(QStringLiteral("HttpFailure [%1]: %2").arg(kindName(m_kind), m_message).toStdString()) {}

}  // namespace kavsar

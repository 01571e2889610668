#include "core/api_client/http/http_client.h"

#include "core/api_client/network_info/network_backend.h"

#include <algorithm>

namespace kavsar {

namespace {

// Printable ASCII of a path passes as it is (reserved characters keep their meaning and
// "%" keeps the encoding of data segments); blanks, controls and non-ASCII are encoded.
QByteArray encodePath(const QString& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    QByteArray encoded;
    for (const char c : path.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte > 0x20 && byte < 0x7F) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

QByteArray encodeQuery(const QueryItems& query) {
    QByteArray text;
    for (const auto& [key, value] : query) {
        if (!text.isEmpty())
            text += '&';
        text += QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value);
    }
    return text;
}

}  // namespace

HttpRequest apiRequest(QByteArray method, QString path, QueryItems query, HttpBody body) {
    HttpRequest request;
    request.method = std::move(method);
    request.path = std::move(path);
    request.query = std::move(query);
    request.body = std::move(body);
    return request;
}

QCoro::Task<void> HttpStep::onRequest(HttpRequest&) {
    co_return;
}

QCoro::Task<std::optional<HttpFailure>> HttpStep::onResponse(const HttpResponse&) {
    co_return std::nullopt;
}

QCoro::Task<void> HttpStep::onFailure(const HttpFailure&) {
    co_return;
}

HttpClient::HttpClient(HttpClientSettings settings, QObject* parent)
    : QObject(parent), m_settings(std::move(settings)) {}

HttpClient::~HttpClient() = default;

void HttpClient::addStep(std::shared_ptr<HttpStep> step) {
    m_steps.push_back(std::move(step));
}

QUrl HttpClient::urlFor(const HttpRequest& request) const {
    QByteArray text = m_settings.baseUrl.toEncoded();
    QByteArray path = encodePath(request.path);
    if (text.endsWith('/') && path.startsWith('/'))
        path.remove(0, 1);
    text += path;
    if (!request.query.isEmpty())
        text += (path.contains('?') ? '&' : '?') + encodeQuery(request.query);
    return QUrl::fromEncoded(text, QUrl::StrictMode);
}

QCoro::Task<HttpResponse> HttpClient::get(QString path, QueryItems query) {
    return send(apiRequest("GET", std::move(path), std::move(query)));
}

QCoro::Task<HttpResponse> HttpClient::post(QString path, HttpBody body, QueryItems query) {
    return send(apiRequest("POST", std::move(path), std::move(query), std::move(body)));
}

QCoro::Task<HttpResponse> HttpClient::put(QString path, HttpBody body, QueryItems query) {
    return send(apiRequest("PUT", std::move(path), std::move(query), std::move(body)));
}

QCoro::Task<HttpResponse> HttpClient::patch(QString path, HttpBody body, QueryItems query) {
    return send(apiRequest("PATCH", std::move(path), std::move(query), std::move(body)));
}

QCoro::Task<HttpResponse> HttpClient::deleteResource(QString path, QueryItems query) {
    return send(apiRequest("DELETE", std::move(path), std::move(query)));
}

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request) {
    // The steps outlive this call even if the client goes away meanwhile.
    const std::vector<std::shared_ptr<HttpStep>> steps = m_steps;
    request.url = urlFor(request);
    for (const auto& step : steps)
        co_await step->onRequest(request);

    std::variant<HttpResponse, HttpFailure> outcome = co_await perform(request);
    if (HttpResponse* response = std::get_if<HttpResponse>(&outcome)) {
        for (const auto& step : steps) {
            // Awaited on a line of its own: GCC 12 miscompiles co_await inside a condition.
            const std::optional<HttpFailure> failure = co_await step->onResponse(*response);
            if (failure)
                throw *failure;
        }
        co_return std::move(*response);
    }
    const HttpFailure& failure = std::get<HttpFailure>(outcome);
    for (const auto& step : steps)
        co_await step->onFailure(failure);
    throw failure;
}

QCoro::Task<std::variant<HttpResponse, HttpFailure>> HttpClient::perform(HttpRequest request) {
    if (!m_transport) {
        const NetworkBackend* backend = NetworkBackend::get();
        if (backend && backend->makeTransport)
            m_transport = backend->makeTransport(this);
    }
    if (!m_transport)
        co_return HttpFailure(HttpFailureKind::ConnectionError, QStringLiteral("the network layer cannot be loaded"),
                              request);
    HttpClientSettings settings = m_settings;
    if (request.answerWait) {
        settings.receiveTimeout = *request.answerWait;
        settings.requestDeadline = std::max(settings.requestDeadline, *request.answerWait + settings.connectTimeout);
    }
    QCoro::Task<std::variant<HttpResponse, HttpFailure>> sending =
        m_transport->perform(std::move(request), std::move(settings));
    co_return co_await sending;
}

}  // namespace kavsar

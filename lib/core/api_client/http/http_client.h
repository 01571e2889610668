#pragma once

#include "core/api_client/http/http_types.h"

#include <QCoroTask>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <memory>
#include <variant>
#include <vector>

namespace kavsar {

// One step of the client's chain. A request passes every step's onRequest in order before
// it is sent; an accepted answer passes every onResponse in order, and a step may turn it
// into a failure, which then goes straight to the caller; a failure passes every
// onFailure in order and then reaches the caller.
class HttpStep {
public:
    virtual ~HttpStep() = default;

    virtual QCoro::Task<void> onRequest(HttpRequest& request);
    virtual QCoro::Task<std::optional<HttpFailure>> onResponse(const HttpResponse& response);
    virtual QCoro::Task<void> onFailure(const HttpFailure& failure);
};

struct HttpClientSettings {
    QUrl baseUrl;  // ends in "/"
    std::chrono::milliseconds connectTimeout{std::chrono::seconds(30)};
    // The longest silence between two pieces of an answer.
    std::chrono::milliseconds receiveTimeout{std::chrono::seconds(30)};
    // The longest a whole request may take, however steadily its answer trickles in. It is
    // never shorter than the connect and receive time-outs together, so a client with a
    // longer receive time-out gets a longer deadline with it.
    std::chrono::milliseconds requestDeadline{std::chrono::minutes(3)};
    // The largest answer body taken in; a 100,000-product offline list of a branch is about
    // 45 MB.
    qint64 maxBodyBytes = qint64(128) * 1024 * 1024;
};

// Puts one prepared request on the wire and reads its answer: the network stack under a
// client. The features library installs its maker (NetworkBackend); the first request of a
// client makes the client's transport.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    virtual QCoro::Task<std::variant<HttpResponse, HttpFailure>> perform(HttpRequest request,
                                                                         HttpClientSettings settings) = 0;
};

// HTTP over QNetworkAccessManager (core/network) with the client's settings: paths joined to the base
// address as text, query values percent-encoded in the given order, JSON bodies, separate
// connect and receive time-outs, an overall deadline, a cap on the answer's size, and the
// platform's certificate checks (never switched off). An answer shorter than its
// Content-Length is a failure, never a complete answer. Answers with a status up to 499
// come back as answers (unless the request narrows that); everything else is an HttpFailure.
class HttpClient : public QObject {
    Q_OBJECT

public:
    explicit HttpClient(HttpClientSettings settings, QObject* parent = nullptr);
    ~HttpClient() override;

    void addStep(std::shared_ptr<HttpStep> step);
    const QUrl& baseUrl() const { return m_settings.baseUrl; }
    const HttpClientSettings& settings() const { return m_settings; }

    // The full address of a request: base + path (one "/" between them) + "?" + query.
    QUrl urlFor(const HttpRequest& request) const;

    QCoro::Task<HttpResponse> send(HttpRequest request);
    QCoro::Task<HttpResponse> get(QString path, QueryItems query = {});
    QCoro::Task<HttpResponse> post(QString path, HttpBody body, QueryItems query = {});
    QCoro::Task<HttpResponse> put(QString path, HttpBody body, QueryItems query = {});
    QCoro::Task<HttpResponse> patch(QString path, HttpBody body, QueryItems query = {});
    QCoro::Task<HttpResponse> deleteResource(QString path, QueryItems query = {});

private:
    QCoro::Task<std::variant<HttpResponse, HttpFailure>> perform(HttpRequest request);

    HttpClientSettings m_settings;
    std::unique_ptr<HttpTransport> m_transport;
    std::vector<std::shared_ptr<HttpStep>> m_steps;
};

// The request of the client operations: method, path, query, and a body.
HttpRequest apiRequest(QByteArray method, QString path, QueryItems query = {}, HttpBody body = {});

}  // namespace kavsar

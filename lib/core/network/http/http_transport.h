#pragma once

#include "core/api_client/http/http_client.h"

class QNetworkAccessManager;

namespace kavsar {

// HttpClient's requests over Qt's network access manager (see HttpClient for what it keeps).
class QtHttpTransport : public HttpTransport {
public:
    // The manager is a child of `owner`, so it goes with the client.
    explicit QtHttpTransport(QObject* owner);

    QCoro::Task<std::variant<HttpResponse, HttpFailure>> perform(HttpRequest request,
                                                                 HttpClientSettings settings) override;

private:
    struct Attempt;
    // `http1`: never over HTTP/2.
    QCoro::Task<Attempt> send(HttpRequest request, HttpClientSettings settings, bool http1 = false);

    QNetworkAccessManager* m_manager;
};

}  // namespace kavsar

#include "core/api_client/error_model_send.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/http_client.h"

namespace kavsar {

QCoro::Task<HttpResponse> sendInErrorModel(ApiClient& client, HttpRequest request) {
    HttpResponse response;
    try {
        QCoro::Task<HttpResponse> sent = client.http().send(std::move(request));
        response = co_await sent;
    } catch (...) {
        ApiClient::rethrowInErrorModel();
    }
    co_return response;
}

}  // namespace kavsar

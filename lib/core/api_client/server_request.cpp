#include "core/api_client/server_request.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"

#include <algorithm>

namespace kavsar {

namespace {

const QString& slot() {
    return kBusinessIdSlot;
}

// A form's plain field whose value is the slot.
bool isBusinessField(const MultipartField& field) {
    return field.fileName.isEmpty() && field.data == slot().toUtf8();
}

bool bodyNamesBusiness(const HttpBody& body) {
    if (const MultipartForm* form = std::get_if<MultipartForm>(&body))
        return std::any_of(form->cbegin(), form->cend(), isBusinessField);
    const boost::json::value* json = std::get_if<boost::json::value>(&body);
    const boost::json::object* object = json ? json->if_object() : nullptr;
    if (!object)
        return false;
    const std::string wanted = slot().toStdString();
    for (const auto& field : *object) {
        if (field.value().is_string() && field.value().get_string() == wanted)
            return true;
    }
    return false;
}

bool namesBusiness(const ServerRequest& request) {
    if (request.path.contains(slot()))
        return true;
    for (const auto& [key, value] : request.query) {
        if (value == slot())
            return true;
    }
    return bodyNamesBusiness(request.body);
}

void fillBusiness(HttpRequest& request, const QString& businessId) {
    request.path.replace(slot(), pathSegment(businessId));
    for (auto& [key, value] : request.query) {
        if (value == slot())
            value = businessId;
    }
    if (MultipartForm* form = std::get_if<MultipartForm>(&request.body)) {
        for (MultipartField& field : *form) {
            if (isBusinessField(field))
                field.data = businessId.toUtf8();
        }
        return;
    }
    boost::json::value* json = std::get_if<boost::json::value>(&request.body);
    boost::json::object* object = json ? json->if_object() : nullptr;
    if (!object)
        return;
    const std::string wanted = slot().toStdString();
    for (auto& field : *object) {
        if (field.value().is_string() && field.value().get_string() == wanted)
            field.value() = businessId.toStdString();
    }
}

QCoro::Task<HttpRequest> prepared(ApiClient& client, ServerRequest call) {
    const bool business = namesBusiness(call);
    HttpRequest request =
        apiRequest(std::move(call.method), std::move(call.path), std::move(call.query), std::move(call.body));
    // The call travels as it asked; only that part of it is moved from.
    static_cast<HttpDelivery&>(request) = std::move(static_cast<HttpDelivery&>(call));
    for (const auto& [name, value] : call.headers)
        request.setHeader(name, value);
    if (business) {
        QCoro::Task<QString> reading = client.businessId();
        const QString businessId = co_await reading;
        fillBusiness(request, businessId);
    }
    if (call.needsToken) {
        QCoro::Task<std::optional<AccessToken>> reading = client.currentToken();
        const std::optional<AccessToken> token = co_await reading;
        if (!token || token->accessToken.isEmpty())
            throw NoStoredToken();
        request.setHeader("Authorization", "Bearer " + token->accessToken.toUtf8());
    }
    co_return request;
}

}  // namespace

ServerRequest ServerRequest::of(QByteArray method, QString path, QueryItems query, HttpBody body, Accepts accepts) {
    ServerRequest request;
    request.method = std::move(method);
    request.path = std::move(path);
    request.query = std::move(query);
    request.body = std::move(body);
    request.accepts = std::move(accepts);
    return request;
}

ServerRequest ServerRequest::get(QString path, QueryItems query, Accepts accepts) {
    return of("GET", std::move(path), std::move(query), {}, std::move(accepts));
}

ServerRequest ServerRequest::post(QString path, HttpBody body, Accepts accepts) {
    return of("POST", std::move(path), {}, std::move(body), std::move(accepts));
}

ServerRequest ServerRequest::put(QString path, HttpBody body, Accepts accepts) {
    return of("PUT", std::move(path), {}, std::move(body), std::move(accepts));
}

ServerRequest ServerRequest::patch(QString path, HttpBody body, Accepts accepts) {
    return of("PATCH", std::move(path), {}, std::move(body), std::move(accepts));
}

ServerRequest ServerRequest::remove(QString path, QueryItems query, Accepts accepts) {
    return of("DELETE", std::move(path), std::move(query), {}, std::move(accepts));
}

QCoro::Task<ServerAnswer> sendRequest(ApiClient& client, ServerRequest request) {
    Accepts accepts = request.accepts;
    RefusalStep refused = request.refused;
    QCoro::Task<HttpRequest> preparing = prepared(client, std::move(request));
    HttpRequest sent = co_await preparing;
    if (refused) {
        QCoro::Task<ServerAnswer> calling = callServer(client, std::move(sent), std::move(accepts), std::move(refused));
        co_return co_await calling;
    }
    QCoro::Task<ServerAnswer> calling = callServer(client, std::move(sent), std::move(accepts));
    co_return co_await calling;
}

QCoro::Task<std::optional<ServerAnswer>> sendForAnswer(ApiClient& client, ServerRequest request) {
    Accepts accepts = request.accepts;
    QCoro::Task<HttpRequest> preparing = prepared(client, std::move(request));
    HttpRequest sent = co_await preparing;
    QCoro::Task<HttpResponse> sending = sendOverClient(client, std::move(sent), accepts);
    HttpResponse response = co_await sending;
    co_return acceptedAnswer(std::move(response), accepts);
}

}  // namespace kavsar

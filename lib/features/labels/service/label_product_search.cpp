#include "features/labels/service/label_product_search.h"

#include "core/api_client/envelope.h"
#include "core/api_client/api_client.h"

namespace kavsar::labels {

namespace {

LabelSearchAnswer readLabelSearchAnswer(const HttpResponse& response) {
    const boost::json::object* body = response.data.if_object();
    const boost::json::value* success = successIn(body);
    if (!success || !success->is_bool())
        throw toolkit::json::JsonTypeError("success", "boolean", success ? toolkit::json::kindName(*success) : "missing");
    LabelSearchAnswer answer;
    answer.found = response.status == 200 && success->get_bool();
    if (!answer.found)
        return answer;
    const boost::json::value* object = body->if_contains("object");
    const boost::json::array* list = object ? object->if_array() : nullptr;
    if (!list)
        throw toolkit::json::JsonTypeError("object", "array", object ? toolkit::json::kindName(*object) : "missing");
    for (const boost::json::value& product : *list) {
        if (!product.is_object())
            throw toolkit::json::JsonTypeError("object[]", "object", toolkit::json::kindName(product));
        answer.products.append(product.get_object());
    }
    return answer;
}

}  // namespace

QCoro::Task<std::optional<LabelSearchAnswer>> searchLabelProducts(ApiClient& client, QString branchId, QString text) {
    QCoro::Task<std::optional<AccessToken>> reading = client.currentToken();
    const std::optional<AccessToken> token = co_await std::move(reading);
    if (!token || token->accessToken.isEmpty())
        co_return std::nullopt;
    HttpRequest request;
    request.method = "GET";
    request.path = QStringLiteral("/product/search/") + pathSegment(branchId);
    request.query.append({QStringLiteral("name"), text});
    request.setHeader("Authorization", "Bearer " + token->accessToken.toUtf8());
    QCoro::Task<HttpResponse> sending = client.http().send(std::move(request));
    const HttpResponse response = co_await std::move(sending);
    co_return readLabelSearchAnswer(response);
}

}  // namespace kavsar::labels

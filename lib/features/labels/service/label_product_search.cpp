#include "features/labels/service/label_product_search.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/api_client/server_call.h"

namespace kavsar::labels {

namespace {

// Any status below 500 is read; "success" must be a true/false value, and only a true one on
// status 200 carries the products.
LabelSearchAnswer readLabelSearchAnswer(const ServerAnswer& reply) {
    return reply.read([&reply] {
        const boost::json::value* success = successIn(reply.body().if_object());
        if (!success || !success->is_bool())
            throw toolkit::json::JsonTypeError("success", "boolean",
                                               success ? toolkit::json::kindName(*success) : "missing");
        LabelSearchAnswer answer;
        answer.found = reply.status() == 200 && success->get_bool();
        if (!answer.found)
            return answer;
        for (const boost::json::value& product : reply.objectArray()) {
            if (!product.is_object())
                throw toolkit::json::JsonTypeError("products[]", "object", toolkit::json::kindName(product));
            answer.products.append(product.get_object());
        }
        return answer;
    });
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
    QCoro::Task<ServerAnswer> sending =
        callServer(client, std::move(request), Accepts::anyAnswerBelow500(Accepts::envelope()));
    const ServerAnswer reply = co_await std::move(sending);
    co_return readLabelSearchAnswer(reply);
}

}  // namespace kavsar::labels

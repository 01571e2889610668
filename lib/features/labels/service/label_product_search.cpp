#include "features/labels/service/label_product_search.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/api_client/server_request.h"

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
    ServerRequest request =
        ServerRequest::get(QStringLiteral("/product/search/") + pathSegment(branchId), {{QStringLiteral("name"), text}},
                           Accepts::anyAnswerBelow500(Accepts::envelope()));
    request.needsToken = true;
    try {
        QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
        const ServerAnswer reply = co_await sending;
        co_return readLabelSearchAnswer(reply);
    } catch (const NoStoredToken&) {
    }
    // Signed out: no search is made.
    co_return std::nullopt;
}

}  // namespace kavsar::labels

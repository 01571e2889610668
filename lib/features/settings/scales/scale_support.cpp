#include "features/settings/scales/scale_support.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"

#include <cmath>
#include <limits>

namespace kavsar::settings {

std::optional<int> scaleItemCodeFromBarcode(const QString& barcode, const QString& prefix) {
    QString digits;
    for (const QChar ch : barcode) {
        if (ch >= u'0' && ch <= u'9')
            digits.append(ch);
    }
    if (!prefix.isEmpty() && digits.startsWith(prefix))
        digits.remove(0, prefix.size());
    // Leading zeros carry no value; more than six digits after them is beyond the range
    // (and would not fit a number).
    qsizetype first = 0;
    while (first < digits.size() && digits.at(first) == u'0')
        ++first;
    const QString significant = digits.mid(first);
    if (significant.isEmpty() || significant.size() > 6)
        return std::nullopt;
    return significant.toInt();
}

int scalePriceOf(double price) {
    if (!std::isfinite(price))
        return -1;
    const double rounded = std::round(price);
    if (rounded > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (rounded < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

QCoro::Task<QList<ProductForTradeModel>> searchBranchProducts(ApiClient& client, QString branchId, QString text) {
    // A refusal's body, whatever list it carries, is no result.
    QCoro::Task<std::optional<ServerAnswer>> sending =
        sendForAnswer(client, ServerRequest::get(QStringLiteral("product/search/") + pathSegment(branchId),
                                                 {{QStringLiteral("name"), text}}, Accepts::envelope()));
    const std::optional<ServerAnswer> answer = co_await sending;
    QList<ProductForTradeModel> products;
    if (!answer || !answer->object().is_array())
        co_return products;
    for (const boost::json::object& element : answer->objectElements())
        products.append(answer->read([&element] { return ProductForTradeModel::fromJson(element); }));
    co_return products;
}

}  // namespace kavsar::settings

#include "features/suppliers/service/purchase_return.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_call.h"
#include "kit/style/number_reader.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/money.h"

namespace kavsar::suppliers {

namespace {

using toolkit::json::put;
using toolkit::json::Reader;

boost::json::value copyOrNull(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    return value ? *value : boost::json::value(nullptr);
}

// Status 200 with "success" true; any other answer below 500 is a refusal, which the dialog
// takes as "nothing" (the lines) or words with the server's message (the return).
Accepts returnAccepts() {
    Accepts accepts = Accepts::successTrue();
    accepts.otherAnswersRefuse = true;
    return accepts;
}

}  // namespace

ReturnLine ReturnLine::fromJson(const boost::json::value& value) {
    const Reader r(value, "purchase line");
    ReturnLine line;
    line.name = r.text("name", QStringLiteral("Noma'lum"));
    line.buyPrice = r.decimal("buyPrice");
    line.originalQty = r.decimal("quantity");
    line.productId = copyOrNull(r.object(), "productId");
    line.productTypePriceId = copyOrNull(r.object(), "productTypePriceId");
    return line;
}

PurchaseReturnForm::PurchaseReturnForm(QList<ReturnLine> lines)
    : m_lines(std::move(lines)), m_faults(m_lines.size(), ReturnQuantityFault::none) {}

ReturnQuantityFault PurchaseReturnForm::setTyped(qsizetype index, const QString& text, QChar decimalSeparator) {
    if (index < 0 || index >= m_lines.size())
        return ReturnQuantityFault::none;
    ReturnQuantityFault fault = ReturnQuantityFault::none;
    double quantity = 0.0;
    if (!text.trimmed().isEmpty()) {
        const std::optional<double> typed = parseNumber(text, decimalSeparator, QChar());
        if (!typed)
            fault = ReturnQuantityFault::notANumber;
        else if (*typed < 0.0)
            fault = ReturnQuantityFault::negative;
        else if (*typed > m_lines[index].originalQty)
            fault = ReturnQuantityFault::aboveBought;
        else
            quantity = *typed;
    }
    m_faults[index] = fault;
    // A faulty quantity leaves the last accepted one in force, as the total shows.
    if (fault == ReturnQuantityFault::none)
        m_lines[index].currentQty = quantity;
    return fault;
}

ReturnQuantityFault PurchaseReturnForm::blockingFault() const {
    for (const ReturnQuantityFault fault : m_faults) {
        if (fault != ReturnQuantityFault::none)
            return fault;
    }
    return ReturnQuantityFault::none;
}

double PurchaseReturnForm::total() const {
    double total = 0.0;
    for (const ReturnLine& line : m_lines)
        total += toolkit::numbers::roundMoney(line.currentQty * line.buyPrice);
    return toolkit::numbers::roundMoney(total);
}

std::optional<boost::json::object> PurchaseReturnForm::body() const {
    boost::json::array products;
    for (const ReturnLine& line : m_lines) {
        if (line.currentQty <= 0.0)
            continue;
        boost::json::object item;
        put(item, "purchasedQuantity", line.currentQty);
        item["productId"] = line.productId;
        item["productTypePriceId"] = line.productTypePriceId;
        products.push_back(std::move(item));
    }
    if (products.empty())
        return std::nullopt;
    boost::json::object o;
    put(o, "totalSum", total());
    o["purchaseProductsDto"] = std::move(products);
    return o;
}

QString returnFaultText(ReturnQuantityFault fault) {
    switch (fault) {
    case ReturnQuantityFault::none:
        return {};
    case ReturnQuantityFault::notANumber:
        return QStringLiteral("Qaytarish miqdori son emas");
    case ReturnQuantityFault::negative:
        return QStringLiteral("Qaytarish miqdori manfiy bo'lishi mumkin emas");
    case ReturnQuantityFault::aboveBought:
        return QStringLiteral("Xarid miqdoridan ko'p qaytarib bo'lmaydi");
    }
    return {};
}

QCoro::Task<std::optional<QList<ReturnLine>>> loadReturnLines(ApiClient& client, QString purchaseId) {
    HttpRequest request = apiRequest("GET", QStringLiteral("purchase/view/") + pathSegment(purchaseId));
    QCoro::Task<ServerAnswer> calling = callServer(client, std::move(request), returnAccepts());
    std::optional<ServerAnswer> answer;
    try {
        answer = co_await calling;
    } catch (const ServerRefusal&) {
        co_return std::nullopt;
    }
    co_return answer->read([&answer] {
        const Reader purchase(answer->requiredObject(), "purchase");
        return purchase.list<ReturnLine>("purchaseProductGetDtoList");
    });
}

QCoro::Task<ReturnOutcome> submitPurchaseReturn(ApiClient& client, QString purchaseId, boost::json::object body) {
    HttpRequest request = apiRequest("PUT", QStringLiteral("purchase/return/") + pathSegment(purchaseId), {},
                                     boost::json::value(std::move(body)));
    QCoro::Task<ServerAnswer> calling = callServer(client, std::move(request), returnAccepts());
    try {
        co_await calling;
    } catch (const ServerRefusal& refusal) {
        co_return ReturnOutcome{false, refusal.serverMessage().value_or(QStringLiteral("Xatolik yuz berdi"))};
    }
    co_return ReturnOutcome{true, {}};
}

}  // namespace kavsar::suppliers

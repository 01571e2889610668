#include "features/suppliers/service/purchase_return.h"

#include "core/api_client/api_client.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_call.h"
#include "core/repositories/lost_answer.h"
#include "core/repositories/quantity_in_thousandths.h"
#include "core/repositories/write_not_taken.h"
#include "core/repositories/write_once_against_records.h"
#include "kit/style/number_reader.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/money.h"

#include <QStringList>

#include <stdexcept>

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
    // A return carries nothing that tells a resend from a new one.
    sendAtMostOnce(request);
    QCoro::Task<ServerAnswer> calling = callServer(client, std::move(request), returnAccepts());
    try {
        co_await calling;
    } catch (const ServerRefusal& refusal) {
        co_return ReturnOutcome{false, refusal.serverMessage().value_or(QStringLiteral("Xatolik yuz berdi"))};
    }
    co_return ReturnOutcome{true, {}};
}

namespace {

QString lineKey(const boost::json::value& productId, const boost::json::value& variantId) {
    return QString::fromStdString(toolkit::json::toText(productId) + '\x1f' + toolkit::json::toText(variantId));
}

std::optional<double> boughtOf(const QList<ReturnLine>& lines, const QString& key) {
    for (const ReturnLine& line : lines) {
        if (lineKey(line.productId, line.productTypePriceId) == key)
            return line.originalQty;
    }
    return std::nullopt;
}

// The bought quantities of the lines `body` returns, as `lines` show them, with what it
// returns added back (`plus`) or not; a line `lines` lack throws.
QString boughtText(const QList<ReturnLine>& lines, const boost::json::object& body, bool plus) {
    QStringList shown;
    const boost::json::value* products = body.if_contains("purchaseProductsDto");
    for (const boost::json::value& item :
         products && products->is_array() ? products->get_array() : boost::json::array()) {
        const Reader line(item, "purchaseProductsDto");
        const QString key =
            lineKey(copyOrNull(line.object(), "productId"), copyOrNull(line.object(), "productTypePriceId"));
        const std::optional<double> bought = boughtOf(lines, key);
        if (!bought)
            throw std::runtime_error("a returned line is not among the purchase's lines");
        shown << key + u':' +
                     QString::number(thousandths(*bought) +
                                     (plus ? thousandths(line.decimal("purchasedQuantity")) : 0));
    }
    return shown.join(QChar(0x1e));
}

// The purchase's lines for a look-up: a refusal cannot say either.
QCoro::Task<QList<ReturnLine>> linesNow(ApiClient& client, QString purchaseId) {
    QCoro::Task<std::optional<QList<ReturnLine>>> reading = loadReturnLines(client, purchaseId);
    const std::optional<QList<ReturnLine>> lines = co_await reading;
    if (!lines)
        throw std::runtime_error("the purchase's lines could not be read");
    QList<ReturnLine> read = *lines;
    co_return read;
}

QCoro::Task<QString> boughtBefore(ApiClient& client, QString purchaseId, boost::json::object body,
                                  QList<ReturnLine> loaded, bool readAgain) {
    QList<ReturnLine> lines = loaded;
    if (readAgain)
        lines = co_await linesNow(client, purchaseId);
    co_return boughtText(lines, body, false);
}

QCoro::Task<RecordsNow> boughtRecords(ApiClient& client, QString purchaseId, boost::json::object body) {
    const QList<ReturnLine> now = co_await linesNow(client, purchaseId);
    co_return RecordsNow{boughtText(now, body, false), boughtText(now, body, true)};
}

QCoro::Task<QString> sendReturn(ApiClient& client, QString purchaseId, boost::json::object body) {
    QCoro::Task<ReturnOutcome> submitting = submitPurchaseReturn(client, purchaseId, std::move(body));
    const ReturnOutcome outcome = co_await submitting;
    if (!outcome.accepted)
        throw WriteNotTaken("the return was not taken", outcome.message);
    co_return QString();
}

}  // namespace

QCoro::Task<ReturnAttempt> returnOnce(WriteOnceAgainstRecords& returns, ApiClient& client, QString purchaseId,
                                      boost::json::object body, QList<ReturnLine> loaded) {
    // What was bought is as the dialog loaded it, unless a return of this dialog whose answer
    // was lost, asked for first, may have changed it.
    const bool readAgain = returns.holdsLost();
    QCoro::Task<WriteResult> sending = returns.send(
        purchaseId + QChar(0x1e) + QString::fromStdString(toolkit::json::toText(body)),
        [&client, purchaseId, body, loaded, readAgain] {
            return boughtBefore(client, purchaseId, body, loaded, readAgain);
        },
        [&client, purchaseId, body] { return sendReturn(client, purchaseId, body); },
        [&client, purchaseId, body] { return boughtRecords(client, purchaseId, body); });
    const WriteResult result = co_await sending;
    ReturnAttempt attempt;
    switch (result.outcome) {
    case WriteOutcome::Done:
        attempt.outcome.accepted = true;
        co_return attempt;
    case WriteOutcome::Unknown:
        attempt.unknown = true;
        co_return attempt;
    case WriteOutcome::Failed:
        break;
    }
    try {
        std::rethrow_exception(result.failure);
    } catch (const WriteNotTaken& refused) {
        attempt.outcome.message = refused.message().value_or(QString());
    } catch (...) {
        attempt.failure = std::current_exception();
    }
    co_return attempt;
}

}  // namespace kavsar::suppliers

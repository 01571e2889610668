#include "features/sales/history/service/product_return_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/api_client/server_call.h"
#include "core/api_client/server_request.h"
#include "core/records/branch/branch_model.h"
#include "core/records/trade/trade_upload_model.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/lost_answer.h"
#include "core/repositories/quantity_in_thousandths.h"
#include "core/translation/tr.h"
#include "features/sales/receipts/trade_receipt.h"
#include "kit/style/number_or_zero.h"
#include "kit/style/number_reader.h"
#include "toolkit/numbers/money.h"

#include <QLoggingCategory>
#include <QStringList>

#include <boost/json.hpp>

#include <cmath>
#include <map>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcProductReturn, "kavsar.trade.product_return")

namespace kavsar::sales {

namespace json = boost::json;

namespace {

QString returnLineText(const json::object& line, std::string_view key) {
    const json::value* value = line.if_contains(key);
    if (!value || value->is_null())
        return {};
    return toolkit::json::anyAsText(*value, key);
}

json::object returnRefused(const QString& message) {
    return json::object{{"success", false}, {"message", toolkit::json::toJsonString(message)}};
}

// The "message" of an error answer's body, when it has one.
// One return of a sold line as it was sent.
struct SentReturn {
    QString tradeProductId;
    QString branchId;
    double quantity = 0;
    bool toCashbox = false;
    QString reason;
    std::optional<QString> batchId;
    qint64 sentAtMs = 0;

    // Two presses return the same thing whatever batch each went out in (every confirmation of
    // the bulk return is a new batch).
    QString identity() const {
        return QStringList{tradeProductId, QString::number(thousandths(quantity)),
                           toCashbox ? QStringLiteral("cash desk") : QString(), reason}
            .join(QChar(0x1f));
    }
    // What the records show of it: a look-up of a return sent in an earlier batch, by another
    // page or before a restart, knows only this press's batch.
    QString key() const { return tradeProductId + u'\n' + QString::number(thousandths(quantity)) + u'\n' + reason; }
};

// Where the server put a return: handed back at once, or waiting for approval.
const QString kReturnedNow = QStringLiteral("returned");
const QString kSentForApproval = QStringLiteral("pending");

bool returnedNow(const json::object& answer) {
    const json::value* message = messageIn(&answer);
    return message && message->is_string() &&
           toolkit::json::toQString(message->get_string())
               .toLower()
               .contains(QStringLiteral("muvaffaqiyatli qaytarildi"));
}

// Sends the return; the answer's body, or the failure raised.
QCoro::Task<json::object> sendReturn(ApiClient& client, SentReturn sent) {
    json::object body{{"tradeProductId", toolkit::json::toJsonString(sent.tradeProductId)},
                      {"branchId", toolkit::json::toJsonString(sent.branchId)},
                      {"quantity", sent.quantity},
                      {"isReturnMoneyToCashbox", sent.toCashbox},
                      {"reason", toolkit::json::toJsonString(sent.reason)}};
    if (sent.batchId)
        body["returnBatchId"] = toolkit::json::toJsonString(*sent.batchId);
    // Every answer below 500 is the server's word on the return, a refusal's included.
    QCoro::Task<ServerAnswer> sending =
        sendRequest(client, ServerRequest::post(QStringLiteral("product-return/return"), json::value(std::move(body)),
                                                Accepts::anyAnswerBelow500(Accepts::json())));
    const ServerAnswer answer = co_await sending;
    // Another JSON value is an answer that refuses the return, not one whose outcome is unknown.
    if (!answer.body().is_object())
        throw std::runtime_error("answer is not an object");
    co_return answer.body().get_object();
}

// Whether a returned line or a return request's payload is the return `sought`.
bool isTheReturn(const json::object& entry, const SentReturn& sought) {
    const toolkit::json::Reader row(entry);
    if (row.anyAsText("tradeProductId") != sought.tradeProductId || row.anyAsText("reason") != sought.reason)
        return false;
    return thousandths(soldLineNumber(entry, "quantity")) == thousandths(sought.quantity);
}

// A returned line made before `sinceMs` is an earlier one; a time that does not read may be
// this one.
bool madeSince(const json::object& entry, qint64 sinceMs) {
    const json::value* createdAt = entry.if_contains("createdAt");
    if (!createdAt || createdAt->is_null())
        return true;
    if (createdAt->is_int64())
        return createdAt->get_int64() >= sinceMs;
    const QDateTime at = QDateTime::fromString(toolkit::json::anyAsText(*createdAt), Qt::ISODateWithMs);
    return !at.isValid() || at.toMSecsSinceEpoch() >= sinceMs;
}

const json::array* arrayIn(const json::object& object, std::string_view key) {
    const json::value* value = object.if_contains(key);
    if (!value || value->is_null())
        return nullptr;
    if (!value->is_array())
        throw toolkit::json::JsonTypeError(std::string(key), "array", toolkit::json::kindName(*value));
    return &value->get_array();
}

// How many lines like `sought` the returns history's first page holds since it was sent (the
// request of the returns history). Failures of the read are raised.
QCoro::Task<qsizetype> countReturned(ApiClient& client, SentReturn sought) {
    auto readingBusiness = client.userStorage().fetchBusinessID();
    const QString businessId = co_await std::move(readingBusiness);
    auto readingBranches = client.userStorage().fetchBranches();
    const QList<BranchModel> branches = co_await std::move(readingBranches);
    QueryItems query{{QStringLiteral("businessId"), businessId}};
    if (!branches.isEmpty())
        query.append({QStringLiteral("branchId"), branches.first().id});
    query.append({QStringLiteral("page"), QStringLiteral("0")});
    query.append({QStringLiteral("size"), QStringLiteral("10")});
    HttpRequest request = apiRequest("GET", QStringLiteral("product-return/history"), std::move(query));
    request.setHeader("Content-Type", "application/json");
    auto calling = callServer(client, std::move(request), Accepts::successTrue());
    const ServerAnswer answer = co_await std::move(calling);
    const qint64 since = WritesInDoubt::since(sought.sentAtMs);
    co_return answer.read([&answer, &sought, since] {
        qsizetype held = 0;
        const json::object* object = answer.object().if_object();
        const json::array* days = object ? arrayIn(*object, "list") : nullptr;
        for (const json::value& day : days ? *days : json::array()) {
            if (!day.is_object())
                continue;
            // A day lists its lines by batch and again by employee: one of them is counted.
            const json::array* groups = arrayIn(day.get_object(), "groups");
            const json::array* holders = groups && !groups->empty() ? groups : arrayIn(day.get_object(), "users");
            for (const json::value& holder : holders ? *holders : json::array()) {
                const json::array* items = holder.is_object() ? arrayIn(holder.get_object(), "items") : nullptr;
                for (const json::value& item : items ? *items : json::array()) {
                    if (item.is_object() && isTheReturn(item.get_object(), sought) &&
                        madeSince(item.get_object(), since))
                        ++held;
                }
            }
        }
        return held;
    });
}

// How many pending return requests (the first page of the return approvals' list) ask for
// `sought`. Failures of the read are raised.
QCoro::Task<qsizetype> countPending(ApiClient& client, SentReturn sought) {
    auto readingBusiness = client.userStorage().fetchBusinessID();
    const QString businessId = co_await std::move(readingBusiness);
    HttpRequest request = apiRequest("GET", QStringLiteral("return-approvals"),
                                     {{QStringLiteral("businessId"), businessId},
                                      {QStringLiteral("page"), QStringLiteral("0")},
                                      {QStringLiteral("size"), QStringLiteral("10")},
                                      {QStringLiteral("status"), QStringLiteral("PENDING")}});
    auto calling = callServer(client, std::move(request), Accepts::envelope());
    const ServerAnswer answer = co_await std::move(calling);
    co_return answer.read([&answer, &sought] {
        qsizetype held = 0;
        const json::object* object = answer.object().if_object();
        const json::array* requests = object ? arrayIn(*object, "list") : nullptr;
        for (const json::value& entry : requests ? *requests : json::array()) {
            const json::object* asked = entry.if_object();
            const json::value* payload = asked ? asked->if_contains("payload") : nullptr;
            if (!payload)
                continue;
            json::value parsed;
            if (payload->is_string()) {
                try {
                    parsed = toolkit::json::parse(std::string_view(payload->get_string()));
                } catch (const toolkit::json::JsonParseError&) {
                    continue;
                }
                payload = &parsed;
            }
            if (payload->is_object() && isTheReturn(payload->get_object(), sought))
                ++held;
        }
        return held;
    });
}

}  // namespace

// The returns of each sold line: one whose answer was lost is looked for before another return
// of that line goes out. The returns the server took are known to the program's writes in
// doubt, so a look-up from any page takes none of them.
struct LostReturns {
    std::map<QString, WriteOnce> byLine;
};

namespace {

struct ReturnResult {
    WriteOutcome outcome = WriteOutcome::Failed;
    json::object answer;
    std::exception_ptr failure;
};

QCoro::Task<std::optional<QString>> findReturn(ApiClient& client, SentReturn sought) {
    const qsizetype returned = co_await countReturned(client, sought);
    WritesInDoubt& known = client.writesInDoubt();
    if (known.claim(QString::fromLatin1(ProductReturnService::kReturnWrites), sought.key(), sought.sentAtMs, returned))
        co_return kReturnedNow;
    const qsizetype pending = co_await countPending(client, sought);
    if (known.claim(QString::fromLatin1(ProductReturnService::kReturnRequestWrites), sought.key(), sought.sentAtMs,
                    pending))
        co_return kSentForApproval;
    co_return std::nullopt;
}

QCoro::Task<QString> sendAndKnow(ApiClient& client, SentReturn sent, std::shared_ptr<json::object> answer) {
    *answer = co_await sendReturn(client, sent);
    if (successIsTrueIn(*answer))
        client.writesInDoubt().addKnown(
            QString::fromLatin1(returnedNow(*answer) ? ProductReturnService::kReturnWrites
                                                     : ProductReturnService::kReturnRequestWrites),
            sent.key(), sent.sentAtMs);
    co_return QString();
}

QCoro::Task<ReturnResult> returnOnce(ApiClient& client, std::shared_ptr<LostReturns> lost, SentReturn sent) {
    WriteOnce& returns = lost->byLine
                             .try_emplace(sent.tradeProductId, client.writesInDoubt(),
                                          QString::fromLatin1(ProductReturnService::kReturnWrites))
                             .first->second;
    auto answer = std::make_shared<json::object>();
    // A return of this line whose answer was lost, from this page or another, now or before a
    // restart, is looked for first; found, and this one another, this one still goes out.
    auto sending = returns.sendWhole(
        sent.identity(), [&client, sent, answer] { return sendAndKnow(client, sent, answer); },
        [&client, sent](qint64 sentAtMs) -> FindWrite {
            SentReturn sought = sent;
            sought.sentAtMs = sentAtMs;
            return [&client, sought] { return findReturn(client, sought); };
        });
    const WriteResult result = co_await std::move(sending);
    ReturnResult outcome{result.outcome, *answer, result.failure};
    // Found in the records: the server's words for where the return went.
    if (result.outcome == WriteOutcome::Done && !result.id.isEmpty()) {
        outcome.answer = json::object{
            {"success", true},
            {"message", result.id == kReturnedNow ? "Muvaffaqiyatli qaytarildi" : "Qaytarish tasdiqlashga yuborildi"}};
    }
    co_return outcome;
}

}  // namespace

QCoro::Task<SoldProductsPage> ProductReturnService::getSoldProducts(std::optional<QString> branchId, int page, int size,
                                                                    std::optional<QString> search) {
    QueryItems query{{QStringLiteral("businessId"), kBusinessIdSlot},
                     {QStringLiteral("page"), QString::number(page)},
                     {QStringLiteral("size"), QString::number(size)}};
    if (branchId)
        query.append({QStringLiteral("branchId"), *branchId});
    if (search && !search->isEmpty())
        query.append({QStringLiteral("search"), *search});
    QStringList params;
    for (const auto& [key, value] : query)
        params << key + u'=' + value;
    qCInfo(lcProductReturn).noquote() << QStringLiteral(
                                             "🚀 [GET SOLD PRODUCTS] URL: /product-return/sold-list, PARAMS: {") +
                                             params.join(QStringLiteral(", ")) + u'}';
    QCoro::Task<ServerAnswer> sending = sendRequest(
        m_client,
        ServerRequest::get(QStringLiteral("product-return/sold-list"), std::move(query), Accepts::successTrue()));
    const ServerAnswer answer = co_await sending;
    qCInfo(lcProductReturn).noquote() << QStringLiteral("📥 [GET SOLD PRODUCTS] RESPONSE: ") +
                                             QString::fromUtf8(answer.response().raw.left(2000));
    co_return answer.read([&answer] {
        SoldProductsPage result;
        const json::value& object = answer.object();
        if (object.is_null())
            return result;
        const toolkit::json::Reader reader(object, "object");
        if (const json::value* list = object.as_object().if_contains("list"); list && !list->is_null()) {
            if (!list->is_array())
                throw toolkit::json::JsonTypeError("list", "array", toolkit::json::kindName(*list));
            for (const json::value& entry : list->as_array()) {
                if (!entry.is_object())
                    throw toolkit::json::JsonTypeError("list", "object", toolkit::json::kindName(entry));
                result.list.append(entry.get_object());
            }
        }
        result.totalElements = reader.integer("totalElements", 0);
        return result;
    });
}

ProductReturnService::ProductReturnService(ApiClient& client)
    : m_client(client), m_lost(std::make_shared<LostReturns>()) {}

ProductReturnService::~ProductReturnService() = default;

QCoro::Task<json::object> ProductReturnService::returnProduct(QString tradeProductId, QString branchId, double quantity,
                                                              bool isReturnMoneyToCashbox, QString reason,
                                                              std::optional<QString> returnBatchId) {
    ApiClient& client = m_client;
    const std::shared_ptr<LostReturns> lost = m_lost;
    try {
        if (!std::isfinite(quantity))
            throw std::invalid_argument("quantity is not a number");
        std::optional<QString> batch;
        if (returnBatchId && !returnBatchId->trimmed().isEmpty())
            batch = returnBatchId;
        const SentReturn sent{tradeProductId,
                              branchId,
                              quantity,
                              isReturnMoneyToCashbox,
                              reason,
                              batch,
                              QDateTime::currentMSecsSinceEpoch()};
        auto returning = returnOnce(client, lost, sent);
        const ReturnResult result = co_await std::move(returning);
        if (result.outcome == WriteOutcome::Failed)
            std::rethrow_exception(result.failure);
        if (result.outcome == WriteOutcome::Unknown)
            co_return returnRefused(QString::fromLatin1(kOutcomeUnknownKey));
        json::object answer = result.answer;
        co_return answer;
    } catch (const ServerFault& fault) {
        qCWarning(lcProductReturn).noquote()
            << QStringLiteral("❌ [RETURN PRODUCT] ERROR: ") + QString::fromUtf8(fault.what());
        co_return returnRefused(
            fault.serverMessage().value_or(failureText(QStringLiteral("Xatolik"), std::current_exception())));
    } catch (const std::exception& error) {
        qCWarning(lcProductReturn).noquote()
            << QStringLiteral("❌ [RETURN PRODUCT] ERROR: ") + QString::fromUtf8(error.what());
        co_return returnRefused(failureText(QStringLiteral("Xatolik"), std::current_exception()));
    }
}

double returnQuantityOf(const QString& text) {
    QString normalised = text;
    normalised.replace(u',', u'.');
    return parseNumber(normalised).value_or(0);
}

double soldLineNumber(const json::object& line, std::string_view key) {
    return numberOrZero(line.if_contains(key));
}

QString soldQuantityText(double value) {
    return QString::fromStdString(toolkit::json::formatDecimal(std::isfinite(value) ? value : 0));
}

QCoro::Task<ReturnOutcome> returnSoldLine(ProductReturnService& service, ReceiptServices receipts, json::object line,
                                          QString quantityText, bool toCashbox, bool printReturnReceipt, QString reason,
                                          QDateTime now) {
    const double sold = soldLineNumber(line, "soldQuantity");
    const double quantity = returnQuantityOf(quantityText);
    if (quantity <= 0 || quantity > sold)
        co_return ReturnOutcome{false, true,
                                QStringLiteral("Miqdorni to'g'ri kiriting (0 - ") + soldQuantityText(sold) + u')'};

    const QString branchId = returnLineText(line, "branchId");
    auto returning = service.returnProduct(returnLineText(line, "tradeProductId"), branchId, quantity, toCashbox,
                                           reason, std::nullopt);
    const json::object answer = co_await std::move(returning);
    const json::value* messageValue = messageIn(&answer);
    const std::optional<QString> message = messageValue && messageValue->is_string()
                                               ? std::optional(toolkit::json::toQString(messageValue->get_string()))
                                               : std::nullopt;
    if (!successIsTrueIn(answer)) {
        // A return whose outcome is not known is told in plain words: the dialog stays, and the
        // next confirmation asks the server first.
        if (message && isLostAnswerKey(*message))
            co_return ReturnOutcome{false, true, receipts.tr.text(*message)};
        co_return ReturnOutcome{false, true, message.value_or(QStringLiteral("Xatolik"))};
    }
    if (!message || !message->toLower().contains(QStringLiteral("muvaffaqiyatli qaytarildi")))
        co_return ReturnOutcome{true, false, message.value_or(QStringLiteral("Qaytarish tasdiqlashga yuborildi"))};

    const QString tradeId = returnLineText(line, "tradeId");
    try {
        if (!branchId.isEmpty() && printReturnReceipt) {
            const double unitPrice = soldLineNumber(line, "unitPrice");
            const double total = toolkit::numbers::roundMoney(unitPrice * quantity);
            QVariantMap item{{QStringLiteral("productName"), returnLineText(line, "productName")},
                             {QStringLiteral("quantity"), quantity},
                             {QStringLiteral("unitPrice"), unitPrice},
                             {QStringLiteral("totalSum"), total},
                             {QStringLiteral("invoice"), returnLineText(line, "invoice")},
                             {QStringLiteral("reason"), reason}};
            auto printing =
                generateReturnedProductsBatchReceipt(receipts, branchId, returnLineText(line, "branchName"),
                                                     now.toString(Qt::ISODateWithMs), {item}, QString(), total);
            co_await std::move(printing);
        } else if (!tradeId.isEmpty() && !branchId.isEmpty()) {
            TradeUploadModel sale;
            sale.branchId = branchId;
            auto printing = generateTradeReceiptById(tradeId, receipts, sale);
            co_await std::move(printing);
        } else {
            co_return ReturnOutcome{true, false, *message};
        }
    } catch (const std::exception& error) {
        qCWarning(lcProductReturn).noquote()
            << QStringLiteral("Qaytarish cheki chiqmadi: ") + QString::fromUtf8(error.what());
        co_return ReturnOutcome{true, true, QStringLiteral("Mahsulot qaytarildi, lekin chek chiqarilmadi")};
    }
    co_return ReturnOutcome{true, false, QStringLiteral("Muvaffaqiyatli qaytarildi va chek chiqarildi")};
}

}  // namespace kavsar::sales

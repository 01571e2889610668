#include "features/returns/return_approval_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_call.h"
#include "core/api_client/server_request.h"
#include "core/repositories/lost_answer.h"
#include "features/stock/stock_requests.h"
#include "toolkit/json/json.h"

#include <map>

namespace kavsar::returns {

namespace {

int wholeNumberOf(const boost::json::value* value, int fallback) {
    if (!value)
        return fallback;
    if (value->is_int64())
        return int(value->as_int64());
    if (value->is_uint64())
        return int(value->as_uint64());
    if (value->is_double())
        return int(value->as_double());
    return fallback;
}

bool lacks(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    return !value || value->is_null();
}

// The purchase document's lines when the payload is a purchase return.
const boost::json::array* purchaseLinesOf(const boost::json::object& payload) {
    const boost::json::value* purchase = payload.if_contains("purchaseDto");
    const boost::json::object* document = purchase ? purchase->if_object() : nullptr;
    const boost::json::value* lines = document ? document->if_contains("purchaseProductsDto") : nullptr;
    return lines ? lines->if_array() : nullptr;
}

boost::json::array detailItemsOf(const boost::json::object& payload) {
    boost::json::array items;
    const boost::json::value* details = payload.if_contains("details");
    const boost::json::object* view = details ? details->if_object() : nullptr;
    const boost::json::value* list = view ? view->if_contains("items") : nullptr;
    if (list && list->is_array()) {
        for (const boost::json::value& item : list->as_array()) {
            if (item.is_object())
                items.push_back(item);
        }
    }
    return items;
}

// The lines of a resubmission with the names the detail items lend them; for a sold line the
// payload itself takes them from "details".
boost::json::array namedLines(boost::json::object& payload) {
    boost::json::array lines;
    if (const boost::json::array* purchaseLines = purchaseLinesOf(payload)) {
        const boost::json::array items = detailItemsOf(payload);
        lines = *purchaseLines;
        for (std::size_t i = 0; i < lines.size() && i < items.size(); ++i) {
            boost::json::object* line = lines[i].if_object();
            if (!line)
                continue;
            const boost::json::object& item = items[i].as_object();
            for (const char* key : {"productName", "barcode"}) {
                if (!line->contains(key) && item.contains(key))
                    (*line)[key] = item.at(key);
            }
        }
        return lines;
    }
    const boost::json::value* details = payload.if_contains("details");
    if (const boost::json::object* view = details ? details->if_object() : nullptr) {
        const boost::json::object detailsCopy = *view;
        for (const char* key : {"productName", "barcode"}) {
            if (!payload.contains(key) && detailsCopy.contains(key))
                payload[key] = detailsCopy.at(key);
        }
    }
    lines.push_back(payload);
    return lines;
}

QString quantityTextOf(const boost::json::value& line) {
    const boost::json::object* object = line.if_object();
    if (!object)
        return QStringLiteral("0");
    for (const char* key : {"purchasedQuantity", "quantity"}) {
        if (!lacks(*object, key))
            return stock::shownValue(object->if_contains(key));
    }
    return QStringLiteral("0");
}

ServerRequest pageRequest(QString status, int page, int size) {
    QueryItems query{{QStringLiteral("businessId"), kBusinessIdSlot},
                     {QStringLiteral("page"), QString::number(page)},
                     {QStringLiteral("size"), QString::number(size)}};
    if (!status.isEmpty())
        query.append({QStringLiteral("status"), status});
    ServerRequest request = ServerRequest::get(QStringLiteral("return-approvals"), std::move(query));
    request.needsToken = true;
    return request;
}

// The page's "object" when it is one; a refusal, a fault or another shape is raised.
QCoro::Task<boost::json::object> pageOf(ApiClient& client, QString status, int page, int size) {
    QCoro::Task<ServerAnswer> asking = sendRequest(client, pageRequest(std::move(status), page, size));
    const ServerAnswer answer = co_await asking;
    const boost::json::object* object = answer.object().if_object();
    if (!object)
        throw ServerFault(std::nullopt, std::nullopt, QStringLiteral("return-approvals: no page object"));
    co_return boost::json::object(*object);
}

// The status a decision leads a request to, and the one it leaves.
std::pair<QString, QString> decisionStatuses(const QString& action) {
    if (action == QLatin1String("resubmit"))
        return {QStringLiteral("PENDING"), QStringLiteral("REJECTED")};
    return {action == QLatin1String("reject") ? QStringLiteral("REJECTED") : QStringLiteral("APPROVED"),
            QStringLiteral("PENDING")};
}

// Whether the first page of the requests of `status` holds the request `id`; a list that
// does not read is raised.
QCoro::Task<bool> listedAs(ApiClient& client, QString id, QString status) {
    QCoro::Task<ServerAnswer> asking =
        sendRequest(client, pageRequest(std::move(status), 0, ReturnApprovalService::kPageSize));
    const ServerAnswer answer = co_await asking;
    co_return answer.read([&answer, &id] {
        const boost::json::object* object = answer.object().if_object();
        const boost::json::value* list = object ? object->if_contains("list") : nullptr;
        if (!list || list->is_null())
            return false;
        if (!list->is_array())
            throw toolkit::json::JsonTypeError("list", "array", toolkit::json::kindName(*list));
        for (const boost::json::value& entry : list->get_array()) {
            if (entry.is_object() && returnRequestId(entry.get_object()) == id)
                return true;
        }
        return false;
    });
}

// Whether the server took the decision: the request listed under the status it leads to;
// not, listed under the one it leaves; neither, the lists cannot say (raised).
QCoro::Task<std::optional<QString>> findDecision(ApiClient& client, QString id, QString action) {
    const std::pair<QString, QString> statuses = decisionStatuses(action);
    QCoro::Task<bool> asking = listedAs(client, id, statuses.first);
    const bool taken = co_await asking;
    if (taken)
        co_return QString(id);
    QCoro::Task<bool> askingFrom = listedAs(client, id, statuses.second);
    const bool waiting = co_await askingFrom;
    if (waiting)
        co_return std::nullopt;
    throw DecisionUnknown();
}

ServerAnswer takenAnswer() {
    HttpResponse response;
    response.status = 200;
    response.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
    response.raw = R"({"success":true})";
    response.data = boost::json::object{{"success", true}};
    return ServerAnswer(std::move(response));
}

// A decision is taken on a success status unless its "success" says no; a refusal is none.
Accepts decisionAccepts() {
    Accepts accepts = Accepts::json(Accepts::anySuccessStatus().statuses);
    accepts.success = Accepts::Success::FalseRefuses;
    return accepts;
}

// The cash desk's first approval is not read: the plain approval after it decides. Only a
// failed server or a lost answer stops there.
Accepts unreadAccepts() {
    QList<int> statuses;
    for (int status = 100; status < 500; ++status)
        statuses.append(status);
    return Accepts::statusOnly(std::move(statuses));
}

QCoro::Task<ServerAnswer> sendDecision(ApiClient& client, QString path, boost::json::object body, Accepts accepts) {
    ServerRequest request = ServerRequest::post(std::move(path), boost::json::value(std::move(body)), std::move(accepts));
    request.needsToken = true;
    QCoro::Task<ServerAnswer> sending = sendRequest(client, std::move(request));
    co_return co_await sending;
}

}  // namespace

// The decisions sent on each request: one whose answer was lost and that the lists did not
// show yet is looked for before the next decision on that request goes out.
struct LostDecisions {
    std::map<QString, WriteOnce> byRequest;
};

ReturnApprovalService::ReturnApprovalService(ApiClient& client)
    : m_client(client), m_lost(std::make_unique<LostDecisions>()) {}

ReturnApprovalService::~ReturnApprovalService() = default;

QCoro::Task<ReturnApprovalPage> ReturnApprovalService::list(QString status, int page) {
    QCoro::Task<boost::json::object> asking = pageOf(m_client, std::move(status), page, kPageSize);
    const boost::json::object object = co_await asking;
    ReturnApprovalPage result;
    const boost::json::value* list = object.if_contains("list");
    if (list && !list->is_null()) {
        if (!list->is_array())
            throw ServerFault(std::nullopt, std::nullopt, QStringLiteral("return-approvals: \"list\" is no list"));
        for (const boost::json::value& element : list->as_array())
            result.requests.push_back(element.is_object() ? element.as_object() : boost::json::object());
    }
    result.totalPages = wholeNumberOf(object.if_contains("totalPages"), 1);
    co_return result;
}

QCoro::Task<std::optional<int>> ReturnApprovalService::count(QString status) {
    QCoro::Task<std::optional<ServerAnswer>> asking = sendForAnswer(m_client, pageRequest(std::move(status), 0, 1));
    const std::optional<ServerAnswer> answer = co_await asking;
    const boost::json::value* object = answer ? &answer->object() : nullptr;
    if (!object || !object->is_object())
        co_return std::nullopt;
    co_return wholeNumberOf(object->as_object().if_contains("totalElements"), 0);
}

QCoro::Task<ServerAnswer> ReturnApprovalService::decide(QString id, QString action, boost::json::object body) {
    return post(std::move(id), std::move(action), std::move(body), decisionAccepts());
}

QCoro::Task<void> ReturnApprovalService::payFromCashDesk(QString id) {
    QCoro::Task<ServerAnswer> sending = post(std::move(id), QStringLiteral("approve"),
                                             boost::json::object{{"isReturnMoneyToCashbox", true}}, unreadAccepts());
    co_await sending;
}

QCoro::Task<ServerAnswer> ReturnApprovalService::resubmit(QString id, boost::json::object payload,
                                                          QString description) {
    boost::json::object body{{"payload", std::move(payload)},
                             {"description", toolkit::json::toJsonString(description)}};
    return post(std::move(id), QStringLiteral("resubmit"), std::move(body), Accepts::statusOnly());
}

QCoro::Task<ServerAnswer> ReturnApprovalService::post(QString id, QString action, boost::json::object body,
                                                      Accepts accepts) {
    ApiClient& client = m_client;
    auto answer = std::make_shared<std::optional<ServerAnswer>>();
    const QString path = QStringLiteral("return-approvals/") + pathSegment(id) + u'/' + action;
    // A decision on this request whose answer was lost is looked for first; found, and this
    // one another, this one still goes out.
    WriteOnce& decisions =
        m_lost->byRequest.try_emplace(id, client.writesInDoubt(), QStringLiteral("return-decision")).first->second;
    QCoro::Task<WriteResult> sending = decisions.sendWhole(
        id + u'\n' + action,
        [&client, path, body, accepts, answer]() -> QCoro::Task<QString> {
            QCoro::Task<ServerAnswer> deciding = sendDecision(client, path, body, accepts);
            *answer = co_await deciding;
            co_return QString();
        },
        [&client, id, action](qint64) -> FindWrite {
            return [&client, id, action] { return findDecision(client, id, action); };
        });
    const WriteResult result = co_await sending;
    if (result.outcome == WriteOutcome::Failed)
        std::rethrow_exception(result.failure);
    if (result.outcome == WriteOutcome::Unknown)
        throw DecisionUnknown();
    if (!result.sent || !*answer)
        co_return takenAnswer();
    co_return std::move(**answer);
}

QString returnRequestId(const boost::json::object& request) {
    return stock::shownValue(request.if_contains("id"));
}

QString returnRequestStatus(const boost::json::object& request) {
    const boost::json::value* status = request.if_contains("status");
    if (!status || status->is_null())
        return QStringLiteral("PENDING");
    return stock::shownValue(status);
}

boost::json::object returnPayload(const boost::json::object& request) {
    const boost::json::value* payload = request.if_contains("payload");
    if (!payload || payload->is_null())
        return {};
    if (payload->is_object())
        return payload->as_object();
    if (!payload->is_string())
        return {};
    try {
        boost::json::value parsed = toolkit::json::parse(std::string_view(payload->as_string()));
        if (parsed.is_object())
            return parsed.as_object();
    } catch (const std::exception&) {
    }
    return {};
}

boost::json::object returnDetails(const boost::json::object& request) {
    const boost::json::object payload = returnPayload(request);
    const boost::json::value* details = payload.if_contains("details");
    if (details && details->is_object())
        return details->as_object();
    return payload;
}

boost::json::array returnProductLines(const boost::json::object& details) {
    const boost::json::value* items = details.if_contains("items");
    if (items && items->is_array())
        return items->as_array();
    return boost::json::array{details};
}

bool returnMatches(const boost::json::object& request, const QString& query) {
    const QString wanted = query.trimmed().toLower();
    if (wanted.isEmpty())
        return true;
    const QString text = QString::fromStdString(toolkit::json::toText(returnDetails(request))).toLower();
    return text.contains(wanted);
}

bool saysNoCustomer(const QString& message) {
    const QString lower = message.toLower();
    return lower.contains(QStringLiteral("mijoz")) && lower.contains(QStringLiteral("biriktirilmagan"));
}

QList<ResubmissionLine> resubmissionLines(const boost::json::object& request) {
    boost::json::object payload = returnPayload(request);
    QList<ResubmissionLine> shown;
    for (const boost::json::value& line : namedLines(payload)) {
        ResubmissionLine entry;
        const boost::json::object* object = line.if_object();
        entry.name = QStringLiteral("Mahsulot");
        if (object) {
            for (const char* key : {"productName", "name"}) {
                if (!lacks(*object, key)) {
                    entry.name = stock::shownValue(object->if_contains(key));
                    break;
                }
            }
            if (!lacks(*object, "barcode"))
                entry.barcode = stock::shownValue(object->if_contains("barcode"));
        }
        entry.quantityText = quantityTextOf(line);
        shown.append(entry);
    }
    return shown;
}

boost::json::object resubmittedPayload(const boost::json::object& request, const QList<double>& quantities,
                                       bool moneyFromCashDesk) {
    boost::json::object payload = returnPayload(request);
    boost::json::array lines = namedLines(payload);
    if (purchaseLinesOf(payload)) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (boost::json::object* line = lines[i].if_object())
                (*line)["purchasedQuantity"] = qsizetype(i) < quantities.size() ? quantities[qsizetype(i)] : 0.0;
        }
        boost::json::object document = payload.at("purchaseDto").as_object();
        document["purchaseProductsDto"] = std::move(lines);
        payload["purchaseDto"] = std::move(document);
    } else {
        const double quantity = quantities.isEmpty() ? 0.0 : quantities.first();
        payload["quantity"] = quantity;
        const boost::json::value* details = payload.if_contains("details");
        if (details && details->is_object()) {
            boost::json::object changed = details->as_object();
            changed["quantity"] = quantity;
            const boost::json::value* unitPrice = changed.if_contains("unitPrice");
            if (unitPrice && unitPrice->is_number())
                changed["total"] = unitPrice->to_number<double>() * quantity;
            payload["details"] = std::move(changed);
        }
    }
    payload["isReturnMoneyToCashbox"] = moneyFromCashDesk;
    return payload;
}

}  // namespace kavsar::returns

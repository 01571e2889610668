#include "shell/cash_desk/service/cash_desk_requests.h"

#include "core/api_client/api_client.h"
#include "core/api_client/error_model_send.h"
#include "core/api_client/server_call.h"
#include "core/api_client/user_storage/user_storage.h"
#include "core/records/branch/branch_model.h"
#include "core/repositories/repository_support.h"
#include "core/repositories/trade_repository.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcCashDesk, "kavsar.cashdesk")

namespace kavsar {

namespace {

QCoro::Task<CashDeskAnswer> postBody(ApiClient& client, QString path, boost::json::object body) {
    HttpRequest request = apiRequest("POST", std::move(path), {}, boost::json::value(std::move(body)));
    QCoro::Task<HttpResponse> sent = sendInErrorModel(client, std::move(request));
    const HttpResponse response = co_await sent;
    // A proxy's page sent with 200 booked nothing: the server's fault, never a success.
    if (response.status == 200)
        judgeAnswer(response, Accepts::statusOnly());
    co_return CashDeskAnswer{response.status, response.data};
}

QCoro::Task<HttpResponse> getAnswer(ApiClient& client, QString path, QueryItems query = {}) {
    return sendInErrorModel(client, apiRequest("GET", std::move(path), std::move(query)));
}

// The balance is read whatever the status; a proxy's page is none.
QList<BalanceItem> balanceItemsOf(const HttpResponse& response) {
    return judgeAnswer(response, Accepts::anyAnswerBelow500(Accepts::envelope())).records<BalanceItem>();
}

}  // namespace

boost::json::object CashDeskBooking::toJson() const {
    using toolkit::json::put;
    boost::json::object o;
    put(o, "summa", roundMoney(summa));
    put(o, "repaymentDollar", roundMoney(repaymentDollar));
    put(o, "dollar", dollar);
    put(o, "payMethodId", payMethodId);
    put(o, "description", description);
    return o;
}

boost::json::object BalanceTransferRequest::toJson() const {
    using toolkit::json::put;
    boost::json::object o;
    put(o, "fromBranchId", fromBranchId);
    put(o, "toBranchId", toBranchId);
    put(o, "fromPayMethodId", fromPayMethodId);
    put(o, "toPayMethodId", toPayMethodId);
    put(o, "amount", roundMoney(amount));
    put(o, "repaymentDollar", roundMoney(repaymentDollar));
    put(o, "dollar", dollar);
    put(o, "description", description);
    return o;
}

QCoro::Task<CashDeskAnswer> postCashDeskBooking(ApiClient& client, QString branchId, CashDeskBooking booking) {
    QString path = QStringLiteral("balance/qoshish/") + pathSegment(branchId);
    auto postBodyCall = postBody(client, std::move(path), booking.toJson());
    CashDeskAnswer answer = co_await postBodyCall;
    co_return answer;
}

QCoro::Task<CashDeskAnswer> postBalanceTransfer(ApiClient& client, BalanceTransferRequest transfer) {
    auto postBodyCall = postBody(client, QStringLiteral("balance/transfer"), transfer.toJson());
    CashDeskAnswer answer = co_await postBodyCall;
    co_return answer;
}

QCoro::Task<QList<BranchModel>> userBranchesOrNone(ApiClient& client) {
    QList<BranchModel> branches;
    try {
        QCoro::Task<QList<BranchModel>> reading = client.userStorage().fetchBranches();
        branches = co_await reading;
    } catch (const std::exception& error) {
        qCWarning(lcCashDesk).noquote() << "branches:" << QString::fromUtf8(error.what());
    }
    co_return branches;
}

QCoro::Task<QList<PayMethodModel>> payMethodsOrNone(ApiClient& client) {
    QList<PayMethodModel> methods;
    try {
        QCoro::Task<QList<PayMethodModel>> reading = getPaymethods(client);
        methods = co_await reading;
    } catch (const std::exception& error) {
        qCWarning(lcCashDesk).noquote() << "PayMethod xatolik:" << QString::fromUtf8(error.what());
    }
    co_return methods;
}

QCoro::Task<std::optional<QString>> getPayMethodIdByType(ApiClient& client, QString type) {
    QCoro::Task<QList<PayMethodModel>> reading = payMethodsOrNone(client);
    const QList<PayMethodModel> methods = co_await reading;
    for (const PayMethodModel& method : methods) {
        if (method.type == type)
            co_return std::move(method.id);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> getPayMethodId(ApiClient& client) {
    auto getPayMethodIdByTypeCall = getPayMethodIdByType(client, QStringLiteral("Naqd"));
    std::optional<QString> id = co_await getPayMethodIdByTypeCall;
    if (id)
        qCInfo(lcCashDesk).noquote() << "Naqd to‘lov usuli topildi:" << *id;
    co_return id;
}

QCoro::Task<QList<BalanceItem>> fetchBranchBalance(ApiClient& client, QString branchId) {
    auto getAnswerCall = getAnswer(client, QStringLiteral("balance/") + pathSegment(branchId));
    const HttpResponse response = co_await getAnswerCall;
    co_return balanceItemsOf(response);
}

QCoro::Task<QList<BalanceItem>> fetchBusinessBalance(ApiClient& client) {
    auto businessSegmentCall = businessSegment(client);
    const QString business = co_await businessSegmentCall;
    auto getAnswerCall = getAnswer(client, QStringLiteral("balance/business/") + business);
    const HttpResponse response = co_await getAnswerCall;
    co_return balanceItemsOf(response);
}

QCoro::Task<QList<BalanceHistoryItem>> fetchBalanceHistory(ApiClient& client, BalanceHistoryQuery query) {
    QueryItems items{{QStringLiteral("page"), QString::number(query.page)},
                     {QStringLiteral("size"), QStringLiteral("10")}};
    appendIfGiven(items, "payMethodId", query.payMethodId);
    if (query.dateRange) {
        items.append({QStringLiteral("startDate"), query.dateRange->first});
        items.append({QStringLiteral("endDate"), query.dateRange->second});
    }
    QString path = QStringLiteral("balance-history/get-by-all-branchId/") + pathSegment(query.branchId);
    auto getAnswerCall = getAnswer(client, std::move(path), std::move(items));
    const HttpResponse response = co_await getAnswerCall;
    // The movements are read whatever the status; a proxy's page is none.
    const ServerAnswer answer = judgeAnswer(response, Accepts::anyAnswerBelow500(Accepts::envelope()));
    if (!answer.hasObject())
        co_return QList<BalanceHistoryItem>{};
    co_return answer.read([&answer] {
        return toolkit::json::Reader(answer.object(), "object").list<BalanceHistoryItem>("allBalanceHistory");
    });
}

QCoro::Task<qsizetype> countTransferMovements(ApiClient& client, BalanceTransferRequest transfer, qint64 sinceMs) {
    BalanceHistoryQuery query;
    query.branchId = transfer.fromBranchId;
    // A transfer named by branch alone is looked for among all of the branch's movements.
    if (!transfer.fromPayMethodId.isEmpty())
        query.payMethodId = transfer.fromPayMethodId;
    auto fetchCall = fetchBalanceHistory(client, std::move(query));
    const QList<BalanceHistoryItem> movements = co_await fetchCall;
    const double amount = roundMoney(transfer.amount);
    const qsizetype count = std::count_if(movements.begin(), movements.end(), [&](const BalanceHistoryItem& movement) {
        return !movement.plus && movement.date >= sinceMs && roundMoney(std::abs(movement.summa)) == amount &&
               movement.description == transfer.description;
    });
    co_return count;
}

}  // namespace kavsar

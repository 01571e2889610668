#include "shell/cash_desk/service/cash_desk_requests.h"

#include "core/api_client/api_client.h"
#include "core/api_client/error_model_send.h"
#include "core/api_client/exceptions/network_exceptions.h"
#include "core/api_client/server_call.h"
#include "core/api_client/user_storage/user_storage.h"
#include "core/records/branch/branch_model.h"
#include "core/repositories/failure_words.h"
#include "core/repositories/lost_answer.h"
#include "core/repositories/repository_support.h"
#include "core/repositories/trade_repository.h"
#include "core/translation/tr.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>
#include <QStringList>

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

// The balances and the movements are read whatever the status, but a refusal that carries no
// "object" is a refusal: read as no money or no movements, it would tell a write in doubt (looked
// up among them) as never stored, and it would be sent again. A proxy's page is none either.
ServerAnswer deskAnswerOf(const HttpResponse& response) {
    ServerAnswer answer = judgeAnswer(response, Accepts::anyAnswerBelow500(Accepts::envelope()));
    if (answer.status() != 200 && !answer.hasObject())
        throw ServerRefusal(answer.status(), answer.message()).about(response);
    return answer;
}

QList<BalanceItem> balanceItemsOf(const HttpResponse& response) {
    return deskAnswerOf(response).records<BalanceItem>();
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

namespace {

// A booking as the desk's history shows it.
QString bookingKey(const QString& branchId, const CashDeskBooking& booking) {
    return QStringList{branchId, booking.payMethodId, QString::number(std::llround(roundMoney(booking.summa) * 100.0)),
                       booking.description}
        .join(QChar(0x1f));
}

QCoro::Task<QString> postBooking(ApiClient& client, QString branchId, CashDeskBooking booking) {
    // No connection found before sending sent nothing: a plain failure, not one to look up.
    co_await client.requireConnection();
    CashDeskAnswer received = co_await postCashDeskBooking(client, branchId, booking);
    if (received.status != 200)
        throw RefusedCashDeskBooking(std::move(received));
    co_return QString();
}

}  // namespace

QCoro::Task<WriteResult> bookOnCashDeskOnce(WriteOnce& bookings, ApiClient& client, QString branchId,
                                            CashDeskBooking booking) {
    // Bookings the history shows alike may differ in the currency label: the whole body tells.
    return bookings.send(
        branchId + QChar(0x1e) + QString::fromStdString(toolkit::json::toText(booking.toJson())),
        bookingKey(branchId, booking), [&client, branchId, booking] { return postBooking(client, branchId, booking); },
        [&client, branchId, booking](qint64 sinceMs) {
            return countBookingMovements(client, branchId, booking, sinceMs);
        });
}

QCoro::Task<BookingEnd> bookOnCashDeskToEnd(WriteOnce& bookings, ApiClient& client, QString branchId,
                                            CashDeskBooking booking) {
    BookingEnd end;
    try {
        auto sending = bookOnCashDeskOnce(bookings, client, std::move(branchId), std::move(booking));
        const WriteResult result = co_await sending;
        end.outcome = result.outcome;
        end.failure = result.failure;
        if (result.outcome == WriteOutcome::Failed)
            std::rethrow_exception(result.failure);
    } catch (const RefusedCashDeskBooking& refused) {
        end.refused = refused.answer;
        end.failure = std::current_exception();
    } catch (...) {
        end.outcome = WriteOutcome::Failed;
        end.failure = std::current_exception();
    }
    co_return end;
}

QString bookingFailureReason(std::exception_ptr failure, const Tr& tr) {
    try {
        std::rethrow_exception(failure);
    } catch (const NoInternetConnection&) {
        return tr.text(QStringLiteral("Server bilan aloqa yo‘q"));
    } catch (...) {
    }
    return shownReason(failure, tr);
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
    const ServerAnswer answer = deskAnswerOf(response);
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

namespace {

// Movements of the desk's first page (of the pay method) made by hand in one direction, dated
// `sinceMs` or later, whose amount and description `alike` takes.
QCoro::Task<qsizetype> countHandBookings(ApiClient& client, QString branchId, QString payMethodId, bool in,
                                         qint64 sinceMs, std::function<bool(const BalanceHistoryItem&)> alike) {
    BalanceHistoryQuery query;
    query.branchId = branchId;
    if (!payMethodId.isEmpty())
        query.payMethodId = payMethodId;
    const QList<BalanceHistoryItem> movements = co_await fetchBalanceHistory(client, std::move(query));
    const qsizetype count = std::count_if(movements.begin(), movements.end(), [&](const BalanceHistoryItem& movement) {
        // A sale's or a repayment's movement of the same sum is no booking.
        const bool byHand = movement.source.isEmpty() || movement.source.compare(u"MANUAL", Qt::CaseInsensitive) == 0;
        return byHand && movement.plus == in && movement.date >= sinceMs && alike(movement);
    });
    co_return count;
}

}  // namespace

QCoro::Task<qsizetype> countBookingMovements(ApiClient& client, QString branchId, CashDeskBooking booking,
                                             qint64 sinceMs) {
    const double amount = roundMoney(std::abs(booking.summa));
    const QString description = booking.description;
    return countHandBookings(client, std::move(branchId), booking.payMethodId, booking.summa > 0, sinceMs,
                             [amount, description](const BalanceHistoryItem& movement) {
                                 // A booking sent without a comment may be shown with the
                                 // server's own words.
                                 return roundMoney(std::abs(movement.summa)) == amount &&
                                        (description.isEmpty() || movement.description == description);
                             });
}

QString ConversionIn::identity() const {
    return QStringList{branchId, booking.payMethodId, from}.join(QChar(0x1f));
}

bool conversionInInDoubt(ApiClient& client, const ConversionIn& in) {
    return client.writesInDoubt().doubtAbout(QString::fromLatin1(kCashDeskBookingWrites), in.identity()).has_value();
}

QCoro::Task<WriteResult> bookConversionInOnce(WriteOnce& bookings, ApiClient& client, ConversionIn in) {
    const QString identity = in.identity();
    return bookings.send(
        identity, identity, [&client, in] { return postBooking(client, in.branchId, in.booking); },
        [&client, in](qint64 sinceMs) {
            const QString from = in.from;
            return countHandBookings(
                client, in.branchId, in.booking.payMethodId, true, sinceMs,
                [from](const BalanceHistoryItem& movement) { return movement.description.startsWith(from); });
        });
}

}  // namespace kavsar

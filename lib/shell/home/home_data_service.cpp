#include "shell/home/home_data_service.h"

#include "toolkit/numbers/money.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/api_client/server_request.h"
#include "core/currency/currency_service.h"
#include "core/repositories/user_repository.h"
#include "toolkit/json/json.h"
#include "toolkit/numbers/number_reader.h"

#include <QLoggingCategory>

#include <cmath>
#include <initializer_list>

Q_LOGGING_CATEGORY(lcHomeData, "kavsar.home.data")

namespace kavsar {

namespace {

using toolkit::numbers::roundMoney;

constexpr int kAttempts = 2;

double firstPresent(const boost::json::object& object, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const auto found = object.find(key);
        if (found != object.end() && !found->value().is_null())
            return parseReportNumber(found->value());
    }
    return 0;
}

}  // namespace

bool Totals::isEmpty() const {
    return roundMoney(roundMoney(sales) + roundMoney(profit) + roundMoney(expenses)) == 0;
}

double parseReportNumber(const boost::json::value& value) {
    if (value.is_number())
        return value.to_number<double>();
    if (value.is_string()) {
        QString text = toolkit::json::toQString(value.as_string());
        text.remove(u',');
        // Decimal text as programs write it: no groups, so "12 500" reads nothing.
        return toolkit::numbers::read(text).value_or(0.0);
    }
    return 0;
}

Totals readBusinessReport(const boost::json::value& body) {
    if (!body.is_object())
        return {};
    const boost::json::object* source = &body.as_object();
    if (const boost::json::value* object = objectIn(source); object && !object->is_null()) {
        if (!object->is_object())
            return {};
        source = &object->as_object();
    }
    Totals totals;
    totals.sales = roundMoney(firstPresent(*source, {"totalTradeSum", "total", "sum"}));
    totals.profit = roundMoney(firstPresent(*source, {"totalProfit", "profit"}));
    totals.expenses = roundMoney(firstPresent(*source, {"totalOutlaySum", "outlay", "expense"}));
    return totals;
}

QPointer<ApiClient>& aiChatClient() {
    static QPointer<ApiClient> client;
    return client;
}

HomeDataService::HomeDataService(ApiClient& client) : m_client(client) {}

QCoro::Task<Totals> HomeDataService::fetchBusinessReport(std::optional<QString> branchId, QDateTime start,
                                                         QDateTime end) {
    QCoro::Task<bool> readingBusiness = m_client.hasBusiness();
    const bool signedIn = co_await readingBusiness;
    if (!signedIn)
        co_return Totals{};

    QueryItems query{{QStringLiteral("businessId"), kBusinessIdSlot}};
    if (branchId)
        query.append({QStringLiteral("branchId"), *branchId});
    query.append({QStringLiteral("startDate"), start.toString(QStringLiteral("yyyy-MM-dd"))});
    query.append({QStringLiteral("endDate"), end.toString(QStringLiteral("yyyy-MM-dd"))});
    // A refusal holds no figures, nor does a proxy's page in the answer's place.
    ServerRequest request =
        ServerRequest::get(QStringLiteral("/report/business"), std::move(query), Accepts::envelope({200, 201}));
    request.needsToken = true;

    std::optional<ServerAnswer> answer;
    for (int attempt = 1; attempt <= kAttempts && !answer; ++attempt) {
        qCInfo(lcHomeData) << "Report attempt" << attempt << request.path << request.query;
        try {
            QCoro::Task<std::optional<ServerAnswer>> asking = sendForAnswer(m_client, request);
            answer = co_await asking;
        } catch (const NoStoredToken&) {
            co_return Totals{};
        } catch (const std::exception& error) {
            qCWarning(lcHomeData) << "Report failed:" << error.what();
        }
    }
    if (!answer)
        co_return Totals{};
    try {
        co_return readBusinessReport(answer->body());
    } catch (const std::exception& error) {
        qCWarning(lcHomeData) << "Report unreadable:" << error.what();
        co_return Totals{};
    }
}

QCoro::Task<QList<BranchOption>> HomeDataService::fetchBranches(UserRepository& userRepository) {
    const QList<BranchModel> branches = co_await userRepository.getUserBranches();
    QList<BranchOption> options;
    for (const BranchModel& branch : branches)
        options.append(BranchOption{branch.id, branch.name});
    co_return options;
}

QCoro::Task<std::optional<double>> HomeDataService::fetchCurrencyRate(PersistentStorage& preferences) {
    CurrencyService service(m_client, preferences);
    const std::optional<double> rate = co_await service.fetchCurrencyCourse();
    co_return rate;
}

void HomeDataService::ensureAIChatReady() {
    aiChatClient() = &m_client;
}

QCoro::Task<BalanceEntries> HomeDataService::fetchBalance(std::optional<QString> branchId) {
    return fetchHomeBalance(m_client, std::move(branchId));
}

BalanceEntries HomeDataService::aggregateBalance(const BalanceEntries& entries) {
    return kavsar::aggregateBalance(entries);
}

}  // namespace kavsar

#pragma once

#include "shell/cash_desk/service/business_services.h"
#include "shell/cash_desk/widgets/balance_widget.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>

#include <boost/json.hpp>

#include <optional>

namespace kavsar {
class ApiClient;
class PersistentStorage;
class UserRepository;

// The figures of one business report; each already in whole cents.
struct Totals {
    double sales = 0;
    double profit = 0;
    double expenses = 0;

    // Compared in cents: the card shows its empty text when nothing was sold or spent.
    bool isEmpty() const;
    bool operator==(const Totals&) const = default;
};

// A report figure: a number as it is, a text without its "," read as a number; 0 for
// anything else (and for text that does not read).
double parseReportNumber(const boost::json::value& value);

// The figures of a report answer's body (its "object" when it has one); the zero record
// for a body that is not a map.
Totals readBusinessReport(const boost::json::value& body);

// The client of the assistant's button, empty until a home page registers its own.
QPointer<ApiClient>& aiChatClient();

// What the home page loads, over the page's client.
class HomeDataService {
public:
    explicit HomeDataService(ApiClient& client);

    // GET /report/business for the period (and branch); sent at most twice. Never fails:
    // no token, no business or no usable answer give the zero record.
    QCoro::Task<Totals> fetchBusinessReport(std::optional<QString> branchId, QDateTime start, QDateTime end);
    // The stored branches of the signed-in user, in stored order.
    QCoro::Task<QList<BranchOption>> fetchBranches(UserRepository& userRepository);
    QCoro::Task<std::optional<double>> fetchCurrencyRate(PersistentStorage& preferences);
    void ensureAIChatReady();
    QCoro::Task<BalanceEntries> fetchBalance(std::optional<QString> branchId);
    static BalanceEntries aggregateBalance(const BalanceEntries& entries);

private:
    ApiClient& m_client;
};

}  // namespace kavsar

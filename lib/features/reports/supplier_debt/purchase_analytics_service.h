#pragma once

#include "core/page_fwd.h"
#include "core/repositories/repository_failures.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>
#include <stdexcept>

namespace kavsar::reports {

// What the supplier analytics are asked for: the business, one branch or all, and a period
// ("ALL", "WEEK", "MONTH", "THREE_MONTHS", "SIX_MONTHS", "YEAR").
struct PurchaseAnalyticsDto {
    QString businessId;
    std::optional<QString> branchId;
    QString timeFilter;

    // "businessId", then "branchId" only when there is one, then "timeFilter".
    boost::json::object toJson() const;
    bool operator==(const PurchaseAnalyticsDto&) const = default;
};

// One supplier the business owes, as the supplier analytics rank them. Every key is required;
// "supplierId" must be text, though nothing keeps it.
struct SupplierDebtRankingDto {
    QString supplierName;
    double debtSum = 0.0;
    qint64 purchaseCount = 0;
    double totalPurchaseSum = 0.0;

    static SupplierDebtRankingDto fromJson(const boost::json::value& value);
    bool operator==(const SupplierDebtRankingDto&) const = default;
};

// What the business bought from its suppliers over a period. Every key is required, and a
// count must be written as a whole number (3.0 fails).
struct PurchaseAnalyticsResponseDto {
    double totalSum = 0.0;
    double debtSum = 0.0;
    double paidSum = 0.0;
    qint64 purchaseCount = 0;
    QList<SupplierDebtRankingDto> topDebtSuppliers;

    static PurchaseAnalyticsResponseDto fromJson(const boost::json::value& value);
    bool operator==(const PurchaseAnalyticsResponseDto&) const = default;
};

// Every failure of the analytics: "Haridlar xisobotini olishda xato: " and the cause's text,
// the cause kept for the words a user is told.
class PurchaseAnalyticsError : public RepositoryFailure {
public:
    explicit PurchaseAnalyticsError(std::exception_ptr cause)
        : RepositoryFailure(std::move(cause), "Haridlar xisobotini olishda xato") {}
};

// The client of the supplier analytics over the shared client.
class PurchaseAnalyticsService {
public:
    explicit PurchaseAnalyticsService(ApiClient& client) : m_client(client) {}

    // POST "/purchase-analytics" with the session's business, the branch (only when given)
    // and the period, the stored bearer token in "Authorization". Anything but a 200 answer
    // that reads whole fails with PurchaseAnalyticsError.
    QCoro::Task<PurchaseAnalyticsResponseDto> fetchPurchaseAnalytics(std::optional<QString> branchId,
                                                                     QString timeFilter);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::reports

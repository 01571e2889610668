#pragma once

#include "toolkit/json/json.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

namespace kavsar {
class ApiClient;
}  // namespace kavsar

namespace kavsar::reports {

// One supplier the business owes, as the supplier analytics rank them.
struct SupplierDebtRankingDto {
    QString supplierName;
    double debtSum = 0.0;
    qint64 purchaseCount = 0;
    double totalPurchaseSum = 0.0;

    // "supplierId" must be there, though nothing keeps it.
    static SupplierDebtRankingDto fromJson(const boost::json::value& value);
    bool operator==(const SupplierDebtRankingDto&) const = default;
};

// What the business bought from its suppliers over a period; every field is required.
struct PurchaseAnalyticsResponseDto {
    double totalSum = 0.0;
    double debtSum = 0.0;
    double paidSum = 0.0;
    qint64 purchaseCount = 0;
    QList<SupplierDebtRankingDto> topDebtSuppliers;

    static PurchaseAnalyticsResponseDto fromJson(const boost::json::value& value);
    bool operator==(const PurchaseAnalyticsResponseDto&) const = default;
};

class PurchaseAnalyticsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The client of the supplier analytics endpoint over the shared client.
class PurchaseAnalyticsService {
public:
    explicit PurchaseAnalyticsService(ApiClient& client) : m_client(client) {}

    // POST "purchase-analytics" with the business, the branch (only when given) and the period
    // ("ALL", "WEEK", ...). Anything but a 200 answer that reads whole fails with
    // PurchaseAnalyticsError ("Haridlar xisobotini olishda xato: " and the reason).
    QCoro::Task<PurchaseAnalyticsResponseDto> fetchPurchaseAnalytics(std::optional<QString> branchId, QString period);

    // The body sent, its keys in the server's order.
    static boost::json::object requestBody(const QString& businessId, const std::optional<QString>& branchId,
                                           const QString& period);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::reports

#pragma once

// The production summary of a period: one page of per-product summaries from the server.

#include "features/reports/production/models/production_summary.h"

#include <QCoroTask>
#include <QString>

#include <optional>
#include <stdexcept>

namespace kavsar {
class ApiClient;
}  // namespace kavsar

namespace kavsar::reports {

// Any failure of the request: its message is "Ishlab chiqarish xisobotini olishda xato: "
// and the cause's text.
class ProductionReportError : public std::runtime_error {
public:
    explicit ProductionReportError(const QString& cause);
    static const QString kPrefix;
    QString message() const { return QString::fromStdString(what()); }
    // What went wrong, without the prefix.
    const QString& cause() const { return m_cause; }

private:
    QString m_cause;
};

class ProductionService {
public:
    explicit ProductionService(ApiClient& client) : m_client(client) {}

    static constexpr int kPageSize = 10;

    // GET "production/summary" with "businessId", then "branchId", "startDate" and "endDate"
    // when given, "page" and "size". The dates go as the caller gives them. An answer whose
    // body is not a whole page (a refusal up to 499 included) fails like a lost connection.
    QCoro::Task<ProductionSummaryResponseDto> fetchProductionSummary(std::optional<QString> branchId,
                                                                    std::optional<QString> startDate,
                                                                    std::optional<QString> endDate, int page);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::reports

#pragma once

// The production summary of a period: one page of per-product summaries from the server.

#include "core/page_fwd.h"
#include "features/reports/production/models/production_summary.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <optional>
#include <stdexcept>

namespace kavsar::reports {

// Any failure of the request: its message is "Ishlab chiqarish xisobotini olishda xato: "
// and the cause's text, which is for the log; a user is told why by `caught`, the failure
// itself (core's shownReason: the server's words, the status or a plain word).
class ProductionReportError : public std::runtime_error {
public:
    explicit ProductionReportError(std::exception_ptr caught);
    static const QString kPrefix;
    QString message() const { return QString::fromStdString(what()); }
    // What went wrong, without the prefix: the caught failure's technical text, for the log and
    // tests; a user is told shownReason(caught()).
    const QString& cause() const { return m_cause; }
    const std::exception_ptr& caught() const { return m_caught; }

private:
    QString m_cause;
    std::exception_ptr m_caught;
};

class ProductionService {
public:
    explicit ProductionService(ApiClient& client) : m_client(client) {}

    static constexpr int kPageSize = 10;

    // GET "production/summary" with "businessId", then "branchId", "startDate" and "endDate"
    // when given, "page" and "size". The dates go as the caller gives them. Only a success
    // whose body is a whole page is one: a refusal or a fault fails, whatever its body holds.
    QCoro::Task<ProductionSummaryResponseDto> fetchProductionSummary(std::optional<QString> branchId,
                                                                     std::optional<QString> startDate,
                                                                     std::optional<QString> endDate, int page);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::reports

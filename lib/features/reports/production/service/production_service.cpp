#include "features/reports/production/service/production_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_request.h"
#include "core/repositories/repository_failures.h"
#include "toolkit/json/json.h"

#include <QLoggingCategory>

namespace kavsar::reports {

namespace {

Q_LOGGING_CATEGORY(lcProductionService, "kavsar.reports.production")

QueryItems summaryQuery(const QString& businessId, const std::optional<QString>& branchId,
                        const std::optional<QString>& startDate, const std::optional<QString>& endDate, int page) {
    QueryItems query{{QStringLiteral("businessId"), businessId}};
    if (branchId)
        query.append({QStringLiteral("branchId"), *branchId});
    if (startDate)
        query.append({QStringLiteral("startDate"), *startDate});
    if (endDate)
        query.append({QStringLiteral("endDate"), *endDate});
    query.append({QStringLiteral("page"), QString::number(page)});
    query.append({QStringLiteral("size"), QString::number(ProductionService::kPageSize)});
    return query;
}

ProductionSummaryResponseDto readPage(const ServerAnswer& answer) {
    return answer.read([&answer] {
        if (!answer.body().is_object())
            throw toolkit::json::JsonTypeError("body", "object", toolkit::json::kindName(answer.body()));
        return ProductionSummaryResponseDto::fromJson(answer.body());
    });
}

}  // namespace

const QString ProductionReportError::kPrefix = QStringLiteral("Ishlab chiqarish xisobotini olishda xato: ");

ProductionReportError::ProductionReportError(std::exception_ptr caught)
    : std::runtime_error(kPrefix.toStdString() + technicalText(caught)),
      m_cause(QString::fromStdString(technicalText(caught))),
      m_caught(std::move(caught)) {}

QCoro::Task<ProductionSummaryResponseDto> ProductionService::fetchProductionSummary(std::optional<QString> branchId,
                                                                                    std::optional<QString> startDate,
                                                                                    std::optional<QString> endDate,
                                                                                    int page) {
    std::exception_ptr caught;
    try {
        // Only a success's body is the summary: a refusal may carry one that reads like it.
        Accepts accepts = Accepts::anySuccessStatus();
        accepts.body = Accepts::Body::Json;
        ServerRequest request =
            ServerRequest::get(QStringLiteral("/production/summary"),
                               summaryQuery(kBusinessIdSlot, branchId, startDate, endDate, page), std::move(accepts));
        request.needsToken = true;
        request.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
        QCoro::Task<ServerAnswer> calling = sendRequest(m_client, std::move(request));
        const ServerAnswer answer = co_await calling;
        co_return readPage(answer);
    } catch (const std::exception& error) {
        caught = std::current_exception();
        qCWarning(lcProductionService).noquote() << "ProductionService xatosi:" << error.what();
    }
    throw ProductionReportError(caught);
}

}  // namespace kavsar::reports

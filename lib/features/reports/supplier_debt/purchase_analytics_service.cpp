#include "features/reports/supplier_debt/purchase_analytics_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/server_call.h"
#include "toolkit/json/json.h"
#include "toolkit/json/required_value.h"

#include <boost/json.hpp>

namespace kavsar::reports {

namespace {

// A count written without a fraction: 3 reads, 3.0 and 3e0 do not.
qint64 analyticsCount(const toolkit::json::Reader& reader, std::string_view key) {
    const boost::json::value& value = toolkit::json::requiredValue(reader, key);
    if (!value.is_int64() && !value.is_uint64())
        throw toolkit::json::JsonTypeError(std::string(key), "integer", toolkit::json::kindName(value));
    return toolkit::json::readInteger(value, key);
}

}  // namespace

boost::json::object PurchaseAnalyticsDto::toJson() const {
    boost::json::object body;
    toolkit::json::put(body, "businessId", businessId);
    if (branchId)
        toolkit::json::put(body, "branchId", *branchId);
    toolkit::json::put(body, "timeFilter", timeFilter);
    return body;
}

SupplierDebtRankingDto SupplierDebtRankingDto::fromJson(const boost::json::value& value) {
    const toolkit::json::Reader reader(value, "SupplierDebtRankingDto");
    // Only read to refuse a row without one: the ranking shows names.
    toolkit::json::requiredEntry<QString>(reader, "supplierId");
    SupplierDebtRankingDto dto;
    dto.supplierName = toolkit::json::requiredEntry<QString>(reader, "supplierName");
    dto.debtSum = toolkit::json::requiredEntry<double>(reader, "debtSum");
    dto.purchaseCount = analyticsCount(reader, "purchaseCount");
    dto.totalPurchaseSum = toolkit::json::requiredEntry<double>(reader, "totalPurchaseSum");
    return dto;
}

PurchaseAnalyticsResponseDto PurchaseAnalyticsResponseDto::fromJson(const boost::json::value& value) {
    const toolkit::json::Reader reader(value, "PurchaseAnalyticsResponseDto");
    PurchaseAnalyticsResponseDto dto;
    dto.totalSum = toolkit::json::requiredEntry<double>(reader, "totalSum");
    dto.debtSum = toolkit::json::requiredEntry<double>(reader, "debtSum");
    dto.paidSum = toolkit::json::requiredEntry<double>(reader, "paidSum");
    dto.purchaseCount = analyticsCount(reader, "purchaseCount");
    dto.topDebtSuppliers = toolkit::json::readList<SupplierDebtRankingDto>(
        toolkit::json::requiredValue(reader, "topDebtSuppliers"), "topDebtSuppliers");
    return dto;
}

QCoro::Task<PurchaseAnalyticsResponseDto> PurchaseAnalyticsService::fetchPurchaseAnalytics(
    std::optional<QString> branchId, QString timeFilter) {
    std::exception_ptr failure;
    try {
        QCoro::Task<QString> business = m_client.userStorage().fetchBusinessID();
        const QString businessId = co_await business;
        const PurchaseAnalyticsDto dto{businessId, std::move(branchId), std::move(timeFilter)};
        HttpRequest request =
            apiRequest("POST", QStringLiteral("/purchase-analytics"), {}, HttpBody(boost::json::value(dto.toJson())));
        // A refusal carries a body of its own, never the figures.
        QCoro::Task<ServerAnswer> calling = callServerWithToken(m_client, std::move(request), Accepts::json());
        const ServerAnswer answer = co_await calling;
        co_return answer.read([&answer] { return PurchaseAnalyticsResponseDto::fromJson(answer.body()); });
    } catch (const std::exception&) {
        failure = std::current_exception();
    }
    throw PurchaseAnalyticsError(failure);
}

}  // namespace kavsar::reports

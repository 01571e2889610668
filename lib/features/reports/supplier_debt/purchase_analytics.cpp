#include "features/reports/supplier_debt/purchase_analytics.h"

#include "core/api_client/api_client.h"

#include <boost/json.hpp>

namespace kavsar::reports {

namespace {

const boost::json::value& purchaseRequired(const toolkit::json::Reader& reader, std::string_view key) {
    const boost::json::value* value = reader.find(key);
    if (!value)
        throw toolkit::json::JsonTypeError(std::string(key), "a value", "nothing");
    return *value;
}

}  // namespace

SupplierDebtRankingDto SupplierDebtRankingDto::fromJson(const boost::json::value& value) {
    const toolkit::json::Reader reader(value, "SupplierDebtRankingDto");
    toolkit::json::readValue<QString>(purchaseRequired(reader, "supplierId"), "supplierId");
    SupplierDebtRankingDto dto;
    dto.supplierName = reader.text("supplierName");
    dto.debtSum = reader.decimal("debtSum");
    dto.purchaseCount = reader.integer("purchaseCount");
    dto.totalPurchaseSum = reader.decimal("totalPurchaseSum");
    return dto;
}

PurchaseAnalyticsResponseDto PurchaseAnalyticsResponseDto::fromJson(const boost::json::value& value) {
    const toolkit::json::Reader reader(value, "PurchaseAnalyticsResponseDto");
    PurchaseAnalyticsResponseDto dto;
    dto.totalSum = toolkit::json::readValue<double>(purchaseRequired(reader, "totalSum"), "totalSum");
    dto.debtSum = toolkit::json::readValue<double>(purchaseRequired(reader, "debtSum"), "debtSum");
    dto.paidSum = toolkit::json::readValue<double>(purchaseRequired(reader, "paidSum"), "paidSum");
    dto.purchaseCount = toolkit::json::readValue<qint64>(purchaseRequired(reader, "purchaseCount"), "purchaseCount");
    dto.topDebtSuppliers = toolkit::json::readList<SupplierDebtRankingDto>(purchaseRequired(reader, "topDebtSuppliers"),
                                                                           "topDebtSuppliers");
    return dto;
}

boost::json::object PurchaseAnalyticsService::requestBody(const QString& businessId,
                                                          const std::optional<QString>& branchId,
                                                          const QString& period) {
    boost::json::object body;
    toolkit::json::put(body, "businessId", businessId);
    if (branchId)
        toolkit::json::put(body, "branchId", *branchId);
    toolkit::json::put(body, "timeFilter", period);
    return body;
}

QCoro::Task<PurchaseAnalyticsResponseDto> PurchaseAnalyticsService::fetchPurchaseAnalytics(
    std::optional<QString> branchId, QString period) {
    QString failure;
    try {
        QCoro::Task<QString> business = m_client.userStorage().fetchBusinessID();
        const QString businessId = co_await business;
        HttpRequest request = apiRequest("POST", QStringLiteral("purchase-analytics"), {},
                                         HttpBody(boost::json::value(requestBody(businessId, branchId, period))));
        QCoro::Task<HttpResponse> sending = m_client.http().send(std::move(request));
        const HttpResponse response = co_await sending;
        // A refusal carries a body of its own, never the figures.
        if (response.status != 200)
            throw PurchaseAnalyticsError("status " + std::to_string(response.status));
        co_return PurchaseAnalyticsResponseDto::fromJson(response.data);
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    throw PurchaseAnalyticsError((QStringLiteral("Haridlar xisobotini olishda xato: ") + failure).toStdString());
}

}  // namespace kavsar::reports

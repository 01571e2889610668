#pragma once

// The day's sold and returned product lines of the product turnover page.

#include "core/page_fwd.h"
#include "features/returns/returned_product_model.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::stock_pages {

// One sold line. A member of another kind (a number for "id", a text for "quantity", a
// fraction for "date") fails the reading.
struct SoldProductModel {
    QString id;
    QString productName = QStringLiteral("Noma'lum");
    double quantity = 0;
    double totalSalePrice = 0;
    qint64 date = 0;
    QString branchName;
    std::optional<QString> invoice;

    static SoldProductModel fromJson(const boost::json::value& json);
    bool operator==(const SoldProductModel&) const = default;
};

// Both reports, the first page of 20 lines: only 200 with "success" true carries them; a
// refusal, or what is no answer of the server, is thrown, never an empty list.
class ProductTurnoverService {
public:
    explicit ProductTurnoverService(ApiClient& client) : m_client(client) {}

    QCoro::Task<QList<SoldProductModel>> fetchSoldProducts(QString businessId, std::optional<QString> branchId,
                                                           std::optional<qint64> startDate,
                                                           std::optional<qint64> endDate);
    QCoro::Task<QList<returns::ReturnedProductModel>> fetchReturnedProducts(QString businessId,
                                                                            std::optional<QString> branchId,
                                                                            std::optional<qint64> startDate,
                                                                            std::optional<qint64> endDate);

private:
    ApiClient& m_client;
};

}  // namespace kavsar::stock_pages

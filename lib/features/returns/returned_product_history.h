#pragma once

// The returns history: what came back to the business, one day at a time, divided into
// return batches or, where the server sends none, into the employees who made the returns.

#include "core/page_fwd.h"

#include <boost/json/fwd.hpp>

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace kavsar {
class AppNumberFormatter;
}  // namespace kavsar

namespace kavsar::returns {

struct ReturnedProductItem {
    QString id;
    QString productName;
    QString barcode;
    double quantity = 0;
    double unitPrice = 0;
    double totalSum = 0;
    std::optional<QString> reason;
    std::optional<QString> invoice;

    static ReturnedProductItem fromJson(const boost::json::value& json);
    bool operator==(const ReturnedProductItem&) const = default;
};

struct ReturnedProductUser {
    QString firstName;
    QString lastName;
    double userTotalSum = 0;
    QList<ReturnedProductItem> items;

    static ReturnedProductUser fromJson(const boost::json::value& json);
    bool operator==(const ReturnedProductUser&) const = default;
};

struct ReturnedProductBatch {
    std::optional<QString> batchId;
    QString type = QStringLiteral("SINGLE");
    QString branchId;
    QString branchName;
    QString firstName;
    QString lastName;
    double totalSum = 0;
    QString createdAt;
    QList<ReturnedProductItem> items;

    // "BULK" in any letter case, a batch id, or more than one line.
    bool isBulk() const;
    static ReturnedProductBatch fromJson(const boost::json::value& json);
    bool operator==(const ReturnedProductBatch&) const = default;
};

struct ReturnedProductDay {
    QString date;
    double dailyTotalSum = 0;
    QList<ReturnedProductUser> users;
    QList<ReturnedProductBatch> groups;

    static ReturnedProductDay fromJson(const boost::json::value& json);
    bool operator==(const ReturnedProductDay&) const = default;
};

struct ReturnedHistoryPage {
    QList<ReturnedProductDay> days;
    int totalPages = 1;
};

class ReturnedProductService {
public:
    explicit ReturnedProductService(ApiClient& client) : m_client(client) {}

    // GET "product-return/history" for the business and the first stored branch, a page of
    // 10 days, "search" trimmed and left out when empty. None on every failure; never throws.
    QCoro::Task<std::optional<ReturnedHistoryPage>> fetchReturnedProductsHistory(int page, QString search);

private:
    ApiClient& m_client;
};

// Money on the returns history: whole so'm in `money`'s format ("1 250 000 so'm", "1.250.000 so'm"),
// a no-break space and the unit in the interface language.
QString returnedMoney(const Tr& tr, const AppNumberFormatter& money, double value);

}  // namespace kavsar::returns

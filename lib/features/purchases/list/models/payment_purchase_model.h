#pragma once

// One entry of a supplier's history: a purchase from the supplier with what was paid at the
// time, or a payment without a purchase. Read-only records of that history, with keys and
// defaults of their own (not the shared purchase and product records).

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace boost::json {
class value;
}

namespace kavsar {
class ApiClient;
}

namespace kavsar::purchases {

struct HistoryPurchaseModel {
    QString id;
    double totalSum = 0.0;
    double debtSum = 0.0;
    QString description;
    QString payStatus;
    bool isEdited = false;
    QList<QString> editHistory;  // the change records as JSON texts, passed on as they are

    static HistoryPurchaseModel fromJson(const boost::json::value& value);
};

struct HistoryProductModel {
    QString productId;
    QString name;
    QString barcode;
    std::optional<QString> photoId;
    QString measurement;
    double purchasedQuantity = 0.0;
    double buyPrice = 0.0;

    static HistoryProductModel fromJson(const boost::json::value& value);
};

struct PaymentPurchaseModel {
    double paidSum = 0.0;
    double paidSumDollar = 0.0;
    double oldDebt = 0.0;
    double newDebt = 0.0;
    QString paymentMethodType;
    std::optional<HistoryPurchaseModel> purchase;
    QDateTime createdAt;
    QList<HistoryProductModel> products;
    QString description;

    static PaymentPurchaseModel fromJson(const boost::json::value& value);
};

// One page of a supplier's history: GET "supplier/history/{id}?page=&size=", the entries
// under "object"."paymentPurchases". An entry that does not read fails the whole page.
QCoro::Task<QList<PaymentPurchaseModel>> fetchSupplierHistory(ApiClient& client, QString supplierId, qint64 page,
                                                              qint64 size);

}  // namespace kavsar::purchases

#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::orders {

// One instalment of an order's payment schedule as the orders subsystem stored it.
struct NasiyaScheduleItem {
    qint64 installmentNumber = 0;
    std::optional<QDateTime> dueDate;  // none when absent or not an ISO-8601 date(-time)
    double amount = 0.0;

    static NasiyaScheduleItem fromJson(const boost::json::value& value);
    bool operator==(const NasiyaScheduleItem&) const = default;
};

// A customer order as the order screens read it; only what the instalment sales read is
// kept. The server writes its amounts as numbers or as numeric text, so they are read from
// either.
struct Waiting {
    QString id;
    std::optional<QString> tradeId;  // the sale made from the order
    std::optional<QString> customerId;
    QString customerName;
    QString customerToliqism;
    QString customerFamilya;
    double totalSum = 0.0;
    double productsTotal = 0.0;
    double advancePayment = 0.0;
    double nasiyaTotal = 0.0;
    double nasiyaDownPaymentAmount = 0.0;
    qint64 nasiyaTermMonths = 0;
    bool nasiyaOfferAccepted = false;
    QList<NasiyaScheduleItem> nasiyaPaymentSchedule;

    static Waiting fromJson(const boost::json::value& value);
    bool isNasiya() const;
    bool operator==(const Waiting&) const = default;
};

}  // namespace kavsar::orders

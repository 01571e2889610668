#pragma once

#include "core/page_fwd.h"
#include "core/records/waiting/waiting_upload_model.h"
#include "core/records/workflow/workflow_models.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/fwd.hpp>

#include <optional>
#include <string_view>

namespace kavsar {

// One instalment of an order's payment schedule.
struct NasiyaScheduleItem {
    qint64 installmentNumber = 0;
    std::optional<QDateTime> dueDate;  // none when absent or not an ISO-8601 date(-time)
    double amount = 0.0;

    static NasiyaScheduleItem fromJson(const boost::json::value& value);
    bool operator==(const NasiyaScheduleItem&) const = default;
};

// A customer order as every order screen reads it. Orders are created through the point of
// sale's order request, so there is no writer. The server writes its amounts as numbers or
// as numeric text, so they are read from either; texts must be strings, while the ids and
// other "text or none" fields take any value's text form.
struct Waiting {
    QString id;
    QString description;
    double totalSum = 0.0;
    QString deliveryType = QStringLiteral("FREE");  // "FREE", "PER_KM" or "TAXI_CUSTOMER_PAYS"
    double productsTotal = 0.0;
    double deliveryFee = 0.0;
    double deliveryDistanceKm = 0.0;
    std::optional<QString> deliveryAddress;
    double advancePayment = 0.0;  // the advance already paid
    qint64 deliveryDate = 0;      // epoch milliseconds
    QString status;               // the name of the current workflow status
    std::optional<QString> statusId;
    QString branchName;
    QString userFirstName;  // the user who took the order
    QString userLastName;
    QString userUsername;
    QString customerName;
    QString customerToliqism;
    QString customerFamilya;
    std::optional<double> latitude;  // the delivery point, else the customer's
    std::optional<double> longitude;
    std::optional<double> customerDebt;
    std::optional<QString> deliveryCarId;
    QString driverFirstName;  // the driver of the assigned car
    QString driverLastName;
    QString driverUsername;
    QList<WaitingProductDtoList> waitingProductList;
    std::optional<QString> customerId;
    std::optional<QString> tradeId;  // the sale made from the order
    // The statuses the order may move to next; none when the server says nothing (no
    // restriction known), empty when nothing is allowed.
    std::optional<QStringList> allowedStatusIds;
    qint64 createdAt = 0;  // epoch milliseconds
    bool nasiyaOfferAccepted = false;
    std::optional<QString> nasiyaFirstPaymentDate;
    double nasiyaTotal = 0.0;
    double nasiyaDownPaymentPercent = 0.0;
    double nasiyaDownPaymentAmount = 0.0;
    double nasiyaRemainingAmount = 0.0;  // still owed
    qint64 nasiyaTermMonths = 0;
    QList<NasiyaScheduleItem> nasiyaPaymentSchedule;
    QList<WorkflowActionType> hideIfActionsExists;

    static Waiting fromJson(const boost::json::value& value);
    // A JSON array of orders read from its text, with the same values and errors as
    // toolkit::json::readList<Waiting> of the parsed text (`key` names the list in errors).
    static QList<Waiting> listFromJsonText(std::string_view text, std::string_view key);
    // An instalment order: the offer accepted, a term, or a schedule.
    bool isNasiya() const;
    // The delivery line of cards and dialogs.
    QString deliveryLabel(const Tr& tr) const;
    bool operator==(const Waiting&) const = default;
};

}  // namespace kavsar

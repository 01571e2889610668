#pragma once

#include "core/page_fwd.h"
#include "core/records/json/record_fields.h"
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

// The fields of a customer order. Those marked Unlisted are read by rules of their own: a key
// spelled apart from the member, a fallback between two keys, a timestamp, a list of names.
#define KAVSAR_WAITING_FIELDS(FIELD)                                                                 \
    FIELD(QString, id, {}, Kept, Unlisted) /* any value in its text form */                          \
    FIELD(QString, description, {})                                                                  \
    FIELD(double, totalSum, 0.0)                                                                     \
    /* "FREE", "PER_KM" or "TAXI_CUSTOMER_PAYS" */                                                   \
    FIELD(QString, deliveryType, QStringLiteral("FREE"), Kept, Unlisted)                             \
    FIELD(double, productsTotal, 0.0)                                                                \
    FIELD(double, deliveryFee, 0.0)                                                                  \
    FIELD(double, deliveryDistanceKm, 0.0)                                                           \
    FIELD(std::optional<QString>, deliveryAddress, {})                                               \
    FIELD(double, advancePayment, 0.0) /* the advance already paid */                                \
    FIELD(qint64, deliveryDate, 0)     /* epoch milliseconds */                                      \
    FIELD(QString, status, {})         /* the name of the current workflow status */                 \
    FIELD(std::optional<QString>, statusId, {})                                                      \
    FIELD(QString, branchName, {})                                                                   \
    FIELD(QString, userFirstName, {}) /* the user who took the order */                              \
    FIELD(QString, userLastName, {})                                                                 \
    FIELD(QString, userUsername, {})                                                                 \
    FIELD(QString, customerName, {})                                                                 \
    FIELD(QString, customerToliqism, {})                                                             \
    FIELD(QString, customerFamilya, {})                                                              \
    /* The delivery point, else the customer's. */                                                   \
    FIELD(std::optional<double>, latitude, {}, Kept, Unlisted)                                       \
    FIELD(std::optional<double>, longitude, {}, Kept, Unlisted)                                      \
    FIELD(std::optional<double>, customerDebt, {})                                                   \
    FIELD(std::optional<QString>, deliveryCarId, {})                                                 \
    FIELD(QString, driverFirstName, {}) /* the driver of the assigned car */                         \
    FIELD(QString, driverLastName, {})                                                               \
    FIELD(QString, driverUsername, {})                                                               \
    FIELD(QList<WaitingProductDtoList>, waitingProductList, {})                                      \
    FIELD(std::optional<QString>, customerId, {})                                                    \
    FIELD(std::optional<QString>, tradeId, {}) /* the sale made from the order */                    \
    /* The statuses the order may move to next; none when the server says nothing (no restriction */ \
    /* known), empty when nothing is allowed. */                                                     \
    FIELD(std::optional<QStringList>, allowedStatusIds, {}, Kept, Unlisted)                          \
    FIELD(qint64, createdAt, 0, Kept, Unlisted) /* epoch milliseconds */                             \
    FIELD(bool, nasiyaOfferAccepted, false, Kept, Unlisted)                                          \
    FIELD(std::optional<QString>, nasiyaFirstPaymentDate, {})                                        \
    FIELD(double, nasiyaTotal, 0.0)                                                                  \
    FIELD(double, nasiyaDownPaymentPercent, 0.0)                                                     \
    FIELD(double, nasiyaDownPaymentAmount, 0.0)                                                      \
    FIELD(double, nasiyaRemainingAmount, 0.0) /* still owed */                                       \
    FIELD(qint64, nasiyaTermMonths, 0, Kept, Unlisted)                                               \
    FIELD(QList<NasiyaScheduleItem>, nasiyaPaymentSchedule, {}, Kept, Unlisted)                      \
    FIELD(QList<WorkflowActionType>, hideIfActionsExists, {}, Kept, Unlisted)

// A customer order as every order screen reads it. Orders are created through the point of
// sale's order request, so there is no writer. The server writes its amounts as numbers or
// as numeric text, so they are read from either; texts must be strings, while the ids and
// other "text or none" fields take any value's text form.
struct Waiting {
    KAVSAR_WAITING_FIELDS(KAVSAR_RECORD_MEMBER)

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
KAVSAR_DESCRIBE_FIELDS(Waiting, (), KAVSAR_WAITING_FIELDS)

}  // namespace kavsar

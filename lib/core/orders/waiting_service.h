#pragma once

#include "core/repositories/repository_failures.h"

#include "core/page_fwd.h"
#include "core/repositories/lost_answer.h"
#include "core/orders/waiting.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <exception>
#include <memory>

#include <optional>
#include <stdexcept>

namespace kavsar {

// The one failure of the order list, whatever went wrong; a page words it by what it caught.
class WaitingListFailure : public RepositoryFailure {
public:
    explicit WaitingListFailure(std::exception_ptr caught)
        : RepositoryFailure(std::move(caught), "WaitingListFailure") {}
    const char* what() const noexcept override { return "API dan ma'lumot olishda xatolik"; }
};

// A status change the server refused; its text is the server's message.
class WaitingStatusUpdateException : public std::runtime_error {
public:
    WaitingStatusUpdateException(QString message, std::optional<QString> code);

    const QString& message() const { return m_message; }
    const std::optional<QString>& code() const { return m_code; }
    // The stock does not cover the order, by the server's code or its words.
    bool isNotEnoughProduct() const;

private:
    QString m_message;
    std::optional<QString> m_code;
};

// A status change whose answer was lost while the order could not be read to tell whether the
// server took it. It may be stored: nothing was sent again.
class WaitingStatusUnknown : public std::runtime_error {
public:
    WaitingStatusUnknown() : std::runtime_error("the status change's outcome is not known") {}
};

// One line of an order as the order screens edit it and send it back with a status change;
// only the ids, the quantity and the prices travel. The stock figure is the one the line came
// with: "availableAmount" from the order's own lines, or "amount" from elsewhere; none when
// the line carries no such figure.
struct WaitingProductUpdate {
    QString productId;
    QString productTypePriceId;
    QString productName;
    double quantity = 0.0;
    double salePrice = 0.0;
    double totalPrice = 0.0;
    std::optional<double> availableAmount;
    std::optional<double> amount;

    bool operator==(const WaitingProductUpdate&) const = default;
};

// What a status change carries besides the target status; none is sent as null.
struct WaitingStatusChange {
    std::optional<QString> deliveryCarId;
    std::optional<QString> description;
    std::optional<double> latitude;
    std::optional<double> longitude;
    std::optional<double> paymentAmount;
    std::optional<QString> paymentMethodId;
    QList<WaitingProductUpdate> updatedProducts;
};

// The optional filters of the order list; each is sent only when given and not empty.
struct WaitingListFilter {
    std::optional<QString> status;  // the status's name
    std::optional<QString> customerId;
    std::optional<QString> userId;
    std::optional<QString> deliveryCarId;
};

// The orders of a branch, over the shared client. A page makes one for itself.
class WaitingService {
public:
    explicit WaitingService(ApiClient& client);

    // GET /v1/waiting-query/{branchId}: the orders of "object"."content" in the server's
    // order; any other answer or failure is a WaitingListFailure.
    QCoro::Task<QList<Waiting>> fetchWaitingList(QString branchId, int page, int size, WaitingListFilter filter = {});
    // GET /waiting/by-id/{id}: the order, or none when the server does not give it.
    // Transport failures reach the caller.
    QCoro::Task<std::optional<Waiting>> getWaitingById(QString id);
    // PUT /v1/waiting-query/update-status/{waitingId}: the answer's body when its "success"
    // is true, whatever the status; otherwise a WaitingStatusUpdateException. Transport
    // failures and server errors reach the caller.
    QCoro::Task<boost::json::object> updateWaitingStatus(QString waitingId, QString statusId,
                                                         WaitingStatusChange change = {});
    // updateWaitingStatus, so that a lost answer never books an order's advance twice: the
    // change carries nothing that tells a resend from a new one, so after a lost answer the
    // order as the server holds it (GET /waiting/by-id/{id}) tells whether it moved to the
    // target, and a change still unknown is asked about before anything is sent again.
    // Answers the sale made from the order, when the server named one. Throws the send's
    // failure when the change was not taken, and WaitingStatusUnknown when the order could
    // not be read.
    QCoro::Task<std::optional<QString>> changeWaitingStatus(QString waitingId, QString statusId,
                                                            WaitingStatusChange change = {});

    // Whether a caught error means the stock does not cover the order, which the order
    // screens answer with the product dialog instead of an error text.
    static bool isNotEnoughProductError(const std::exception& error);
    // The server's words for it, which that dialog shows too.
    static constexpr char kNotEnoughProduct[] = "NOT ENOUGH PRODUCT";

private:
    ApiClient& m_client;
    // A status change whose answer was lost and that the order did not show yet is looked for
    // before the next one goes out.
    WriteOnce m_changes;
};

}  // namespace kavsar

#pragma once

#include "core/page_fwd.h"

#include <QByteArray>
#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <exception>
#include <memory>
#include <optional>
#include <utility>

namespace kavsar {
class WritesInDoubt;
struct WriteResult;
}  // namespace kavsar

namespace kavsar::orders {

// The delivery cars' requests over the shared client's HTTP channel (its token step adds the
// bearer token). An answer below 500 comes back and only 200 is success, never 201; 500 and
// above, a time-out or no connection is a failure. Failures go to the console.

// The business's cars as the server sent them; none when there is no business to ask about (signed
// out). A list that did not load is a failure (ServerRefusal, ServerFault or no answer).
QCoro::Task<std::optional<QList<boost::json::object>>> readCars(ApiClient& client);
// The same, none also when the list did not load.
QCoro::Task<std::optional<QList<boost::json::object>>> fetchCars(ApiClient& client);

enum class CarDeletion { Deleted, Refused, Failed };
QCoro::Task<CarDeletion> deleteCar(ApiClient& client, QString id);

// The business's users, offered as drivers; empty when they did not load.
QCoro::Task<QList<boost::json::object>> fetchDrivers(ApiClient& client);

// What the car dialog sends: a new car as a multipart form (with its photo, when one was
// picked), a change of an existing one as JSON without a photo.
struct CarForm {
    QString carId;  // empty for a new car
    QString driverId;
    QString model;
    QString color;
    QString carNumber;
    std::optional<QByteArray> photo;
};
// True when the server answered 200.
QCoro::Task<bool> submitCar(ApiClient& client, CarForm form);

// One car on one day: the "object" of an answer that is a JSON object with that key (which
// may be null), whatever the status; none for any other answer and for a failure.
QCoro::Task<std::optional<boost::json::value>> fetchCarDetails(ApiClient& client, QString carId, QDate day);

// The business's pay methods: the "object" list of a 200 answer with a body (empty when it
// has none); none for any other answer.
QCoro::Task<std::optional<QList<boost::json::object>>> fetchPayMethods(ApiClient& client);

// The business's branches as id and name; none without a stored token (nothing is asked),
// and for any answer but a 200 with "success" true.
QCoro::Task<std::optional<QList<std::pair<QString, QString>>>> fetchAllBranches(ApiClient& client);

// An expense booked against a car.
struct CarExpense {
    QString carId;
    double amount = 0;  // rounded to cents before it is sent
    QString branchId;
    QString payMethodId;
    QString description;  // sent as null when empty
};
// The body the expense is sent with, its keys in the server's order.
boost::json::object expenseBody(const CarExpense& expense);
// The status the server answered; throws for 500 and above, a time-out or no connection.
QCoro::Task<int> submitExpense(ApiClient& client, CarExpense expense);

// An expense the server answered with another status than 200: it did not book it.
class CarExpenseRefused : public std::exception {
public:
    explicit CarExpenseRefused(int status) : m_status(status) {}
    int status() const { return m_status; }
    const char* what() const noexcept override { return "the car expense was refused"; }

private:
    int m_status;
};

// Sends a car's expenses so that one whose answer was lost is never booked twice: an expense
// carries nothing that tells a resend from a new one, so the car's details of the day
// (fetchCarDetails' request), by amount and note among the expenses made since it was sent,
// beyond those this sender saw booked, tell whether the server took it. One per form: an
// expense still unknown is asked about before anything more goes out.
class CarExpenseSender {
public:
    explicit CarExpenseSender(WritesInDoubt& doubts);
    ~CarExpenseSender();

    // Done when the server booked it (a 200, or its details after a lost answer); Failed with
    // CarExpenseRefused or the send's failure when it did not; Unknown when the details could
    // not say.
    QCoro::Task<WriteResult> send(ApiClient& client, CarExpense expense);

private:
    struct State;
    // Shared with a send still out, which may end after the form is gone.
    std::shared_ptr<State> m_state;
};

}  // namespace kavsar::orders

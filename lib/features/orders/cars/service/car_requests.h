#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar {
class ApiClient;
}  // namespace kavsar

namespace kavsar::orders {

// The delivery cars' requests over the shared client's HTTP channel (its token step adds the
// bearer token). An answer below 500 comes back and only 200 is success, never 201; 500 and
// above, a time-out or no connection is a failure. Failures go to the console.

// The business's cars as the server sent them; none when the list did not load.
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

}  // namespace kavsar::orders

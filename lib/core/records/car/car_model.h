#pragma once

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QString>

#include <optional>

namespace kavsar {

// A car of the business as the server lists it.
struct CarModel {
    QString id;
    QString driver;
    QString model;
    QString color;   // six hexadecimal digits, with or without "#"
    QString number;  // the plate number
    double price = 0.0;
    QString file;  // attachment id of the picture
    double amount = 0.0;

    static CarModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const CarModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(CarModel, (), (id, driver, model, color, number, price, file, amount))

// A car to create.
struct CarUploadModel {
    QString driver;
    QString model;
    QString color;
    QString carNumber;
    double price = 0.0;
    QString file;
    QString businessId;

    struct Changes {
        std::optional<QString> driver{};
        std::optional<QString> model{};
        std::optional<QString> color{};
        std::optional<QString> carNumber{};
        std::optional<double> price{};
        std::optional<QString> file{};
        std::optional<QString> businessId{};
    };

    boost::json::object toJson() const;
    CarUploadModel copyWith(const Changes& changes) const;
    bool operator==(const CarUploadModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(CarUploadModel, (), (driver, model, color, carNumber, price, file, businessId))
BOOST_DESCRIBE_STRUCT(CarUploadModel::Changes, (), (driver, model, color, carNumber, price, file, businessId))

// One expense ("EXPENSIVE") or income ("INCOME") entry of a car. `id` is the car's; copies
// keep the car and the entry kind.
struct CarInvoiceModel {
    QString id;
    double amount = 0.0;
    QString type;
    QString description;
    QString branch;  // branch id
    QString pay;     // pay method id
    double mileage = 0.0;

    struct Changes {
        std::optional<double> amount{};
        std::optional<QString> description{};
        std::optional<QString> branch{};
        std::optional<QString> pay{};
        std::optional<double> mileage{};
    };

    boost::json::object toJson() const;
    CarInvoiceModel copyWith(const Changes& changes) const;
    bool operator==(const CarInvoiceModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(CarInvoiceModel, (), (id, amount, type, description, branch, pay, mileage))
BOOST_DESCRIBE_STRUCT(CarInvoiceModel::Changes, (), (amount, description, branch, pay, mileage))

}  // namespace kavsar

#pragma once

#include "core/records/json/record_fields.h"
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

#define KAVSAR_CAR_UPLOAD_MODEL_FIELDS(FIELD) \
    FIELD(QString, driver, {}, Given)         \
    FIELD(QString, model, {}, Given)          \
    FIELD(QString, color, {}, Given)          \
    FIELD(QString, carNumber, {}, Given)      \
    FIELD(double, price, 0.0, Given)          \
    FIELD(QString, file, {}, Given)           \
    FIELD(QString, businessId, {}, Given)

// A car to create.
struct CarUploadModel {
    KAVSAR_CAR_UPLOAD_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    struct Changes {
        KAVSAR_CAR_UPLOAD_MODEL_FIELDS(KAVSAR_RECORD_CHANGE)
    };

    boost::json::object toJson() const;
    CarUploadModel copyWith(const Changes& changes) const;
    bool operator==(const CarUploadModel&) const = default;
};
KAVSAR_DESCRIBE_RECORD(CarUploadModel, (), KAVSAR_CAR_UPLOAD_MODEL_FIELDS)

#define KAVSAR_CAR_INVOICE_MODEL_FIELDS(FIELD)            \
    FIELD(QString, id, {}, Kept)                          \
    FIELD(double, amount, 0.0, Given)                     \
    FIELD(QString, type, {}, Kept)                        \
    FIELD(QString, description, {}, Given)                \
    FIELD(QString, branch, {}, Given) /* branch id */     \
    FIELD(QString, pay, {}, Given)    /* pay method id */ \
    FIELD(double, mileage, 0.0, Given)

// One expense ("EXPENSIVE") or income ("INCOME") entry of a car. `id` is the car's; copies
// keep the car and the entry kind.
struct CarInvoiceModel {
    KAVSAR_CAR_INVOICE_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    struct Changes {
        KAVSAR_CAR_INVOICE_MODEL_FIELDS(KAVSAR_RECORD_CHANGE)
    };

    boost::json::object toJson() const;
    CarInvoiceModel copyWith(const Changes& changes) const;
    bool operator==(const CarInvoiceModel&) const = default;
};
KAVSAR_DESCRIBE_RECORD(CarInvoiceModel, (), KAVSAR_CAR_INVOICE_MODEL_FIELDS)

}  // namespace kavsar

#pragma once

// The body of the production-run create request.

#include "core/records/manufacturing/content_upload_model.h"

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

// An employee on a production run.
struct ProductionEmployeeDto {
    // The user's identifier.
    std::optional<QString> userId;
    // The pay for this run; 0 when the employee is added.
    double salary = 0.0;
    // First and last name joined by one space, for display; not sent.
    QString name;

    // Only the pay changes once the employee is on the run.
    struct Changes {
        std::optional<double> salary = std::nullopt;
    };

    boost::json::object toJson() const;
    ProductionEmployeeDto copyWith(const Changes& changes) const;
    bool operator==(const ProductionEmployeeDto&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductionEmployeeDto, (), (userId, salary))
BOOST_DESCRIBE_STRUCT(ProductionEmployeeDto::Changes, (), (salary))

// The body of POST "production".
struct ProductionUploadModel {
    QString branchId;
    double contentPrice = 0.0;
    QList<ContentProductDtoList> contentProductDtoList;
    double cost = 0.0;
    QList<CostDtoList> costDtoList;
    bool costEachOne = false;
    // ISO-8601 local date-time text.
    QString date;
    QString description;
    qint64 invalid = 0;
    // The lines lost.
    QList<ContentProductDtoList> lossContentProductDtoList;
    QString productId;
    QString productTypePriceId;
    // The chosen work shift's code ("DEN", "NOCH", "3-smen", ...); empty for none.
    QString selectedSmen;
    double totalPrice = 0.0;
    // The quantity made.
    double totalQuantity = 0.0;
    // The recipe's quantity the run started from; not sent, and a copy keeps it.
    double notChangedTotalQuantity = 0.0;
    QList<ProductionEmployeeDto> employeeDtoList;

    // The fields a copy may change; a field given no value keeps the current one.
    struct Changes {
        std::optional<QString> branchId = std::nullopt;
        std::optional<double> contentPrice = std::nullopt;
        std::optional<QList<ContentProductDtoList>> contentProductDtoList = std::nullopt;
        std::optional<double> cost = std::nullopt;
        std::optional<QList<CostDtoList>> costDtoList = std::nullopt;
        std::optional<QString> date = std::nullopt;
        std::optional<QString> description = std::nullopt;
        std::optional<qint64> invalid = std::nullopt;
        std::optional<QList<ContentProductDtoList>> lossContentProductDtoList = std::nullopt;
        std::optional<QString> productId = std::nullopt;
        std::optional<QString> productTypePriceId = std::nullopt;
        std::optional<QString> selectedSmen = std::nullopt;
        std::optional<double> totalPrice = std::nullopt;
        std::optional<double> totalQuantity = std::nullopt;
        std::optional<QList<ProductionEmployeeDto>> employeeDtoList = std::nullopt;
    };

    boost::json::object toJson() const;
    ProductionUploadModel copyWith(const Changes& changes) const;
    bool operator==(const ProductionUploadModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(ProductionUploadModel, (),
                      (branchId, contentPrice, contentProductDtoList, cost, costDtoList, costEachOne, date, description,
                       invalid, lossContentProductDtoList, productId, productTypePriceId, selectedSmen, totalPrice,
                       totalQuantity, employeeDtoList))
BOOST_DESCRIBE_STRUCT(ProductionUploadModel::Changes, (),
                      (branchId, contentPrice, contentProductDtoList, cost, costDtoList, date, description, invalid,
                       lossContentProductDtoList, productId, productTypePriceId, selectedSmen, totalPrice,
                       totalQuantity, employeeDtoList))

}  // namespace kavsar

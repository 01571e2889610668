#pragma once

// The body of the production-run create request.

#include "core/records/json/record_fields.h"
#include "core/records/manufacturing/content_upload_model.h"

#include "toolkit/json/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

#define KAVSAR_PRODUCTION_EMPLOYEE_DTO_FIELDS(FIELD)                      \
    /* The user's identifier. */                                          \
    FIELD(std::optional<QString>, userId, {}, Kept)                       \
    /* The pay for this run; 0 when the employee is added. */             \
    FIELD(double, salary, 0.0, Given)                                     \
    /* First and last name joined by one space, for display; not sent. */ \
    FIELD(QString, name, {}, Kept, Unlisted)

// An employee on a production run.
struct ProductionEmployeeDto {
    KAVSAR_PRODUCTION_EMPLOYEE_DTO_FIELDS(KAVSAR_RECORD_MEMBER)

    // Only the pay changes once the employee is on the run.
    struct Changes {
        KAVSAR_PRODUCTION_EMPLOYEE_DTO_FIELDS(KAVSAR_RECORD_CHANGE)
    };

    boost::json::object toJson() const;
    ProductionEmployeeDto copyWith(const Changes& changes) const;
    bool operator==(const ProductionEmployeeDto&) const = default;
};
KAVSAR_DESCRIBE_RECORD(ProductionEmployeeDto, (), KAVSAR_PRODUCTION_EMPLOYEE_DTO_FIELDS)

#define KAVSAR_PRODUCTION_UPLOAD_MODEL_FIELDS(FIELD)                                   \
    FIELD(QString, branchId, {}, Given)                                                \
    FIELD(double, contentPrice, 0.0, Given)                                            \
    FIELD(QList<ContentProductDtoList>, contentProductDtoList, {}, Given)              \
    FIELD(double, cost, 0.0, Given)                                                    \
    FIELD(QList<CostDtoList>, costDtoList, {}, Given)                                  \
    FIELD(bool, costEachOne, false, Kept)                                              \
    /* ISO-8601 local date-time text. */                                               \
    FIELD(QString, date, {}, Given)                                                    \
    FIELD(QString, description, {}, Given)                                             \
    FIELD(qint64, invalid, 0, Given)                                                   \
    /* The lines lost. */                                                              \
    FIELD(QList<ContentProductDtoList>, lossContentProductDtoList, {}, Given)          \
    FIELD(QString, productId, {}, Given)                                               \
    FIELD(QString, productTypePriceId, {}, Given)                                      \
    /* The chosen work shift's code ("DEN", "NOCH", "3-smen", ...); empty for none. */ \
    FIELD(QString, selectedSmen, {}, Given)                                            \
    FIELD(double, totalPrice, 0.0, Given)                                              \
    /* The quantity made. */                                                           \
    FIELD(double, totalQuantity, 0.0, Given)                                           \
    /* The recipe's quantity the run started from; not sent, and a copy keeps it. */   \
    FIELD(double, notChangedTotalQuantity, 0.0, Kept, Unlisted)                        \
    FIELD(QList<ProductionEmployeeDto>, employeeDtoList, {}, Given)

// The body of POST "production".
struct ProductionUploadModel {
    KAVSAR_PRODUCTION_UPLOAD_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    // The fields a copy may change; a field given no value keeps the current one.
    struct Changes {
        KAVSAR_PRODUCTION_UPLOAD_MODEL_FIELDS(KAVSAR_RECORD_CHANGE)
    };

    boost::json::object toJson() const;
    ProductionUploadModel copyWith(const Changes& changes) const;
    bool operator==(const ProductionUploadModel&) const = default;
};
KAVSAR_DESCRIBE_RECORD(ProductionUploadModel, (), KAVSAR_PRODUCTION_UPLOAD_MODEL_FIELDS)

}  // namespace kavsar

#pragma once

// The body of the recipe create and edit requests.

#include "core/records/json/record_fields.h"
#include "core/records/manufacturing/cost_type_model.h"

#include "toolkit/json/json.h"

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

#define KAVSAR_CONTENT_PRODUCT_DTO_LIST_FIELDS(FIELD)                     \
    FIELD(bool, byProduct, false, Given)                                  \
    FIELD(QString, productId, {}, Kept)                                   \
    /* Written only when it has a value (an empty one included). */       \
    FIELD(std::optional<QString>, productTypePriceId, {}, Kept, Unlisted) \
    FIELD(double, quantity, 0.0, Given)                                   \
    FIELD(double, totalPrice, 0.0, Given)                                 \
    FIELD(double, productWarehouseAmount, 0.0, Kept)                      \
    /* The quantity the line was loaded with. */                          \
    FIELD(double, notChangedQuantity, 0.0, Kept, Unlisted)                \
    FIELD(QString, barcode, {}, Kept, Unlisted)                           \
    FIELD(QString, productName, {}, Kept, Unlisted)                       \
    /* The unit price. */                                                 \
    FIELD(double, price, 0.0, Kept, Unlisted)                             \
    FIELD(double, salePrice, 0.0, Kept, Unlisted)                         \
    FIELD(QString, measurementName, {}, Kept, Unlisted)

// One ingredient line to send; the fields after productWarehouseAmount serve the editors only.
struct ContentProductDtoList {
    KAVSAR_CONTENT_PRODUCT_DTO_LIST_FIELDS(KAVSAR_RECORD_MEMBER)

    // The fields a copy may change; a field given no value keeps the current one.
    struct Changes {
        KAVSAR_CONTENT_PRODUCT_DTO_LIST_FIELDS(KAVSAR_RECORD_CHANGE)
    };

    boost::json::object toJson() const;
    ContentProductDtoList copyWith(const Changes& changes) const;
    bool operator==(const ContentProductDtoList&) const = default;
};
KAVSAR_DESCRIBE_RECORD(ContentProductDtoList, (), KAVSAR_CONTENT_PRODUCT_DTO_LIST_FIELDS)

#define KAVSAR_COST_DTO_LIST_FIELDS(FIELD) \
    FIELD(QString, costTypeId, {}, Given)  \
    FIELD(double, sum, 0.0, Given)         \
    /* The chosen cost type; not sent. */  \
    FIELD(std::optional<GetLessProduct>, lessProduct, {}, Filled, Unlisted)

// One extra cost line to send.
struct CostDtoList {
    KAVSAR_COST_DTO_LIST_FIELDS(KAVSAR_RECORD_MEMBER)

    // The fields a copy may change; a field given no value keeps the current one.
    struct Changes {
        KAVSAR_COST_DTO_LIST_FIELDS(KAVSAR_RECORD_CHANGE)
    };

    boost::json::object toJson() const;
    CostDtoList copyWith(const Changes& changes) const;
    bool operator==(const CostDtoList&) const = default;
};
KAVSAR_DESCRIBE_RECORD(CostDtoList, (), KAVSAR_COST_DTO_LIST_FIELDS)

// The line to send for a stored cost of `sum` under `costTypeId`, which a recipe or a run
// started from one carries: its cost type is the first of `costTypes` with that identifier,
// or none when none has it.
CostDtoList costLineFor(const QString& costTypeId, double sum, const QList<GetLessProduct>& costTypes);

#define KAVSAR_CONTENT_UPLOAD_MODEL_FIELDS(FIELD)                                       \
    FIELD(QString, branchId, {}, Given)                                                 \
    FIELD(double, contentPrice, 0.0, Given)                                             \
    FIELD(QList<ContentProductDtoList>, contentProductDtoList, {}, Given)               \
    FIELD(double, cost, 0.0, Given)                                                     \
    FIELD(double, salaryCost, 0.0, Given)                                               \
    FIELD(QList<CostDtoList>, costDtoList, {}, Given)                                   \
    /* The editor's mode "eachOne" when true, "price" when false. */                    \
    FIELD(bool, costEachOne, false, Given)                                              \
    /* For display; not sent. */                                                        \
    FIELD(QString, productName, {}, Kept, Unlisted)                                     \
    /* Empty when the recipe has no product, and the variant empty when it has none. */ \
    FIELD(QString, productId, {}, Given)                                                \
    FIELD(QString, productTypePriceId, {}, Given)                                       \
    FIELD(double, quantity, 0.0, Given)                                                 \
    FIELD(double, totalPrice, 0.0, Given)

// The body of POST "content" and PUT "content/{id}".
struct ContentUploadModel {
    KAVSAR_CONTENT_UPLOAD_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    // The fields a copy may change; a field given no value keeps the current one.
    struct Changes {
        KAVSAR_CONTENT_UPLOAD_MODEL_FIELDS(KAVSAR_RECORD_CHANGE)
    };

    boost::json::object toJson() const;
    ContentUploadModel copyWith(const Changes& changes) const;
    bool operator==(const ContentUploadModel&) const = default;
};
KAVSAR_DESCRIBE_RECORD(ContentUploadModel, (), KAVSAR_CONTENT_UPLOAD_MODEL_FIELDS)

}  // namespace kavsar

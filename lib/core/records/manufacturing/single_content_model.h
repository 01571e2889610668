#pragma once

// A recipe with its lines, costs and production run (the full form).

#include "core/records/json/record_fields.h"
#include "core/records/manufacturing/content_upload_model.h"
#include "core/records/manufacturing/cost_type_model.h"
#include "core/records/manufacturing/get_content_model.h"
#include "core/records/manufacturing/production_model.h"
#include "core/records/products/product_info.h"

#include "toolkit/json/json.h"

#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

namespace kavsar {

#define KAVSAR_COST_GET_DTO_LIST_FIELDS(FIELD)                                                   \
    FIELD(QString, costTypeId, {})                                                               \
    FIELD(QString, costTypeName, {})                                                             \
    /* Read as a decimal: a stored sum of 1500.75 comes back, and is saved again, as 1500.75. */ \
    FIELD(double, sum, 0.0)

// One cost line of a recipe read in the full form.
struct CostGetDtoList {
    KAVSAR_COST_GET_DTO_LIST_FIELDS(KAVSAR_RECORD_MEMBER)

    static CostGetDtoList fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const CostGetDtoList&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(CostGetDtoList, (), KAVSAR_COST_GET_DTO_LIST_FIELDS)

#define KAVSAR_CONTENT_PRODUCT_LIST_FIELDS(FIELD)           \
    FIELD(QString, id, {})                                  \
    FIELD(qint64, createdAt, 0)                             \
    /* The empty recipe when the server sends none. */      \
    FIELD(ContentModel, content, {})                        \
    FIELD(std::optional<ProductInfo>, product, {})          \
    FIELD(std::optional<ProductInfo>, productTypePrice, {}) \
    FIELD(double, quantity, 0.0)                            \
    FIELD(double, totalPrice, 0.0)                          \
    FIELD(bool, byProduct, false)                           \
    FIELD(bool, lossProduct, false)                         \
    FIELD(double, productWarehouseAmount, 0.0)

// One ingredient line of a recipe read in the full form.
struct ContentProductList {
    KAVSAR_CONTENT_PRODUCT_LIST_FIELDS(KAVSAR_RECORD_MEMBER)

    static ContentProductList fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ContentProductList&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(ContentProductList, (), KAVSAR_CONTENT_PRODUCT_LIST_FIELDS)

#define KAVSAR_SINGLE_CONTENT_MODEL_FIELDS(FIELD)            \
    FIELD(ContentModel, content, {})                         \
    FIELD(QList<CostGetDtoList>, costGetDtoList, {})         \
    FIELD(QList<ContentProductList>, contentProductList, {}) \
    /* The run that belongs to the recipe, if any. */        \
    FIELD(std::optional<ProductionModel>, production, {})

// The answer of GET "content/{id}".
struct SingleContentModel {
    KAVSAR_SINGLE_CONTENT_MODEL_FIELDS(KAVSAR_RECORD_MEMBER)

    static SingleContentModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const SingleContentModel&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(SingleContentModel, (), KAVSAR_SINGLE_CONTENT_MODEL_FIELDS)

// A recipe, or one of its lines, that names neither a product nor a variant: there is
// nothing to make or to use, so it cannot be edited as a recipe.
class RecipeWithoutProductError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Turns a recipe read in its full form into the record that edits it.
struct ParseToUpload {
    // Each line takes its names and prices from its product, or from its variant when it has
    // no product; a cost line gets the first of `costTypes` with its identifier, or no cost
    // type when none has it. The branch is left empty for the editor to fill when it sends.
    // Throws RecipeWithoutProductError when the recipe or a line has neither a product nor a
    // variant.
    static ContentUploadModel getContentUploadModel(const SingleContentModel& recipe,
                                                    const QList<GetLessProduct>& costTypes);
};

}  // namespace kavsar

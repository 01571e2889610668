#pragma once

// A recipe with its lines, costs and production run (the full form).

#include "core/records/manufacturing/content_upload_model.h"
#include "core/records/manufacturing/cost_type_model.h"
#include "core/records/manufacturing/get_content_model.h"
#include "core/records/manufacturing/production_model.h"
#include "core/records/products/product_info.h"

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

namespace kavsar {

// One cost line of a recipe read in the full form.
struct CostGetDtoList {
    QString costTypeId;
    QString costTypeName;
    // Read as a decimal: a stored sum of 1500.75 comes back, and is saved again, as 1500.75.
    double sum = 0.0;

    static CostGetDtoList fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const CostGetDtoList&) const = default;
};
BOOST_DESCRIBE_STRUCT(CostGetDtoList, (), (costTypeId, costTypeName, sum))

// One ingredient line of a recipe read in the full form.
struct ContentProductList {
    QString id;
    qint64 createdAt = 0;
    // The empty recipe when the server sends none.
    ContentModel content;
    std::optional<ProductInfo> product;
    std::optional<ProductInfo> productTypePrice;
    double quantity = 0.0;
    double totalPrice = 0.0;
    bool byProduct = false;
    bool lossProduct = false;
    double productWarehouseAmount = 0.0;

    static ContentProductList fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const ContentProductList&) const = default;
};
BOOST_DESCRIBE_STRUCT(ContentProductList, (),
                      (id, createdAt, content, product, productTypePrice, quantity, totalPrice, byProduct, lossProduct,
                       productWarehouseAmount))

// The answer of GET "content/{id}".
struct SingleContentModel {
    ContentModel content;
    QList<CostGetDtoList> costGetDtoList;
    QList<ContentProductList> contentProductList;
    // The run that belongs to the recipe, if any.
    std::optional<ProductionModel> production;

    static SingleContentModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const SingleContentModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(SingleContentModel, (), (content, costGetDtoList, contentProductList, production))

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

#pragma once

// The body of the recipe create and edit requests.

#include "core/records/manufacturing/cost_type_model.h"

#include "toolkit/json/json.h"

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

// One ingredient line to send; the fields after totalPrice serve the editors only.
struct ContentProductDtoList {
    bool byProduct = false;
    QString productId;
    double productWarehouseAmount = 0.0;
    // Written only when it has a value (an empty one included).
    std::optional<QString> productTypePriceId;
    double quantity = 0.0;
    double totalPrice = 0.0;
    // The quantity the line was loaded with.
    double notChangedQuantity = 0.0;
    QString barcode;
    QString productName;
    // The unit price.
    double price = 0.0;
    double salePrice = 0.0;
    QString measurementName;

    // The fields a copy may change; a field given no value keeps the current one.
    struct Changes {
        std::optional<bool> byProduct = std::nullopt;
        std::optional<double> quantity = std::nullopt;
        std::optional<double> totalPrice = std::nullopt;
    };

    boost::json::object toJson() const;
    ContentProductDtoList copyWith(const Changes& changes) const;
    bool operator==(const ContentProductDtoList&) const = default;
};
BOOST_DESCRIBE_STRUCT(ContentProductDtoList, (), (byProduct, productId, quantity, totalPrice, productWarehouseAmount))
BOOST_DESCRIBE_STRUCT(ContentProductDtoList::Changes, (), (byProduct, quantity, totalPrice))

// One extra cost line to send.
struct CostDtoList {
    QString costTypeId;
    double sum = 0.0;
    // The chosen cost type; not sent.
    std::optional<GetLessProduct> lessProduct;

    // The fields a copy may change; a field given no value keeps the current one.
    struct Changes {
        std::optional<QString> costTypeId = std::nullopt;
        std::optional<double> sum = std::nullopt;
        std::optional<GetLessProduct> lessProduct = std::nullopt;
    };

    boost::json::object toJson() const;
    CostDtoList copyWith(const Changes& changes) const;
    bool operator==(const CostDtoList&) const = default;
};
BOOST_DESCRIBE_STRUCT(CostDtoList, (), (costTypeId, sum))

// The body of POST "content" and PUT "content/{id}".
struct ContentUploadModel {
    QString branchId;
    double contentPrice = 0.0;
    QList<ContentProductDtoList> contentProductDtoList;
    double cost = 0.0;
    double salaryCost = 0.0;
    QList<CostDtoList> costDtoList;
    // The editor's mode "eachOne" when true, "price" when false.
    bool costEachOne = false;
    // For display; not sent.
    QString productName;
    // Empty when the recipe has no product, and the variant empty when it has none.
    QString productId;
    QString productTypePriceId;
    double quantity = 0.0;
    double totalPrice = 0.0;

    // The fields a copy may change; a field given no value keeps the current one.
    struct Changes {
        std::optional<QString> branchId = std::nullopt;
        std::optional<double> contentPrice = std::nullopt;
        std::optional<QList<ContentProductDtoList>> contentProductDtoList = std::nullopt;
        std::optional<double> cost = std::nullopt;
        std::optional<double> salaryCost = std::nullopt;
        std::optional<QList<CostDtoList>> costDtoList = std::nullopt;
        std::optional<bool> costEachOne = std::nullopt;
        std::optional<QString> productId = std::nullopt;
        std::optional<QString> productTypePriceId = std::nullopt;
        std::optional<double> quantity = std::nullopt;
        std::optional<double> totalPrice = std::nullopt;
    };

    boost::json::object toJson() const;
    ContentUploadModel copyWith(const Changes& changes) const;
    bool operator==(const ContentUploadModel&) const = default;
};
BOOST_DESCRIBE_STRUCT(ContentUploadModel, (),
                      (branchId, contentPrice, contentProductDtoList, cost, salaryCost, costDtoList, costEachOne,
                       productId, productTypePriceId, quantity, totalPrice))
BOOST_DESCRIBE_STRUCT(ContentUploadModel::Changes, (),
                      (branchId, contentPrice, contentProductDtoList, cost, salaryCost, costDtoList, costEachOne,
                       productId, productTypePriceId, quantity, totalPrice))

}  // namespace kavsar

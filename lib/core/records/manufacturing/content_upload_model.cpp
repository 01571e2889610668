#include "core/records/manufacturing/content_upload_model.h"

#include "core/records/json/copy_with.h"

namespace kavsar {

using toolkit::json::put;

boost::json::object ContentProductDtoList::toJson() const {
    boost::json::object o;
    o.reserve(6);
    put(o, "byProduct", byProduct);
    put(o, "productId", productId);
    put(o, "quantity", quantity);
    put(o, "totalPrice", totalPrice);
    put(o, "productWarehouseAmount", productWarehouseAmount);
    if (productTypePriceId)
        put(o, "productTypePriceId", *productTypePriceId);
    return o;
}

ContentProductDtoList ContentProductDtoList::copyWith(const Changes& changes) const {
    ContentProductDtoList copy = *this;
    takeChange(copy.byProduct, changes.byProduct);
    takeChange(copy.quantity, changes.quantity);
    takeChange(copy.totalPrice, changes.totalPrice);
    return copy;
}

boost::json::object CostDtoList::toJson() const {
    boost::json::object o;
    o.reserve(2);
    put(o, "costTypeId", costTypeId);
    put(o, "sum", sum);
    return o;
}

CostDtoList CostDtoList::copyWith(const Changes& changes) const {
    CostDtoList copy = *this;
    takeChange(copy.costTypeId, changes.costTypeId);
    takeChange(copy.sum, changes.sum);
    takeChange(copy.lessProduct, changes.lessProduct);
    return copy;
}

boost::json::object ContentUploadModel::toJson() const {
    boost::json::object o;
    o.reserve(11);
    put(o, "branchId", branchId);
    put(o, "contentPrice", contentPrice);
    put(o, "contentProductDtoList", contentProductDtoList);
    put(o, "cost", cost);
    put(o, "salaryCost", salaryCost);
    put(o, "costDtoList", costDtoList);
    put(o, "costEachOne", costEachOne);
    put(o, "productId", productId);
    put(o, "productTypePriceId", productTypePriceId);
    put(o, "quantity", quantity);
    put(o, "totalPrice", totalPrice);
    return o;
}

ContentUploadModel ContentUploadModel::copyWith(const Changes& changes) const {
    ContentUploadModel copy = *this;
    takeChange(copy.branchId, changes.branchId);
    takeChange(copy.contentPrice, changes.contentPrice);
    takeChange(copy.contentProductDtoList, changes.contentProductDtoList);
    takeChange(copy.cost, changes.cost);
    takeChange(copy.salaryCost, changes.salaryCost);
    takeChange(copy.costDtoList, changes.costDtoList);
    takeChange(copy.costEachOne, changes.costEachOne);
    takeChange(copy.productId, changes.productId);
    takeChange(copy.productTypePriceId, changes.productTypePriceId);
    takeChange(copy.quantity, changes.quantity);
    takeChange(copy.totalPrice, changes.totalPrice);
    return copy;
}

}  // namespace kavsar

#include "core/records/manufacturing/production_upload.h"

#include "core/records/json/copy_with.h"

namespace kavsar {

using toolkit::json::put;

boost::json::object ProductionEmployeeDto::toJson() const {
    boost::json::object o;
    o.reserve(2);
    put(o, "userId", userId);
    put(o, "salary", salary);
    return o;
}

ProductionEmployeeDto ProductionEmployeeDto::copyWith(const Changes& changes) const {
    ProductionEmployeeDto copy = *this;
    takeChange(copy.salary, changes.salary);
    return copy;
}

boost::json::object ProductionUploadModel::toJson() const {
    boost::json::object o;
    o.reserve(16);
    put(o, "branchId", branchId);
    put(o, "contentPrice", contentPrice);
    put(o, "contentProductDtoList", contentProductDtoList);
    put(o, "cost", cost);
    put(o, "costDtoList", costDtoList);
    put(o, "costEachOne", costEachOne);
    put(o, "date", date);
    put(o, "description", description);
    put(o, "invalid", invalid);
    put(o, "lossContentProductDtoList", lossContentProductDtoList);
    put(o, "productId", productId);
    put(o, "productTypePriceId", productTypePriceId);
    put(o, "selectedSmen", selectedSmen);
    put(o, "totalPrice", totalPrice);
    put(o, "totalQuantity", totalQuantity);
    put(o, "employeeDtoList", employeeDtoList);
    return o;
}

ProductionUploadModel ProductionUploadModel::copyWith(const Changes& changes) const {
    ProductionUploadModel copy = *this;
    takeChange(copy.branchId, changes.branchId);
    takeChange(copy.contentPrice, changes.contentPrice);
    takeChange(copy.contentProductDtoList, changes.contentProductDtoList);
    takeChange(copy.cost, changes.cost);
    takeChange(copy.costDtoList, changes.costDtoList);
    takeChange(copy.date, changes.date);
    takeChange(copy.description, changes.description);
    takeChange(copy.invalid, changes.invalid);
    takeChange(copy.lossContentProductDtoList, changes.lossContentProductDtoList);
    takeChange(copy.productId, changes.productId);
    takeChange(copy.productTypePriceId, changes.productTypePriceId);
    takeChange(copy.selectedSmen, changes.selectedSmen);
    takeChange(copy.totalPrice, changes.totalPrice);
    takeChange(copy.totalQuantity, changes.totalQuantity);
    takeChange(copy.employeeDtoList, changes.employeeDtoList);
    return copy;
}

}  // namespace kavsar

#include "core/records/manufacturing/content_upload_model.h"

#include "core/records/json/copy_with.h"
#include "toolkit/json/described.h"

#include <algorithm>

namespace kavsar {

using toolkit::json::put;
using toolkit::json::putFields;
using toolkit::json::writeDescribed;

boost::json::object ContentProductDtoList::toJson() const {
    boost::json::object o;
    putFields(o, *this);
    if (productTypePriceId)
        put(o, "productTypePriceId", *productTypePriceId);
    return o;
}

ContentProductDtoList ContentProductDtoList::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
}

boost::json::object CostDtoList::toJson() const {
    return writeDescribed(*this);
}

CostDtoList CostDtoList::copyWith(const Changes& changes) const {
    CostDtoList copy = withChanges(*this, changes);
    takeChange(copy.lessProduct, changes.lessProduct);
    return copy;
}

CostDtoList costLineFor(const QString& costTypeId, double sum, const QList<GetLessProduct>& costTypes) {
    CostDtoList cost;
    cost.costTypeId = costTypeId;
    cost.sum = sum;
    const auto type = std::find_if(costTypes.cbegin(), costTypes.cend(),
                                   [&costTypeId](const GetLessProduct& each) { return each.id == costTypeId; });
    if (type != costTypes.cend())
        cost.lessProduct = *type;
    return cost;
}

boost::json::object ContentUploadModel::toJson() const {
    return writeDescribed(*this);
}

ContentUploadModel ContentUploadModel::copyWith(const Changes& changes) const {
    return withChanges(*this, changes);
}

}  // namespace kavsar

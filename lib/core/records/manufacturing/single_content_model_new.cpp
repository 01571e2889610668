#include "core/records/manufacturing/single_content_model_new.h"

#include "core/records/manufacturing/required_fields.h"
#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::readDescribed;
using toolkit::json::Reader;
using toolkit::json::writeDescribed;

BranchModelNew BranchModelNew::fromJson(const boost::json::value& value) {
    return required::readDescribed<BranchModelNew>(value, "BranchModelNew");
}

boost::json::object BranchModelNew::toJson() const {
    return writeDescribed(*this);
}

ProductModelNew ProductModelNew::fromJson(const boost::json::value& value) {
    const Reader r(value, "ProductModelNew");
    ProductModelNew m;
    required::readFields(r, m);
    r.decimal("totalPrice");  // checked for its kind, not kept
    return m;
}

boost::json::object ProductModelNew::toJson() const {
    return writeDescribed(*this);
}

ContentProductModelNew ContentProductModelNew::fromJson(const boost::json::value& value) {
    const Reader r(value, "ContentProductModelNew");
    ContentProductModelNew m;
    required::readFieldsExcept(r, m, {"totalPrice"});
    m.totalPrice = r.decimal("totalPrice");
    return m;
}

boost::json::object ContentProductModelNew::toJson() const {
    return writeDescribed(*this);
}

CostGetDto CostGetDto::fromJson(const boost::json::value& value) {
    return required::readDescribed<CostGetDto>(value, "CostGetDto");
}

boost::json::object CostGetDto::toJson() const {
    return writeDescribed(*this);
}

ContentModelNew ContentModelNew::fromJson(const boost::json::value& value) {
    const Reader r(value, "ContentModelNew");
    ContentModelNew m;
    required::readFieldsExcept(r, m, {"costGetDtoList"});
    m.costGetDtoList = r.list<CostGetDto>("costGetDtoList");
    return m;
}

boost::json::object ContentModelNew::toJson() const {
    return writeDescribedExcept(*this, {"mainMeasurementName"});
}

boost::json::object SingleContentModelNew::toJson() const {
    return writeDescribed(*this);
}

ProductionUploadModel ParseToProductionUpload::getProductionUploadModel(const SingleContentModelNew& recipe,
                                                                        const QList<GetLessProduct>& lessProducts,
                                                                        const QDateTime& now) {
    const ContentModelNew& r = recipe.content;
    ProductionUploadModel run;
    run.branchId = r.branch.id;
    run.productId = r.product.id;
    run.contentPrice = r.contentPrice;
    run.totalPrice = r.totalPrice;
    run.cost = r.cost;
    run.costEachOne = r.costEachOne;
    run.totalQuantity = r.quantity;
    run.notChangedTotalQuantity = r.quantity;
    run.date = now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    for (const ContentProductModelNew& line : r.contentProducts) {
        ContentProductDtoList used;
        used.productId = line.product.id;
        used.productName = line.product.name;
        used.barcode = line.product.barcode;
        used.salePrice = line.product.salePrice;
        used.quantity = line.quantity;
        used.notChangedQuantity = line.quantity;
        used.totalPrice = line.totalPrice;
        used.price = line.quantity == 0.0 ? 0.0 : line.totalPrice / line.quantity;
        used.measurementName = line.measurementName.value_or(QString());
        used.byProduct = line.byProduct;
        used.productWarehouseAmount = line.productWarehouseAmount.value_or(0.0);
        used.productTypePriceId = QString();
        run.contentProductDtoList.push_back(std::move(used));
    }
    for (const CostGetDto& line : r.costGetDtoList)
        run.costDtoList.push_back(costLineFor(line.costTypeId, line.sum, lessProducts));
    return run;
}

}  // namespace kavsar

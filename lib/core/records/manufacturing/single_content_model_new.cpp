#include "core/records/manufacturing/single_content_model_new.h"

#include "core/records/manufacturing/required_fields.h"
#include "toolkit/json/described.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::readDescribed;
using toolkit::json::Reader;
using toolkit::json::readFields;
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
    readFields(r, m);
    m.id = required::text(r, "id");
    m.product = required::record<ProductModelNew>(r, "product");
    m.quantity = required::decimal(r, "quantity");
    m.byProduct = required::boolean(r, "byProduct");
    m.lossProduct = required::boolean(r, "lossProduct");
    return m;
}

boost::json::object ContentProductModelNew::toJson() const {
    boost::json::object o;
    o.reserve(8);
    put(o, "id", id);
    put(o, "product", product);
    put(o, "quantity", quantity);
    put(o, "totalPrice", totalPrice);
    put(o, "byProduct", byProduct);
    put(o, "lossProduct", lossProduct);
    put(o, "measurementName", measurementName);
    put(o, "productWarehouseAmount", productWarehouseAmount);
    return o;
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
    m.id = required::text(r, "id");
    m.branch = required::record<BranchModelNew>(r, "branch");
    m.product = required::record<ProductModelNew>(r, "product");
    m.quantity = required::decimal(r, "quantity");
    m.cost = required::decimal(r, "cost");
    m.costEachOne = required::boolean(r, "costEachOne");
    m.contentPrice = required::decimal(r, "contentPrice");
    m.totalPrice = required::decimal(r, "totalPrice");
    m.contentProducts = required::list<ContentProductModelNew>(r, "contentProducts");
    m.costGetDtoList = r.list<CostGetDto>("costGetDtoList");
    m.mainMeasurementName = r.optional<QString>("mainMeasurementName");
    return m;
}

boost::json::object ContentModelNew::toJson() const {
    boost::json::object o;
    o.reserve(10);
    put(o, "id", id);
    put(o, "branch", branch);
    put(o, "product", product);
    put(o, "quantity", quantity);
    put(o, "cost", cost);
    put(o, "costEachOne", costEachOne);
    put(o, "contentPrice", contentPrice);
    put(o, "totalPrice", totalPrice);
    put(o, "contentProducts", contentProducts);
    put(o, "costGetDtoList", costGetDtoList);
    return o;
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
    for (const CostGetDto& line : r.costGetDtoList) {
        CostDtoList cost;
        cost.costTypeId = line.costTypeId;
        cost.sum = line.sum;
        for (const GetLessProduct& type : lessProducts) {
            if (type.id == line.costTypeId) {
                cost.lessProduct = type;
                break;
            }
        }
        run.costDtoList.push_back(std::move(cost));
    }
    return run;
}

}  // namespace kavsar

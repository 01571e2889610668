#include "core/records/manufacturing/single_content_model.h"

namespace kavsar {

using toolkit::json::put;
using toolkit::json::Reader;

CostGetDtoList CostGetDtoList::fromJson(const boost::json::value& value) {
    const Reader r(value, "CostGetDtoList");
    CostGetDtoList m;
    m.costTypeId = r.text("costTypeId");
    m.costTypeName = r.text("costTypeName");
    m.sum = r.decimal("sum");
    return m;
}

boost::json::object CostGetDtoList::toJson() const {
    boost::json::object o;
    o.reserve(3);
    put(o, "costTypeId", costTypeId);
    put(o, "costTypeName", costTypeName);
    put(o, "sum", sum);
    return o;
}

ContentProductList ContentProductList::fromJson(const boost::json::value& value) {
    const Reader r(value, "ContentProductList");
    ContentProductList m;
    m.id = r.text("id");
    m.createdAt = r.integer("createdAt");
    m.content = r.record<ContentModel>("content");
    m.product = r.optional<ProductInfo>("product");
    m.productTypePrice = r.optional<ProductInfo>("productTypePrice");
    m.quantity = r.decimal("quantity");
    m.totalPrice = r.decimal("totalPrice");
    m.byProduct = r.boolean("byProduct");
    m.lossProduct = r.boolean("lossProduct");
    m.productWarehouseAmount = r.decimal("productWarehouseAmount");
    return m;
}

boost::json::object ContentProductList::toJson() const {
    boost::json::object o;
    o.reserve(10);
    put(o, "id", id);
    put(o, "createdAt", createdAt);
    put(o, "content", content);
    put(o, "product", product);
    put(o, "productTypePrice", productTypePrice);
    put(o, "quantity", quantity);
    put(o, "totalPrice", totalPrice);
    put(o, "byProduct", byProduct);
    put(o, "lossProduct", lossProduct);
    put(o, "productWarehouseAmount", productWarehouseAmount);
    return o;
}

SingleContentModel SingleContentModel::fromJson(const boost::json::value& value) {
    const Reader r(value, "SingleContentModel");
    SingleContentModel m;
    m.content = r.record<ContentModel>("content");
    m.costGetDtoList = r.list<CostGetDtoList>("costGetDtoList");
    m.contentProductList = r.list<ContentProductList>("contentProductList");
    m.production = r.optional<ProductionModel>("production");
    return m;
}

boost::json::object SingleContentModel::toJson() const {
    boost::json::object o;
    o.reserve(4);
    put(o, "content", content);
    put(o, "costGetDtoList", costGetDtoList);
    put(o, "contentProductList", contentProductList);
    put(o, "production", production);
    return o;
}

ContentUploadModel ParseToUpload::getContentUploadModel(const SingleContentModel& recipe,
                                                        const QList<GetLessProduct>& costTypes) {
    const ContentModel& c = recipe.content;
    if (!c.product && !c.productTypePrice)
        throw RecipeWithoutProductError("the recipe names neither a product nor a variant");

    ContentUploadModel upload;
    upload.productName = c.product ? c.product->name : c.productTypePrice->name;
    upload.contentPrice = c.contentPrice;
    upload.cost = c.cost;
    upload.costEachOne = c.costEachOne;
    upload.quantity = c.quantity;
    upload.totalPrice = c.totalPrice;
    upload.productId = c.product ? c.product->id : QString();
    upload.productTypePriceId = c.productTypePrice ? c.productTypePrice->id : QString();

    for (const ContentProductList& line : recipe.contentProductList) {
        if (!line.product && !line.productTypePrice)
            throw RecipeWithoutProductError("a recipe line names neither a product nor a variant");
        const ProductInfo& source = line.product ? *line.product : *line.productTypePrice;
        ContentProductDtoList ingredient;
        ingredient.salePrice = source.salePrice;
        ingredient.price = source.buyPrice;
        ingredient.barcode = source.barcode;
        ingredient.productName = source.name;
        ingredient.byProduct = line.byProduct;
        ingredient.quantity = line.quantity;
        ingredient.totalPrice = line.totalPrice;
        ingredient.productId = line.product ? line.product->id : QString();
        ingredient.productTypePriceId = line.productTypePrice ? line.productTypePrice->id : QString();
        if (line.product && line.product->measurementName)
            ingredient.measurementName = *line.product->measurementName;
        else if (line.productTypePrice && line.productTypePrice->measurementName)
            ingredient.measurementName = *line.productTypePrice->measurementName;
        upload.contentProductDtoList.push_back(std::move(ingredient));
    }

    for (const CostGetDtoList& line : recipe.costGetDtoList) {
        CostDtoList cost;
        cost.costTypeId = line.costTypeId;
        cost.sum = line.sum;
        for (const GetLessProduct& type : costTypes) {
            if (type.id == line.costTypeId) {
                cost.lessProduct = type;
                break;
            }
        }
        upload.costDtoList.push_back(std::move(cost));
    }
    return upload;
}

}  // namespace kavsar

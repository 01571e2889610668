#include "core/records/manufacturing/single_content_model.h"

#include "toolkit/json/described.h"

namespace kavsar {

TOOLKIT_JSON_DESCRIBED_RECORD(CostGetDtoList, "CostGetDtoList")
TOOLKIT_JSON_DESCRIBED_RECORD(ContentProductList, "ContentProductList")
TOOLKIT_JSON_DESCRIBED_RECORD(SingleContentModel, "SingleContentModel")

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

    for (const CostGetDtoList& line : recipe.costGetDtoList)
        upload.costDtoList.push_back(costLineFor(line.costTypeId, line.sum, costTypes));
    return upload;
}

}  // namespace kavsar

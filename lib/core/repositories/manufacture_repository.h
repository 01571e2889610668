#pragma once

#include "core/api_client/api_client.h"
#include "core/records/manufacturing/content_upload_model.h"
#include "core/records/manufacturing/cost_type_model.h"
#include "core/records/manufacturing/get_content_model.h"
#include "core/records/manufacturing/production_model.h"
#include "core/records/manufacturing/production_upload.h"
#include "core/records/manufacturing/single_content_model.h"
#include "core/records/manufacturing/single_content_model_new.h"
#include "core/records/manufacturing/single_production_model_new.h"
#include "core/records/products/product_for_trade_model.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace kavsar {

// The manufacturing feature's way to the server: recipes ("content"), cost types,
// production runs and the product search of their editors. A client object of its own.
//
// Every request probes reachability first. Any answer but 200 is NoInternetConnection
// (writes never answer false); a failure of the HTTP client is NetworkExceptions; any other
// failure, a type mismatch in the answer included, reaches the caller as it was raised.
class ManufactureRepository : public ApiClient {
    Q_OBJECT

public:
    explicit ManufactureRepository(UserStorage& userStorage,
                                   ApiClientSettings settings = ApiClientSettings::fromDeployment(),
                                   QObject* parent = nullptr);

    QCoro::Task<ContentModelPageable> fetchContentPageable(QString branchId, int page, int size);
    QCoro::Task<QList<ContentModel>> fetchContents(QString branchId);
    QCoro::Task<SingleContentModel> fetchContentById(QString recipeId);
    QCoro::Task<SingleContentModelNew> fetchContentByIdNew(QString recipeId);
    QCoro::Task<bool> addContent(ContentUploadModel recipe);
    QCoro::Task<bool> editContent(QString recipeId, ContentUploadModel recipe);
    QCoro::Task<bool> deleteContent(QString recipeId);

    QCoro::Task<CostTypeModel> fetchCostType(QString branchId, int page, int size);
    QCoro::Task<QList<GetLessProduct>> fetchCostTypeByBranch(QString branchId);
    QCoro::Task<bool> uploadCostType(GetLessProduct costType);
    QCoro::Task<bool> editCostType(QString costTypeId, GetLessProduct costType);
    QCoro::Task<bool> deleteCostType(QString costTypeId);

    // "name" is sent only when given (an empty name too).
    QCoro::Task<ProductionModelPageable> fetchProductionsByBranch(QString branchId, int page,
                                                                  std::optional<QString> name, int size);
    // Refusals are plain exceptions: "Failed to load production: " + status, "Invalid or
    // null response data", "object is null or not a map"; a 5xx or an answer that is no JSON
    // is the layer's ServerFault.
    QCoro::Task<SingleProductionModelNew> getProductionById(QString runId);
    QCoro::Task<bool> uploadProduction(ProductionUploadModel run);

    // No name searches for a single blank, which the server reads as "everything".
    QCoro::Task<QList<ProductForTradeModel>> searchProduct(QString branchId, std::optional<QString> name);

private:
    // True on 200; any other answer is NoInternetConnection.
    QCoro::Task<bool> write(HttpRequest request);
};

}  // namespace kavsar

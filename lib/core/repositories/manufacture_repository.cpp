#include "core/repositories/manufacture_repository.h"
#include "core/api_client/server_request.h"

namespace kavsar {

namespace {

QueryItems pageQuery(int page, int size) {
    return {{QStringLiteral("page"), QString::number(page)}, {QStringLiteral("size"), QString::number(size)}};
}

}  // namespace

ManufactureRepository::ManufactureRepository(UserStorage& userStorage, ApiClientSettings settings, QObject* parent)
    : ApiClient(userStorage, std::move(settings), parent) {}

QCoro::Task<bool> ManufactureRepository::write(HttpRequest request) {
    const QList<int> success{200};
    co_await fetchAcceptedAsRead(std::move(request), success);
    co_return true;
}

QCoro::Task<ContentModelPageable> ManufactureRepository::fetchContentPageable(QString branchId, int page, int size) {
    HttpRequest request =
        apiRequest("GET", QStringLiteral("content/by-branch-pageable/") + pathSegment(branchId), pageQuery(page, size));
    co_return co_await fetchObject<ContentModelPageable>(std::move(request));
}

QCoro::Task<QList<ContentModel>> ManufactureRepository::fetchContents(QString branchId) {
    HttpRequest request = apiRequest("GET", QStringLiteral("content/by-branch/") + pathSegment(branchId));
    co_return co_await fetchList<ContentModel>(std::move(request));
}

QCoro::Task<SingleContentModel> ManufactureRepository::fetchContentById(QString recipeId) {
    HttpRequest request = apiRequest("GET", QStringLiteral("content/") + pathSegment(recipeId));
    co_return co_await fetchObject<SingleContentModel>(std::move(request));
}

QCoro::Task<SingleContentModelNew> ManufactureRepository::fetchContentByIdNew(QString recipeId) {
    HttpRequest request = apiRequest("GET", QStringLiteral("content/new/") + pathSegment(recipeId));
    const ContentModelNew content = co_await fetchObject<ContentModelNew>(std::move(request));
    co_return SingleContentModelNew{content};
}

QCoro::Task<bool> ManufactureRepository::addContent(ContentUploadModel recipe) {
    HttpRequest request = apiRequest("POST", QStringLiteral("content"), {}, recipe.toJson());
    co_return co_await write(std::move(request));
}

QCoro::Task<bool> ManufactureRepository::editContent(QString recipeId, ContentUploadModel recipe) {
    HttpRequest request = apiRequest("PUT", QStringLiteral("content/") + pathSegment(recipeId), {}, recipe.toJson());
    co_return co_await write(std::move(request));
}

QCoro::Task<bool> ManufactureRepository::deleteContent(QString recipeId) {
    HttpRequest request = apiRequest("DELETE", QStringLiteral("content/") + pathSegment(recipeId));
    co_return co_await write(std::move(request));
}

QCoro::Task<CostTypeModel> ManufactureRepository::fetchCostType(QString branchId, int page, int size) {
    HttpRequest request = apiRequest("GET", QStringLiteral("cost-type/get-by-branch-pageable/") + pathSegment(branchId),
                                     pageQuery(page, size));
    co_return co_await fetchObject<CostTypeModel>(std::move(request));
}

QCoro::Task<QList<GetLessProduct>> ManufactureRepository::fetchCostTypeByBranch(QString branchId) {
    HttpRequest request = apiRequest("GET", QStringLiteral("cost-type/get-by-branch/") + pathSegment(branchId));
    co_return co_await fetchList<GetLessProduct>(std::move(request));
}

QCoro::Task<bool> ManufactureRepository::uploadCostType(GetLessProduct costType) {
    HttpRequest request = apiRequest("POST", QStringLiteral("cost-type"), {}, costType.toJson());
    co_return co_await write(std::move(request));
}

QCoro::Task<bool> ManufactureRepository::editCostType(QString costTypeId, GetLessProduct costType) {
    HttpRequest request =
        apiRequest("PUT", QStringLiteral("cost-type/") + pathSegment(costTypeId), {}, costType.toJson());
    co_return co_await write(std::move(request));
}

QCoro::Task<bool> ManufactureRepository::deleteCostType(QString costTypeId) {
    HttpRequest request = apiRequest("DELETE", QStringLiteral("cost-type/") + pathSegment(costTypeId));
    co_return co_await write(std::move(request));
}

QCoro::Task<ProductionModelPageable> ManufactureRepository::fetchProductionsByBranch(QString branchId, int page,
                                                                                     std::optional<QString> name,
                                                                                     int size) {
    QueryItems query;
    if (name)
        query.append({QStringLiteral("name"), *name});
    query.append({QStringLiteral("size"), QString::number(size)});
    query.append({QStringLiteral("page"), QString::number(page)});
    HttpRequest request =
        apiRequest("GET", QStringLiteral("production/by-branch/") + pathSegment(branchId), std::move(query));
    co_return co_await fetchObject<ProductionModelPageable>(std::move(request));
}

QCoro::Task<SingleProductionModelNew> ManufactureRepository::getProductionById(QString runId) {
    co_await requireConnection();
    ServerRequest request =
        ServerRequest::get(QStringLiteral("production/") + pathSegment(runId), {}, Accepts::json());
    request.refused = [](const ServerRefusal& refusal) {
        throw PlainException(QStringLiteral("Failed to load production: %1").arg(refusal.status()));
    };
    QCoro::Task<ServerAnswer> sending = sendRequest(*this, std::move(request));
    const ServerAnswer answer = co_await sending;
    if (!answer.body().is_object())
        throw PlainException(QStringLiteral("Invalid or null response data"));
    const boost::json::value& object = answer.object();
    if (!object.is_object())
        throw PlainException(QStringLiteral("object is null or not a map"));
    co_return answer.read([&object] { return SingleProductionModelNew::fromJson(object); });
}

QCoro::Task<bool> ManufactureRepository::uploadProduction(ProductionUploadModel run) {
    HttpRequest request = apiRequest("POST", QStringLiteral("production"), {}, run.toJson());
    co_return co_await write(std::move(request));
}

QCoro::Task<QList<ProductForTradeModel>> ManufactureRepository::searchProduct(QString branchId,
                                                                              std::optional<QString> name) {
    HttpRequest request = apiRequest("GET", QStringLiteral("product/search/") + pathSegment(branchId),
                                     {{QStringLiteral("name"), name.value_or(QStringLiteral(" "))}});
    co_return co_await fetchList<ProductForTradeModel>(std::move(request));
}

}  // namespace kavsar

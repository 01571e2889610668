#include "core/repositories/product_repository.h"

#include "core/api_client/envelope.h"
#include "core/api_client/server_request.h"
#include "core/repositories/repository_support.h"

#include "core/api_client/exceptions/backend_failure.h"
#include "core/repositories/failure_text.h"
#include "core/repositories/trade_repository.h"

#include <QLoggingCategory>

#include <chrono>

namespace kavsar {

namespace {

Q_LOGGING_CATEGORY(lcProducts, "kavsar.products", QtWarningMsg)

using toolkit::json::JsonTypeError;
using toolkit::json::Reader;

// The server generates the photos before it answers.
constexpr std::chrono::seconds kAiReceiveTimeout{300};

QString orNull(const std::optional<QString>& value) {
    return value ? *value : QStringLiteral("null");
}

void appendIfNotEmpty(QueryItems& query, const char* key, const std::optional<QString>& value) {
    if (value && !value->isEmpty())
        query.append({QLatin1String(key), *value});
}

// The entries of the answer's "object" list, each a JSON object.
QList<boost::json::object> objectEntries(const Reader& answer) {
    const boost::json::value* object = objectIn(&answer.object());
    if (!object || !object->is_array())
        throw JsonTypeError("object", "array", object ? toolkit::json::kindName(*object) : "null");
    QList<boost::json::object> entries;
    for (const boost::json::value& entry : object->get_array()) {
        if (!entry.is_object())
            throw JsonTypeError("object[]", "object", toolkit::json::kindName(entry));
        entries.append(entry.get_object());
    }
    return entries;
}

void printPageRequest(const ProductPageQuery& query) {
    qCInfo(lcProducts).noquote() << QStringLiteral("API chaqiruv parametrlar:");
    qCInfo(lcProducts).noquote() << QStringLiteral("Page: %1").arg(query.page);
    qCInfo(lcProducts).noquote() << QStringLiteral("Size: %1").arg(query.size);
    qCInfo(lcProducts).noquote() << QStringLiteral("Branch ID: ") + orNull(query.branchId);
    qCInfo(lcProducts).noquote() << QStringLiteral("Brand ID: ") + orNull(query.brandId);
    qCInfo(lcProducts).noquote() << QStringLiteral("Category ID: ") + orNull(query.categoryId);
    qCInfo(lcProducts).noquote() << QStringLiteral("Search: ") + orNull(query.search);
}

void printPage(const ProductPageable& page) {
    qCInfo(lcProducts).noquote() << QStringLiteral("API dan olingan mahsulotlar:");
    for (const ProductModel& product : page.productList) {
        const QString global = product.isGlobal ? (*product.isGlobal ? QStringLiteral("true") : QStringLiteral("false"))
                                                : QStringLiteral("null");
        qCInfo(lcProducts).noquote() << QStringLiteral("{id: %1, name: %2, amount: %3, salePrice: %4, is_Global: %5}")
                                            .arg(product.productId, product.productName)
                                            .arg(product.amount)
                                            .arg(product.salePrice)
                                            .arg(global);
    }
}

QueryItems pageQuery(const ProductPageQuery& page) {
    QueryItems query;
    appendIfGiven(query, "branch_id", page.branchId);
    appendIfGiven(query, "brand_id", page.brandId);
    appendIfGiven(query, "categoryId", page.categoryId);
    query.append({QStringLiteral("search"), page.search.value_or(QString())});
    appendIfNotEmpty(query, "sortField", page.sortField);
    appendIfNotEmpty(query, "sortDirection", page.sortDirection);
    appendIfNotEmpty(query, "columnFilters", page.columnFilters);
    query.append({QStringLiteral("size"), QString::number(page.size)});
    query.append({QStringLiteral("page"), QString::number(page.page)});
    return query;
}

QueryItems aboutQuery(const ProductAboutQuery& about) {
    const auto millis = [](const std::optional<QDateTime>& date) -> std::optional<QString> {
        if (!date)
            return std::nullopt;
        return QString::number(date->toMSecsSinceEpoch());
    };
    QueryItems query;
    appendIfGiven(query, "branchId", about.branchId);
    appendIfGiven(query, "revisionDate", millis(about.revisionDate));
    appendIfGiven(query, "endDate", millis(about.endDate));
    appendIfGiven(query, "productTypePriceId", about.productTypePriceId);
    return query;
}

}  // namespace

ProductRepository::ProductRepository(ApiClient& client) : m_client(client) {}

ProductRepository::~ProductRepository() = default;

template <typename Failure, toolkit::json::JsonRecord T>
QCoro::Task<QList<T>> ProductRepository::businessList(QString path) {
    return inRepositoryShape<Failure>([this, path]() -> QCoro::Task<QList<T>> {
        const QString business = co_await businessSegment(m_client);
        HttpRequest request = apiRequest("GET", path + business);
        co_return co_await m_client.fetchList<T>(std::move(request));
    });
}

// --- products ------------------------------------------------------------------------------

QCoro::Task<void> ProductRepository::addProduct(ProductUploadModel product) {
    try {
        co_await m_client.requireConnection();
        ServerRequest request = ServerRequest::post(QStringLiteral("product"), product.toJson(),
                                                    Accepts::successTrue(Accepts::anySuccessStatus().statuses));
        request.accepts.otherAnswersRefuse = true;
        request.refused = [](const ServerRefusal& refusal) {
            throw BackendFailure(
                refusal.serverMessage().value_or(QStringLiteral("Server xatosi: %1").arg(refusal.status())));
        };
        QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
        co_await sending;
    } catch (const ServerFault& fault) {
        // The form tells the server's own words, a failing server's too.
        if (fault.serverMessage())
            throw BackendFailure(*fault.serverMessage());
        detail::rethrowInRepositoryShape<AddProductFailure>();
    } catch (const BackendFailure&) {
        throw;
    } catch (...) {
        detail::rethrowInRepositoryShape<AddProductFailure>();
    }
}

QCoro::Task<void> ProductRepository::editProduct(QString id, ProductUploadModel product) {
    return inRepositoryShape<EditProductFailure>([this, id, product] {
        return whenAccepted(m_client.fetchAccepted(
            apiRequest("PUT", QStringLiteral("product/") + pathSegment(id), {}, product.toJson()), {200, 201}));
    });
}

QCoro::Task<ProductEdit> ProductRepository::fetchProductById(QString id) {
    return inRepositoryShape<FetchProductByIdFailure>([this, id] {
        return m_client.fetchObject<ProductEdit>(apiRequest("GET", QStringLiteral("product/") + pathSegment(id)));
    });
}

QCoro::Task<ProductInfo> ProductRepository::getProductById(QString id) {
    qCInfo(lcProducts).noquote() << QStringLiteral("🔄 [Repository] Fetching product by ID: ") + id;
    try {
        const ProductInfo product = co_await fetchProductInfo(id);
        qCInfo(lcProducts).noquote()
            << QStringLiteral("✅ [Repository] Product fetched successfully: %1 (%2)").arg(product.name, product.id);
        co_return product;
    } catch (const NetworkExceptions& error) {
        qCWarning(lcProducts).noquote() << QStringLiteral("❌ [Repository] Network exception: ") +
                                               QString::fromUtf8(error.what());
        throw;
    } catch (const NoInternetConnection&) {
        qCWarning(lcProducts).noquote() << QStringLiteral("❌ [Repository] No internet connection");
        throw;
    } catch (const std::exception& error) {
        qCWarning(lcProducts).noquote() << QStringLiteral("❌ [Repository] Unknown error: ") +
                                               QString::fromUtf8(error.what());
        throw GetProductByIdFailure(std::current_exception());
    }
}

QCoro::Task<ProductInfo> ProductRepository::fetchProductInfo(QString id) {
    const bool connected = co_await m_client.networkInfo().isConnected();
    if (!connected) {
        qCWarning(lcProducts).noquote() << QStringLiteral("📴 [ApiClient] No internet connection");
        throw NoInternetConnection();
    }
    ServerRequest request = ServerRequest::get(QStringLiteral("product/") + pathSegment(id));
    request.accepts.otherAnswersRefuse = true;
    request.refused = [](const ServerRefusal& refusal) {
        throw UnknownExceptions(QStringLiteral("Unexpected status code: %1").arg(refusal.status()));
    };
    try {
        QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
        const ServerAnswer answer = co_await sending;
        if (!answer.hasObject())
            throw JsonTypeError("object", "object", "missing");
        const boost::json::value* product = Reader(answer.object(), "object").find("product");
        if (!product) {
            qCWarning(lcProducts).noquote()
                << QStringLiteral("⚠️ [ApiClient] 'product' key is missing or null in response");
            throw UnknownExceptions(QStringLiteral("Missing 'product' object in response"));
        }
        co_return ProductInfo::fromJson(*product);
    } catch (const NetworkExceptions&) {
        throw;
    } catch (const UnknownExceptions&) {
        throw;
    } catch (const JsonTypeError&) {
        throw;
    } catch (const std::exception& error) {
        qCWarning(lcProducts).noquote() << QStringLiteral("❌ [ApiClient] Unknown exception: ") +
                                               QString::fromUtf8(error.what());
        throw UnknownExceptions::standingFor(error);
    }
}

QCoro::Task<ProductPageable> ProductRepository::getProductsPageable(ProductPageQuery query) {
    printPageRequest(query);
    try {
        // Named, not temporaries of the co_await expressions, which GCC 12 mishandles.
        QCoro::Task<ProductPageable> loading =
            inRepositoryShape<GetProductsPageableFailure>([this, query]() -> QCoro::Task<ProductPageable> {
                const QString business = co_await businessSegment(m_client);
                HttpRequest request =
                    apiRequest("GET", QStringLiteral("product/get-by-business-pageable/") + business, pageQuery(query));
                ProductPageable result = co_await m_client.fetchObject<ProductPageable>(std::move(request));
                co_return result;
            });
        const ProductPageable page = co_await loading;
        printPage(page);
        co_return page;
    } catch (const ProductFailure& failure) {
        qCWarning(lcProducts).noquote() << QStringLiteral("Xatolik: ") + QString::fromUtf8(failure.what());
        throw;
    }
}

QCoro::Task<ProductAmountModel> ProductRepository::getProductAmount(int page, QString productId, int size,
                                                                    std::optional<QString> branchId) {
    QueryItems query;
    appendIfGiven(query, "branchId", branchId);
    query.append({QStringLiteral("size"), QString::number(size)});
    query.append({QStringLiteral("page"), QString::number(page)});
    return inRepositoryShape<GetProductAmountFailure>([this, productId, query] {
        return m_client.fetchObject<ProductAmountModel>(
            apiRequest("GET", QStringLiteral("productAbout/amount/") + pathSegment(productId), query));
    });
}

QCoro::Task<ProductAbout> ProductRepository::getProductAbout(ProductAboutQuery query) {
    return inRepositoryShape<GetProductAboutFailure>([this, query]() -> QCoro::Task<ProductAbout> {
        ServerRequest request =
            ServerRequest::get(QStringLiteral("productAbout/") + pathSegment(query.productId), aboutQuery(query));
        QCoro::Task<ProductAbout> sending = sendInRequestShape(
            m_client, std::move(request),
            [](const HttpResponse& response) { return ApiClient::readObject<ProductAbout>(response); });
        ProductAbout about = co_await sending;
        co_return about;
    });
}

QCoro::Task<QList<boost::json::object>> ProductRepository::getProductAmountByBranches(QString productId) {
    try {
        ServerRequest request = ServerRequest::get(
            QStringLiteral("product/get-amount-by-branches/") + pathSegment(productId), {}, Accepts::successTrue());
        request.accepts.otherAnswersRefuse = true;
        request.refused = refusedAsPlain(QStringLiteral("Xatolik yuz berdi"));
        QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
        const ServerAnswer answer = co_await sending;
        co_return objectEntries(Reader(answer.body(), "answer"));
    } catch (const std::exception&) {
        throw PlainException(failureText(QStringLiteral("Server bilan aloqa yo‘q"), std::current_exception()));
    }
}

QCoro::Task<void> ProductRepository::deactiveProduct(QString id) {
    return inRepositoryShape<DeactiveProductFailure>([this, id] {
        HttpRequest request = apiRequest("DELETE", QStringLiteral("product/deactivate/") + pathSegment(id));
        request.responseType = ResponseType::Text;
        return whenAccepted(m_client.fetchAccepted(std::move(request)));
    });
}

QCoro::Task<QList<ProductForTradeModel>> ProductRepository::searchProducts(QString branchId,
                                                                           std::optional<QString> search,
                                                                           std::optional<int> size) {
    return inRepositoryShape<SearchProductsFailure>(
        [this, branchId, search, size] { return kavsar::fetchProductsForTrade(m_client, branchId, search, size); });
}

QCoro::Task<QString> ProductRepository::generateUniqueBarcode(QString businessId) {
    try {
        const QString fallback = QStringLiteral("Shtrix-kod yaratishda xatolik");
        ServerRequest request = ServerRequest::get(QStringLiteral("product/get-barcode-gen/") + pathSegment(businessId),
                                                   {}, Accepts::successTrue());
        request.accepts.otherAnswersRefuse = true;
        request.refused = refusedAsPlain(fallback);
        QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
        const ServerAnswer answer = co_await sending;
        // A success without a barcode would put an empty code on the product.
        if (!answer.hasObject())
            throw PlainException(answer.message().value_or(fallback));
        co_return toolkit::json::anyAsText(answer.object(), "barcode");
    } catch (const std::exception& error) {
        throw PlainException(QStringLiteral("Shtrix kod xatosi: ") + ownOrShownReason(error));
    }
}

QCoro::Task<boost::json::object> ProductRepository::sendOnlineImages(ServerRequest request) {
    co_await m_client.requireConnection();
    request.answerWait = kAiReceiveTimeout;
    request.accepts.otherAnswersRefuse = true;
    request.refused = [](const ServerRefusal& refusal) {
        throw BackendFailure(refusal.serverMessage().value_or(QStringLiteral("AI rasm yaratishda xatolik")));
    };
    QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
    const boost::json::value& object = answer.object();
    if (!object.is_object())
        co_return boost::json::object();
    co_return object.get_object();
}

QCoro::Task<boost::json::object> ProductRepository::generateProductOnlineImagesPreview(OnlineImagesRequest images) {
    boost::json::object body;
    toolkit::json::put(body, "name", images.name);
    toolkit::json::put(body, "count", images.count);
    toolkit::json::put(body, "existingPhotoCount", images.existingPhotoCount);
    toolkit::json::put(body, "description", images.description);
    toolkit::json::put(body, "prompt", images.prompt);
    if (!images.referenceImageId.isEmpty())
        toolkit::json::put(body, "referenceImageId", images.referenceImageId);
    QCoro::Task<boost::json::object> sending =
        sendOnlineImages(ServerRequest::post(QStringLiteral("product/ai-online-images/preview"), std::move(body)));
    co_return co_await sending;
}

QCoro::Task<boost::json::object> ProductRepository::generateProductOnlineImages(QString productId,
                                                                                OnlineImagesRequest images) {
    QueryItems query{{QStringLiteral("count"), QString::number(images.count)},
                     {QStringLiteral("description"), images.description},
                     {QStringLiteral("prompt"), images.prompt}};
    if (!images.referenceImageId.isEmpty())
        query.append({QStringLiteral("referenceImageId"), images.referenceImageId});
    const QString path = QStringLiteral("product/") + pathSegment(productId) + QStringLiteral("/ai-online-images");
    ServerRequest request = ServerRequest::post(path, {});
    request.query = std::move(query);
    QCoro::Task<boost::json::object> sending = sendOnlineImages(std::move(request));
    co_return co_await sending;
}

QCoro::Task<double> ProductRepository::getCurrency() {
    try {
        co_return co_await kavsar::getCurrency(m_client);
    } catch (const NetworkExceptions&) {
        throw;
    } catch (const NoInternetConnection&) {
        throw;
    } catch (const std::exception& error) {
        throw PlainException(ownOrShownReason(error));
    }
}

// --- categories --------------------------------------------------------------------------------

QCoro::Task<QList<CategoryModel>> ProductRepository::getCategories() {
    return businessList<GetCategoriesFailure, CategoryModel>(
        QStringLiteral("category/get-parent_category_by_business_id/"));
}

QCoro::Task<QList<CategoryModel>> ProductRepository::getChildCategories(QString parentId) {
    return inRepositoryShape<GetChildCategoriesFailure>([this, parentId]() -> QCoro::Task<QList<CategoryModel>> {
        ServerRequest request =
            ServerRequest::get(QStringLiteral("category/get-child-category-by-parentId/") + pathSegment(parentId));
        // Named, not a temporary of the co_await expression, which GCC 12 mishandles.
        const auto read = [](const HttpResponse& response) {
            // "success" not true, or no list, is no child categories.
            const boost::json::value* list =
                successIsTrueIn(response.data) ? objectIn(response.data.if_object()) : nullptr;
            QList<CategoryModel> categories;
            if (!list || !list->is_array())
                return categories;
            for (const boost::json::value& entry : list->get_array()) {
                if (entry.is_object())
                    categories.append(CategoryModel::fromJson(entry));
            }
            return categories;
        };
        QCoro::Task<QList<CategoryModel>> sending = sendInRequestShape(m_client, std::move(request), read);
        QList<CategoryModel> categories = co_await sending;
        co_return categories;
    });
}

QCoro::Task<QList<CategoryModel>> ProductRepository::getChildCategoriesByBusiness() {
    return businessList<GetChildCategoriesFailure, CategoryModel>(QStringLiteral("category/get-child-category/"));
}

QCoro::Task<void> ProductRepository::addCategory(CategoryUploadModel category) {
    return inRepositoryShape<AddCategoryFailure>(whenAccepted(
        m_client.fetchAccepted(apiRequest("POST", QStringLiteral("category"), {}, category.toJson()), {200, 201})));
}

QCoro::Task<void> ProductRepository::addChildCategory(CategoryUploadModel category) {
    return inRepositoryShape<AddCategoryFailure>(whenAccepted(m_client.fetchAccepted(
        apiRequest("POST", QStringLiteral("category/addChildCategory"), {}, category.toJson()), {200, 201})));
}

QCoro::Task<void> ProductRepository::editCategory(QString id, CategoryUploadModel category) {
    return inRepositoryShape<EditCategoryFailure>([this, id, category] {
        return whenAccepted(m_client.fetchAccepted(
            apiRequest("PUT", QStringLiteral("category/") + pathSegment(id), {}, category.toJson()), {200, 201}));
    });
}

QCoro::Task<void> ProductRepository::deleteCategory(QString id) {
    return inRepositoryShape<DeleteCategoryFailure>([this, id] {
        return m_client.fetchAcceptedAsRead(apiRequest("DELETE", QStringLiteral("category/") + pathSegment(id)));
    });
}

// --- brands ------------------------------------------------------------------------------------

QCoro::Task<QList<BrandModel>> ProductRepository::getBrands() {
    return businessList<GetBrandsFailure, BrandModel>(QStringLiteral("brand/by-businessId/"));
}

QCoro::Task<void> ProductRepository::addBrand(BrandUploadModel brand) {
    return inRepositoryShape<AddBrandFailure>(whenAccepted(
        m_client.fetchAccepted(apiRequest("POST", QStringLiteral("brand"), {}, brand.toJson()), {200, 201})));
}

// The reference editors show why the server refused a brand or a variant type ("Bunday
// tur bor"), so those refusals carry the server's message.
QCoro::Task<void> ProductRepository::editBrand(QString id, BrandUploadModel brand) {
    return inRepositoryShape<EditBrandFailure>([this, id, brand] {
        return whenAccepted(m_client.fetchAccepted(
            apiRequest("PUT", QStringLiteral("brand/") + pathSegment(id), {}, brand.toJson()), {200, 201}));
    });
}

QCoro::Task<void> ProductRepository::deleteBrand(QString id) {
    return inRepositoryShape<DeleteBrandFailure>([this, id] {
        return whenAccepted(
            m_client.fetchAccepted(apiRequest("DELETE", QStringLiteral("brand/") + pathSegment(id)), {200, 201}));
    });
}

// --- variant types and units -----------------------------------------------------------------

QCoro::Task<QList<ProductTypeModel>> ProductRepository::fetchProductTypes() {
    return inRepositoryShape<FetchProductTypesFailure>(
        m_client.fetchList<ProductTypeModel>(apiRequest("GET", QStringLiteral("productType"))));
}

QCoro::Task<void> ProductRepository::addProductType(ProductTypeUpload type) {
    return inRepositoryShape<EditBrandFailure>(
        whenAccepted(m_client.fetchAccepted(apiRequest("POST", QStringLiteral("productType"), {}, type.toJson()))));
}

QCoro::Task<void> ProductRepository::editProductType(QString id, ProductTypeUpload type) {
    return inRepositoryShape<EditBrandFailure>([this, id, type] {
        return whenAccepted(m_client.fetchAccepted(
            apiRequest("PUT", QStringLiteral("productType/") + pathSegment(id), {}, type.toJson())));
    });
}

QCoro::Task<void> ProductRepository::deleteProductType(QString id) {
    return inRepositoryShape<EditBrandFailure>([this, id] {
        return whenAccepted(
            m_client.fetchAccepted(apiRequest("DELETE", QStringLiteral("productType/") + pathSegment(id))));
    });
}

QCoro::Task<QList<MeasurementModel>> ProductRepository::fetchMeasurements() {
    return businessList<FetchMeasurementsFailure, MeasurementModel>(QStringLiteral("measurement/get-by-business/"));
}

QCoro::Task<bool> deleteProduct(ApiClient& client, QString id) {
    HttpRequest request = apiRequest("DELETE", QStringLiteral("product/") + pathSegment(id));
    const QList<int> success{200};
    co_return co_await client.fetchAccepted(std::move(request), success);
}

}  // namespace kavsar

#include "core/repositories/product_repository.h"

#include "core/api_client/envelope.h"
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

// The answer's "message" when it has one.
std::optional<QString> messageOf(const boost::json::value& body) {
    const boost::json::value* message = messageIn(body.if_object());
    if (!message)
        return std::nullopt;
    return message->is_null() ? QString() : toolkit::json::anyAsText(*message, "reason");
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

// A failed request of the catalogue as the product creation reports it: the server's
// message when it sent one, otherwise the error model's.
[[noreturn]] void throwAddProductFailure(const HttpFailure& failure) {
    if (failure.response()) {
        const std::optional<QString> message = messageOf(failure.response()->data);
        if (message && !message->isEmpty())
            throw BackendFailure(*message);
    }
    throw NetworkExceptions::fromCode(failure).failure();
}

}  // namespace

ProductRepository::ProductRepository(ApiClient& client) : m_client(client) {
    ApiClientSettings settings;
    settings.http = client.http().settings();
    settings.http.receiveTimeout = kAiReceiveTimeout;
    m_aiClient = std::make_unique<ApiClient>(client.userStorage(), std::move(settings));
}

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
        HttpResponse response;
        try {
            HttpRequest request = apiRequest("POST", QStringLiteral("product"), {}, product.toJson());
            response = co_await m_client.http().send(std::move(request));
        } catch (const HttpFailure& failure) {
            throwAddProductFailure(failure);
        }
        if (response.status >= 200 && response.status <= 299 && successIsTrueIn(response.data))
            co_return;
        throw BackendFailure(
            messageOf(response.data).value_or(QStringLiteral("Server xatosi: %1").arg(response.status)));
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
    HttpRequest request = apiRequest("GET", QStringLiteral("product/") + pathSegment(id));
    try {
        qCInfo(lcProducts).noquote() << QStringLiteral("🌐 [ApiClient] Sending GET request to: ") + request.path;
        const HttpResponse response = co_await m_client.http().send(request);
        qCInfo(lcProducts).noquote() << QStringLiteral("📥 [ApiClient] Response status: %1").arg(response.status);
        qCDebug(lcProducts).noquote() << QStringLiteral("📦 [ApiClient] Response body: ") + bodyText(response);
        if (response.status != 200) {
            qCWarning(lcProducts).noquote()
                << QStringLiteral("❌ [ApiClient] Unexpected status code: %1").arg(response.status);
            throw UnknownExceptions(QStringLiteral("Unexpected status code: %1").arg(response.status));
        }
        const boost::json::value* product = nullptr;
        if (!response.data.is_null()) {
            const Reader answer(response.data, "answer");
            const boost::json::value* object = objectIn(&answer.object());
            if (!object || object->is_null())
                throw JsonTypeError("object", "object", object ? "null" : "missing");
            product = Reader(*object, "object").find("product");
        }
        if (!product) {
            qCWarning(lcProducts).noquote()
                << QStringLiteral("⚠️ [ApiClient] 'product' key is missing or null in response");
            throw UnknownExceptions(QStringLiteral("Missing 'product' object in response"));
        }
        qCInfo(lcProducts).noquote() << QStringLiteral("✅ [ApiClient] Parsing ProductInfo...");
        const ProductInfo info = ProductInfo::fromJson(*product);
        qCInfo(lcProducts).noquote() << QStringLiteral("✅ [ApiClient] Parsed product: %1 (%2)").arg(info.name, info.id);
        co_return info;
    } catch (const HttpFailure& failure) {
        qCWarning(lcProducts).noquote() << QStringLiteral("❌ [ApiClient] Request failed: ") + kindName(failure.kind());
        qCWarning(lcProducts).noquote() << QStringLiteral("🔗 URL: ") + failure.request().url.toString();
        qCWarning(lcProducts).noquote() << QStringLiteral("📥 Status Code: ") +
                                               (failure.response() ? QString::number(failure.response()->status)
                                                                   : QStringLiteral("null"));
        qCWarning(lcProducts).noquote() << QStringLiteral("📦 Response Body: ") + (failure.response()
                                                                                      ? bodyText(*failure.response())
                                                                                      : QStringLiteral("null"));
        qCWarning(lcProducts).noquote() << QStringLiteral("📍 Error Message: ") + failure.message();
        throw NetworkExceptions::fromCode(failure).failure();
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
        HttpRequest request =
            apiRequest("GET", QStringLiteral("productAbout/") + pathSegment(query.productId), aboutQuery(query));
        co_await m_client.requireConnection();
        try {
            qCInfo(lcProducts).noquote() << QStringLiteral("[API CALL] GET ") +
                                                m_client.http().urlFor(request).toString(QUrl::FullyEncoded);
            const HttpResponse response = co_await m_client.http().send(std::move(request));
            qCDebug(lcProducts).noquote() << QStringLiteral("[API RESPONSE] ") + bodyText(response);
            co_return ApiClient::readObject<ProductAbout>(response);
        } catch (...) {
            ApiClient::rethrowInErrorModel();
        }
    });
}

QCoro::Task<QList<boost::json::object>> ProductRepository::getProductAmountByBranches(QString productId) {
    try {
        const QString path = QStringLiteral("product/get-amount-by-branches/") + pathSegment(productId);
        const HttpResponse response = co_await m_client.http().get(path);
        if (response.status != 200 || !successIsTrueIn(response.data))
            throw PlainException(messageOf(response.data).value_or(QStringLiteral("Xatolik yuz berdi")));
        co_return objectEntries(Reader(response.data, "answer"));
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
        const QString path = QStringLiteral("product/get-barcode-gen/") + pathSegment(businessId);
        const HttpResponse response = co_await m_client.http().get(path);
        // A success without a barcode would put an empty code on the product.
        const boost::json::value* barcode = objectIn(response.data.if_object());
        if (response.status != 200 || !successIsTrueIn(response.data) || !barcode || barcode->is_null())
            throw PlainException(messageOf(response.data).value_or(QStringLiteral("Shtrix-kod yaratishda xatolik")));
        co_return toolkit::json::anyAsText(*barcode, "barcode");
    } catch (const std::exception& error) {
        throw PlainException(QStringLiteral("Shtrix kod xatosi: ") + ownOrShownReason(error));
    }
}

QCoro::Task<boost::json::object> ProductRepository::sendOnlineImages(HttpRequest request) {
    co_await m_client.requireConnection();
    HttpResponse response;
    try {
        response = co_await m_aiClient->http().send(std::move(request));
    } catch (const HttpFailure& failure) {
        throw NetworkExceptions::fromCode(failure).failure();
    }
    if (response.status != 200)
        throw BackendFailure(messageOf(response.data).value_or(QStringLiteral("AI rasm yaratishda xatolik")));
    const Reader answer(response.data, "answer");
    const boost::json::value* object = objectIn(&answer.object());
    if (!object || !object->is_object())
        co_return boost::json::object();
    co_return object->get_object();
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
    HttpRequest request = apiRequest("POST", QStringLiteral("product/ai-online-images/preview"), {}, body);
    co_return co_await sendOnlineImages(std::move(request));
}

QCoro::Task<boost::json::object> ProductRepository::generateProductOnlineImages(QString productId,
                                                                                OnlineImagesRequest images) {
    QueryItems query{{QStringLiteral("count"), QString::number(images.count)},
                     {QStringLiteral("description"), images.description},
                     {QStringLiteral("prompt"), images.prompt}};
    if (!images.referenceImageId.isEmpty())
        query.append({QStringLiteral("referenceImageId"), images.referenceImageId});
    const QString path = QStringLiteral("product/") + pathSegment(productId) + QStringLiteral("/ai-online-images");
    HttpRequest request = apiRequest("POST", path, std::move(query));
    co_return co_await sendOnlineImages(std::move(request));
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
        HttpRequest request =
            apiRequest("GET", QStringLiteral("category/get-child-category-by-parentId/") + pathSegment(parentId));
        co_await m_client.requireConnection();
        HttpResponse response;
        try {
            response = co_await m_client.http().send(std::move(request));
        } catch (...) {
            ApiClient::rethrowInErrorModel();
        }
        if (response.status != 200)
            throw NoInternetConnection::forAnswer(response);
        const boost::json::value* list = successIsTrueIn(response.data) ? objectIn(response.data.if_object()) : nullptr;
        QList<CategoryModel> categories;
        if (!list || !list->is_array())
            co_return categories;
        for (const boost::json::value& entry : list->get_array()) {
            if (entry.is_object())
                categories.append(CategoryModel::fromJson(entry));
        }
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

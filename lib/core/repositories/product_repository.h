#pragma once

#include "core/api_client/api_client.h"
#include "core/records/brand/brand_model.h"
#include "core/records/brand/upload_brand_model.h"
#include "core/records/category/category_model.h"
#include "core/records/category/upload_category_model.h"
#include "core/records/measurement/measurement_model.h"
#include "core/records/products/product_about.h"
#include "core/records/products/product_amount.h"
#include "core/records/products/product_edit.h"
#include "core/records/products/product_for_trade_model.h"
#include "core/records/products/product_info.h"
#include "core/records/products/product_pageable.h"
#include "core/records/products/product_type_model.h"
#include "core/records/products/product_upload_model.h"
#include "core/repositories/repository_failures.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <boost/json.hpp>

#include <memory>
#include <optional>

namespace kavsar {

struct ServerRequest;

// A page of the catalogue's product list. Branch, brand and category are sent when given
// (an empty text too); the sort and the column filters only when given and not empty; the
// search always (empty when none). Pages count from 0.
struct ProductPageQuery {
    std::optional<QString> branchId;
    std::optional<QString> brandId;
    std::optional<QString> categoryId;
    int page = 0;
    std::optional<QString> search;
    int size = 0;
    std::optional<QString> sortField;
    std::optional<QString> sortDirection;
    // The grid's column filters as one JSON text.
    std::optional<QString> columnFilters;
};

// The stock movements of a product; every value but the product id is sent only when given.
struct ProductAboutQuery {
    std::optional<QString> branchId;
    std::optional<QDateTime> endDate;
    QString productId;
    std::optional<QDateTime> revisionDate;
    std::optional<QString> productTypePriceId;  // the variant's price id
};

// What the AI writes photos from. `existingPhotoCount` only matters to the preview.
struct OnlineImagesRequest {
    int count = 0;
    QString description;
    int existingPhotoCount = 0;
    QString name;
    QString prompt;
    QString referenceImageId;  // not sent when empty
};

// The product catalogue's way to the server: products, their stock and photos, and the
// reference lists (categories, brands, variant types, units).
//
// Unless an operation says otherwise it probes reachability first, lets NetworkExceptions
// and NoInternetConnection through, and raises any other failure as its own ProductFailure
// class holding the caught failure. Reads take only 200; any other answer is
// NoInternetConnection.
class ProductRepository {
public:
    explicit ProductRepository(ApiClient& client);
    ~ProductRepository();

    ApiClient& client() const { return m_client; }

    // Accepted when the server answers 2xx with "success" true. Any other answer is a
    // BackendFailure with the server's message, which passes beside the two error types.
    QCoro::Task<void> addProduct(ProductUploadModel product);
    // Accepted on 200 or 201; another answer is a refusal with its status and the server's message.
    QCoro::Task<void> editProduct(QString id, ProductUploadModel product);
    // The editable form of a product.
    QCoro::Task<ProductEdit> fetchProductById(QString id);
    // The product card: "object"."product". Another answer than 200, or one without the
    // product, is GetProductByIdFailure.
    QCoro::Task<ProductInfo> getProductById(QString id);
    QCoro::Task<ProductPageable> getProductsPageable(ProductPageQuery query);
    QCoro::Task<ProductAmountModel> getProductAmount(int page, QString productId, int size,
                                                     std::optional<QString> branchId = std::nullopt);
    QCoro::Task<ProductAbout> getProductAbout(ProductAboutQuery query);
    // The stock per branch. No reachability probe; every failure is a plain exception
    // "Server bilan aloqa yo‘q: " + the text of what failed.
    QCoro::Task<QList<boost::json::object>> getProductAmountByBranches(QString productId);
    // Another answer than 200 is a RefusedAnswer with its status.
    QCoro::Task<void> deactiveProduct(QString id);
    // The products on sale in a branch that match the text (30 unless a size is given).
    QCoro::Task<QList<ProductForTradeModel>> searchProducts(QString branchId,
                                                            std::optional<QString> search = std::nullopt,
                                                            std::optional<int> size = std::nullopt);
    // A barcode no product of the business has yet. No reachability probe; every failure
    // is a plain exception "Shtrix kod xatosi: " + the text of what failed.
    QCoro::Task<QString> generateUniqueBarcode(QString businessId);
    // The AI's photos (its "object": "imageIds", "description"), for a product not saved yet
    // and for a saved one. Up to 300 s for the answer; a refusal is a BackendFailure; no
    // failure is wrapped.
    QCoro::Task<boost::json::object> generateProductOnlineImagesPreview(OnlineImagesRequest request);
    QCoro::Task<boost::json::object> generateProductOnlineImages(QString productId, OnlineImagesRequest request);
    // The dollar rate. Failures other than the two error types become a plain exception
    // carrying the caught failure's text.
    QCoro::Task<double> getCurrency();

    // The top-level categories.
    QCoro::Task<QList<CategoryModel>> getCategories();
    // Lenient: a refusal in the answer gives the empty list, entries that are not objects are
    // skipped.
    QCoro::Task<QList<CategoryModel>> getChildCategories(QString parentId);
    QCoro::Task<QList<CategoryModel>> getChildCategoriesByBusiness();
    // The reference saves take 200 or 201 (the variant types 200 only); another answer is a
    // RefusedAnswer with the server's message.
    QCoro::Task<void> addCategory(CategoryUploadModel category);
    QCoro::Task<void> addChildCategory(CategoryUploadModel category);
    QCoro::Task<void> editCategory(QString id, CategoryUploadModel category);
    // Another answer than 200 is NoInternetConnection with its status and the server's message.
    QCoro::Task<void> deleteCategory(QString id);

    QCoro::Task<QList<BrandModel>> getBrands();
    QCoro::Task<void> addBrand(BrandUploadModel brand);
    QCoro::Task<void> editBrand(QString id, BrandUploadModel brand);
    QCoro::Task<void> deleteBrand(QString id);

    // The server answers for the signed-in business; no id is sent.
    QCoro::Task<QList<ProductTypeModel>> fetchProductTypes();
    // The variant-type writes take 200 only and fail as EditBrandFailure.
    QCoro::Task<void> addProductType(ProductTypeUpload type);
    QCoro::Task<void> editProductType(QString id, ProductTypeUpload type);
    QCoro::Task<void> deleteProductType(QString id);

    QCoro::Task<QList<MeasurementModel>> fetchMeasurements();

private:
    // A list under "object" of GET `path` + the stored business id.
    template <typename Failure, toolkit::json::JsonRecord T>
    QCoro::Task<QList<T>> businessList(QString path);
    QCoro::Task<ProductInfo> fetchProductInfo(QString id);
    // With the longer wait of the AI photo requests.
    QCoro::Task<boost::json::object> sendOnlineImages(ServerRequest request);

    ApiClient& m_client;
};

// DELETE product/{id}: true on 200; another answer is a RefusedAnswer with the server's
// reason. The product action dialog calls it on the client it holds.
QCoro::Task<bool> deleteProduct(ApiClient& client, QString id);

}  // namespace kavsar

#include "features/online_market/categories/web_category_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/http/http_client.h"
#include "core/api_client/server_call.h"
#include "features/online_market/widgets/market_common.h"
#include "toolkit/json/json.h"

#include <boost/json.hpp>

#include <chrono>

namespace kavsar::online_market {

namespace {

using toolkit::json::toJsonString;

constexpr std::chrono::milliseconds kAiWait = std::chrono::seconds(180);

std::optional<QString> optionalText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = object.if_contains(key);
    if (!value || value->is_null())
        return std::nullopt;
    return toolkit::json::anyAsText(*value, key);
}

// What a category and a sub-category both carry; a missing name reads as `unnamed`.
template <typename Category>
void readNamedPictures(Category& category, const boost::json::object& object, const QString& unnamed) {
    category.id = optionalText(object, "id").value_or(QString());
    category.name = optionalText(object, "name").value_or(unnamed);
    category.bannerImage = optionalText(object, "bannerImage");
    category.thumbnailImage = optionalText(object, "thumbnailImage");
    category.description = optionalText(object, "description");
}

// Trimmed, and null when nothing is left.
boost::json::value optionalBody(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty())
        return nullptr;
    return toJsonString(text->trimmed());
}

// 4xx answers reach the success test instead of raising.
HttpRequest statusRequest(QByteArray method, QString path, boost::json::value body = nullptr, QueryItems query = {}) {
    HttpRequest request = apiRequest(std::move(method), std::move(path), std::move(query),
                                     body.is_null() ? HttpBody() : HttpBody(std::move(body)));
    request.setHeader("Content-Type", "application/json");
    request.acceptStatus = [](int status) { return status > 0 && status <= 499; };
    return request;
}

// What a category's and a sub-category's bodies both end with, blanks sent as null.
void putDescriptionAndPictures(boost::json::object& body, const std::optional<QString>& description,
                               const std::optional<QString>& banner, const std::optional<QString>& thumbnail) {
    body["description"] = optionalBody(description);
    body["bannerImage"] = optionalBody(banner);
    body["thumbnailImage"] = optionalBody(thumbnail);
}

boost::json::object categoryBody(const QString& businessId, const QString& name,
                                 const std::optional<QString>& description, const std::optional<QString>& banner,
                                 const std::optional<QString>& thumbnail, bool featured) {
    boost::json::object body;
    body["businessId"] = toJsonString(businessId);
    body["name"] = toJsonString(name);
    putDescriptionAndPictures(body, description, banner, thumbnail);
    body["featured"] = featured;
    return body;
}

boost::json::object subCategoryBody(const QString& businessId, const QString& webCategoryId, const QString& name,
                                    const std::optional<QString>& description, const std::optional<QString>& banner,
                                    const std::optional<QString>& thumbnail) {
    boost::json::object body;
    body["businessId"] = toJsonString(businessId);
    body["webCategoryId"] = toJsonString(webCategoryId);
    body["name"] = toJsonString(name);
    putDescriptionAndPictures(body, description, banner, thumbnail);
    return body;
}

ManagedWebSubCategory readManagedSubCategory(const boost::json::object& object) {
    ManagedWebSubCategory sub;
    readNamedPictures(sub, object, QStringLiteral("Nomsiz subkategoriya"));
    return sub;
}

ManagedWebCategory readManagedCategory(const boost::json::object& object) {
    ManagedWebCategory category;
    readNamedPictures(category, object, QStringLiteral("Nomsiz kategoriya"));
    const boost::json::value* featured = object.if_contains("featured");
    category.featured = featured && featured->is_bool() && featured->get_bool();
    const boost::json::value* subs = object.if_contains("subCategories");
    if (!subs || subs->is_null())
        subs = object.if_contains("webSubCategories");
    if (subs && subs->is_array()) {
        for (const boost::json::value& element : subs->get_array()) {
            if (element.is_object())
                category.subCategories.append(readManagedSubCategory(element.get_object()));
        }
    }
    return category;
}

}  // namespace

QCoro::Task<void> WebCategoryService::_sendChange(HttpRequest request) {
    auto sending = m_client.http().send(std::move(request));
    const HttpResponse response = co_await sending;
    _ensureSuccess(response);
}

void WebCategoryService::_ensureSuccess(const HttpResponse& response) {
    Accepts accepts = Accepts::statusOnly();
    accepts.otherAnswersRefuse = true;
    judgeAnswer(response, accepts, refusedAsPlain(QStringLiteral("Server xatosi: "), true));
}

QCoro::Task<QList<ManagedWebCategory>> WebCategoryService::getCategories(QString businessId) {
    auto sending = m_client.http().get(QStringLiteral("/web-category/by-business/") + pathSegment(businessId));
    const HttpResponse response = co_await sending;
    if (response.status != 200 || !response.data.is_array())
        throw PlainException(QStringLiteral("Web kategoriyalar yuklanmadi"));
    QList<ManagedWebCategory> categories;
    for (const boost::json::value& element : response.data.get_array()) {
        if (!element.is_object())
            continue;
        ManagedWebCategory category = readManagedCategory(element.get_object());
        if (!category.id.isEmpty())
            categories.append(std::move(category));
    }
    co_return categories;
}

QCoro::Task<void> WebCategoryService::createCategory(QString businessId, QString name,
                                                     std::optional<QString> description,
                                                     std::optional<QString> bannerImage,
                                                     std::optional<QString> thumbnailImage, bool featured) {
    return _sendChange(
        statusRequest("POST", QStringLiteral("/web-category"),
                      categoryBody(businessId, name, description, bannerImage, thumbnailImage, featured)));
}

QCoro::Task<void> WebCategoryService::editCategory(QString id, QString businessId, QString name,
                                                   std::optional<QString> description,
                                                   std::optional<QString> bannerImage,
                                                   std::optional<QString> thumbnailImage, bool featured) {
    return _sendChange(
        statusRequest("PUT", QStringLiteral("/web-category/") + pathSegment(id),
                      categoryBody(businessId, name, description, bannerImage, thumbnailImage, featured)));
}

QCoro::Task<void> WebCategoryService::deleteCategory(QString businessId, QString id) {
    return _sendChange(statusRequest("DELETE", QStringLiteral("/web-category/") + pathSegment(id), nullptr,
                                     {{QStringLiteral("businessId"), businessId}}));
}

QCoro::Task<void> WebCategoryService::createSubCategory(QString businessId, QString webCategoryId, QString name,
                                                        std::optional<QString> description,
                                                        std::optional<QString> bannerImage,
                                                        std::optional<QString> thumbnailImage) {
    return _sendChange(
        statusRequest("POST", QStringLiteral("/web-category/sub-categories"),
                      subCategoryBody(businessId, webCategoryId, name, description, bannerImage, thumbnailImage)));
}

QCoro::Task<void> WebCategoryService::editSubCategory(QString id, QString businessId, QString webCategoryId,
                                                      QString name, std::optional<QString> description,
                                                      std::optional<QString> bannerImage,
                                                      std::optional<QString> thumbnailImage) {
    return _sendChange(
        statusRequest("PUT", QStringLiteral("/web-category/sub-categories/") + pathSegment(id),
                      subCategoryBody(businessId, webCategoryId, name, description, bannerImage, thumbnailImage)));
}

QCoro::Task<void> WebCategoryService::deleteSubCategory(QString businessId, QString id) {
    return _sendChange(statusRequest("DELETE", QStringLiteral("/web-category/sub-categories/") + pathSegment(id),
                                     nullptr, {{QStringLiteral("businessId"), businessId}}));
}

QCoro::Task<std::optional<QString>> WebCategoryService::uploadImage(QFileInfo file) {
    std::optional<MultipartField> part = filePart(file);
    if (!part)
        co_return std::nullopt;
    auto sending =
        m_client.http().send(apiRequest("POST", QStringLiteral("/attachment/upload"), {}, MultipartForm{*part}));
    const HttpResponse response = co_await sending;
    const boost::json::object* body = response.data.if_object();
    if (response.status != 200 || !body)
        co_return std::nullopt;
    const boost::json::value* object = objectIn(body);
    if (!object || object->is_null())
        co_return std::nullopt;
    if (const boost::json::object* inner = object->if_object()) {
        const std::optional<QString> id = optionalText(*inner, "id");
        co_return id && !id->isEmpty() ? id : std::nullopt;
    }
    const QString text = toolkit::json::anyAsText(*object, "upload");
    co_return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

QCoro::Task<GeneratedWebCategoryImages> WebCategoryService::generateImages(QString businessId, QString name,
                                                                           std::optional<QString> description) {
    boost::json::object body;
    body["businessId"] = toJsonString(businessId);
    body["name"] = toJsonString(name.trimmed());
    body["description"] = optionalBody(description);
    HttpRequest request = statusRequest("POST", QStringLiteral("/web-category/generate-images"), std::move(body));
    // Making two pictures takes the server up to three minutes: a client of its own for that
    // one wait, to the same server, so the token goes nowhere else.
    auto reading = m_client.currentToken();
    const std::optional<AccessToken> token = co_await reading;
    if (token && !token->accessToken.isEmpty())
        request.setHeader("Authorization", "Bearer " + token->accessToken.toUtf8());
    HttpClientSettings settings = m_client.http().settings();
    settings.connectTimeout = kAiWait;
    settings.receiveTimeout = kAiWait;
    settings.requestDeadline = kAiWait + kAiWait;
    HttpClient aiClient(settings);
    auto sending = aiClient.send(std::move(request));
    const HttpResponse response = co_await sending;
    const boost::json::object* answer = response.data.if_object();
    const boost::json::value* object = objectIn(answer);
    if (response.status == 200 && object && object->is_object()) {
        GeneratedWebCategoryImages images{optionalText(object->get_object(), "bannerImage").value_or(QString()),
                                          optionalText(object->get_object(), "thumbnailImage").value_or(QString())};
        if (!images.bannerImage.isEmpty() && !images.thumbnailImage.isEmpty())
            co_return images;
    }
    _ensureSuccess(response);
    throw PlainException(QStringLiteral("AI rasmlar javobdan olinmadi"));
}

QString WebCategoryService::imageUrl(const QString& id) const {
    return m_client.getImageUrl(id);
}

}  // namespace kavsar::online_market

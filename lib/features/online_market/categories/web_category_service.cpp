#include "features/online_market/categories/web_category_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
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

// Only a 200 is done; any other answer below 500 is a refusal, told by the server's message,
// else "Server xatosi: " and the status.
ServerRequest statusRequest(QByteArray method, QString path, boost::json::value body = nullptr, QueryItems query = {},
                            Accepts accepts = Accepts::statusOnly()) {
    accepts.otherAnswersRefuse = true;
    ServerRequest request = ServerRequest::get(std::move(path), std::move(query), std::move(accepts));
    request.method = std::move(method);
    if (!body.is_null())
        request.body = std::move(body);
    request.headers = {{"Content-Type", "application/json"}};
    request.refused = refusedAsPlain(QStringLiteral("Server xatosi: "), true);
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

QCoro::Task<void> WebCategoryService::_sendChange(ServerRequest request) {
    auto sending = sendRequest(m_client, std::move(request));
    co_await sending;
}

QCoro::Task<QList<ManagedWebCategory>> WebCategoryService::getCategories(QString businessId) {
    auto sending = sendRequest(
        m_client, ServerRequest::get(QStringLiteral("/web-category/by-business/") + pathSegment(businessId), {},
                                     Accepts::json()));
    const ServerAnswer answer = co_await sending;
    if (!answer.body().is_array())
        throw PlainException(QStringLiteral("Web kategoriyalar yuklanmadi"));
    QList<ManagedWebCategory> categories;
    for (const boost::json::value& element : answer.body().get_array()) {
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
    auto sending = sendForAnswer(
        m_client, ServerRequest::post(QStringLiteral("/attachment/upload"), MultipartForm{*part}, Accepts::envelope()));
    const std::optional<ServerAnswer> answer = co_await sending;
    if (!answer || !answer->hasObject())
        co_return std::nullopt;
    const boost::json::value* object = &answer->object();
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
    ServerRequest request = statusRequest("POST", QStringLiteral("/web-category/generate-images"), std::move(body), {},
                                          Accepts::json());
    // Making two pictures takes the server up to three minutes.
    request.answerWait = kAiWait;
    auto sending = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
    if (const boost::json::object* object = answer.object().if_object()) {
        GeneratedWebCategoryImages images{optionalText(*object, "bannerImage").value_or(QString()),
                                          optionalText(*object, "thumbnailImage").value_or(QString())};
        if (!images.bannerImage.isEmpty() && !images.thumbnailImage.isEmpty())
            co_return images;
    }
    throw PlainException(QStringLiteral("AI rasmlar javobdan olinmadi"));
}

QString WebCategoryService::imageUrl(const QString& id) const {
    return m_client.getImageUrl(id);
}

}  // namespace kavsar::online_market

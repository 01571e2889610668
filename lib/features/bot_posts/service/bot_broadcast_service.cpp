#include "features/bot_posts/service/bot_broadcast_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/envelope.h"
#include "core/repositories/failure_text.h"
#include "toolkit/json/json.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

namespace kavsar::bot_posts {

namespace {

using toolkit::json::toJsonString;

const QString kUploadFailed = QStringLiteral("Fayl yuklanmadi");

boost::json::array textsArray(const QStringList& texts) {
    boost::json::array array;
    array.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& text : texts)
        array.emplace_back(toJsonString(text));
    return array;
}

boost::json::array buttonsArray(const QList<PostButton>& buttons) {
    boost::json::array array;
    array.reserve(static_cast<std::size_t>(buttons.size()));
    for (const PostButton& button : buttons) {
        boost::json::object entry;
        entry["text"] = toJsonString(button.text);
        entry["url"] = toJsonString(button.url);
        array.emplace_back(std::move(entry));
    }
    return array;
}

bool isNonEmptyText(const boost::json::value* value) {
    return value && value->is_string() && !value->get_string().empty();
}

void requireStatus200(const HttpResponse& response, const QString& prefix) {
    if (response.status != 200)
        throw PlainException(prefix + QString::number(response.status));
}

// Sends a JSON body by POST, reads the answer as text and needs a 200.
QCoro::Task<void> postNeeding200(ApiClient& client, QString path, boost::json::object body) {
    HttpRequest request;
    request.method = "POST";
    request.path = std::move(path);
    request.body = boost::json::value(std::move(body));
    request.responseType = ResponseType::Text;
    QCoro::Task<HttpResponse> sending = client.http().send(std::move(request));
    const HttpResponse response = co_await sending;
    requireStatus200(response, QStringLiteral("Kod: "));
}

// The answer's object when it came with 200; any other answer fails with `lead` and its status.
boost::json::object answeredObject(const HttpResponse& response, const QString& lead) {
    if (response.status != 200 || !response.data.is_object())
        throw PlainException(lead + QString::number(response.status));
    return response.data.get_object();
}

}  // namespace

BotBroadcastService::BotBroadcastService(ApiClient& client) : m_client(client) {}

QString BotBroadcastService::buildDownloadUrl(const QString& id) const {
    return m_client.getImageUrl(id);
}

QString BotBroadcastService::mediaAddress(const QString& value) const {
    return value.startsWith(QStringLiteral("http")) ? value : buildDownloadUrl(value);
}

QCoro::Task<boost::json::object> BotBroadcastService::getBinding(QString businessId) {
    QCoro::Task<HttpResponse> asking = m_client.http().get(QStringLiteral("botpos/binding/") + pathSegment(businessId));
    const HttpResponse response = co_await asking;
    if (response.status == 200 && response.data.is_object()) {
        boost::json::object binding = response.data.get_object();
        co_return binding;
    }
    co_return boost::json::object();
}

QCoro::Task<QString> BotBroadcastService::uploadFile(QString filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        throw PlainException(kUploadFailed);
    const QString name = QFileInfo(filePath).fileName();
    MultipartField part;
    part.name = "file";
    part.fileName = name;
    part.data = file.readAll();
    part.contentType = QMimeDatabase().mimeTypeForFileNameAndData(name, part.data).name().toUtf8();
    file.close();
    HttpRequest request;
    request.method = "POST";
    request.path = QStringLiteral("attachment/upload");
    request.body = MultipartForm{std::move(part)};
    QCoro::Task<HttpResponse> sending = m_client.http().send(std::move(request));
    const HttpResponse response = co_await sending;
    const boost::json::object* body = response.status == 200 ? response.data.if_object() : nullptr;
    if (!body)
        throw PlainException(kUploadFailed);
    const boost::json::value* object = objectIn(body);
    const boost::json::object* record = object && !object->is_null() ? object->if_object() : body;
    const boost::json::value* id = record ? record->if_contains("id") : nullptr;
    const QString text = id && !id->is_null() ? toolkit::json::anyAsText(*id) : QString();
    if (text.isEmpty())
        throw PlainException(kUploadFailed);
    co_return text;
}

boost::json::object BotBroadcastService::broadcastBody(const QString& businessId, const BroadcastPost& post) const {
    boost::json::object body;
    body["businessId"] = toJsonString(businessId);
    body["type"] = toJsonString(post.type);
    body["text"] = toJsonString(post.text);
    if (post.mediaUrl)
        body["mediaUrl"] = toJsonString(mediaAddress(*post.mediaUrl));
    if (post.options)
        body["options"] = textsArray(*post.options);
    body["toBot"] = post.toBot;
    body["toChannel"] = post.toChannel;
    body["toGroup"] = post.toGroup;
    if (post.buttons && !post.buttons->isEmpty())
        body["buttons"] = buttonsArray(*post.buttons);
    body["buttonsPerRow"] = post.buttonsPerRow;
    return body;
}

QCoro::Task<void> BotBroadcastService::sendPost(QString businessId, BroadcastPost post) {
    QCoro::Task<void> sending =
        postNeeding200(m_client, QStringLiteral("botpos/broadcast"), broadcastBody(businessId, post));
    co_await std::move(sending);
}

boost::json::object BotBroadcastService::quizChainBody(const QString& businessId,
                                                       const QList<boost::json::object>& quizSet) const {
    boost::json::array questions;
    questions.reserve(static_cast<std::size_t>(quizSet.size()));
    for (boost::json::object copy : quizSet) {
        if (!isNonEmptyText(copy.if_contains("mediaUrl")) && isNonEmptyText(copy.if_contains("fileId")))
            copy["mediaUrl"] = toJsonString(buildDownloadUrl(toolkit::json::toQString(copy.at("fileId").get_string())));
        copy.erase("fileId");
        questions.emplace_back(std::move(copy));
    }
    boost::json::object body;
    body["businessId"] = toJsonString(businessId);
    body["quizSet"] = std::move(questions);
    return body;
}

QCoro::Task<void> BotBroadcastService::startQuizChain(QString businessId, QList<boost::json::object> quizSet) {
    QCoro::Task<void> sending =
        postNeeding200(m_client, QStringLiteral("botpos/quiz-chain/start"), quizChainBody(businessId, quizSet));
    co_await std::move(sending);
}

boost::json::object BotBroadcastService::editBody(const TgPostEdit& edit) const {
    boost::json::object body;
    body["mediaType"] = edit.mediaType ? boost::json::value(toJsonString(*edit.mediaType)) : boost::json::value();
    body["text"] = edit.text ? boost::json::value(toJsonString(*edit.text)) : boost::json::value();
    if (edit.mediaUrl)
        body["mediaUrl"] = toJsonString(edit.mediaUrl->isEmpty() ? *edit.mediaUrl : mediaAddress(*edit.mediaUrl));
    if (edit.options)
        body["options"] = textsArray(*edit.options);
    if (edit.correctOptionId)
        body["correctOptionId"] = *edit.correctOptionId;
    if (edit.buttons)
        body["buttons"] = buttonsArray(*edit.buttons);
    if (edit.buttonsPerRow)
        body["buttonsPerRow"] = *edit.buttonsPerRow;
    return body;
}

QCoro::Task<boost::json::object> BotBroadcastService::editTgPost(QString id, TgPostEdit edit) {
    HttpBody payload = boost::json::value(editBody(edit));
    QCoro::Task<HttpResponse> sending =
        m_client.http().put(QStringLiteral("botpos/tg-posts/item/") + pathSegment(id), std::move(payload));
    const HttpResponse response = co_await sending;
    boost::json::object updated = answeredObject(response, QStringLiteral("Edit xatosi: "));
    co_return updated;
}

QCoro::Task<boost::json::object> BotBroadcastService::listTgPosts(QString businessId, int page) {
    QueryItems query{{QStringLiteral("page"), QString::number(page)}, {QStringLiteral("size"), QStringLiteral("20")}};
    QCoro::Task<HttpResponse> asking =
        m_client.http().get(QStringLiteral("botpos/tg-posts/") + pathSegment(businessId), std::move(query));
    const HttpResponse response = co_await asking;
    boost::json::object list = answeredObject(response, QStringLiteral("Yaroqsiz javob: "));
    co_return list;
}

QCoro::Task<void> BotBroadcastService::deleteTgPost(QString id) {
    QCoro::Task<HttpResponse> sending =
        m_client.http().deleteResource(QStringLiteral("botpos/tg-posts/item/") + pathSegment(id));
    const HttpResponse response = co_await sending;
    requireStatus200(response, QStringLiteral("Delete xatosi: "));
}

QString botPostFailureText(const std::exception& error) {
    return shownReason(error);
}

}  // namespace kavsar::bot_posts

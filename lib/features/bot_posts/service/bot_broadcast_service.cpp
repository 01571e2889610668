#include "features/bot_posts/service/bot_broadcast_service.h"

#include "core/api_client/api_client.h"
#include "core/api_client/exceptions/plain_exception.h"
#include "core/api_client/http/api_path.h"
#include "core/api_client/server_request.h"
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

// Only a 200 is the answer; any other below 500 (a 201 included) is a refusal told by `lead`
// and its status.
ServerRequest needing200(ServerRequest request, QString lead) {
    request.accepts.otherAnswersRefuse = true;
    request.refused = [lead = std::move(lead)](const ServerRefusal& refusal) {
        throw PlainException(lead + QString::number(refusal.status()));
    };
    return request;
}

// Sends a JSON body by POST, reads the answer as text and needs a 200.
QCoro::Task<void> postNeeding200(ApiClient& client, QString path, boost::json::object body) {
    ServerRequest request =
        ServerRequest::post(std::move(path), boost::json::value(std::move(body)), Accepts::statusOnly());
    request.responseType = ResponseType::Text;
    QCoro::Task<ServerAnswer> sending = sendRequest(client, needing200(std::move(request), QStringLiteral("Kod: ")));
    co_await sending;
}

// The object a 200 carries; any other answer fails with `lead` and its status.
QCoro::Task<boost::json::object> answeredObject(ApiClient& client, ServerRequest request, QString lead) {
    request.accepts = Accepts::json();
    QCoro::Task<ServerAnswer> sending = sendRequest(client, needing200(std::move(request), lead));
    const ServerAnswer answer = co_await sending;
    if (!answer.body().is_object())
        throw PlainException(lead + QString::number(answer.status()));
    boost::json::object found = answer.body().get_object();
    co_return found;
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
    QCoro::Task<std::optional<ServerAnswer>> asking = sendForAnswer(
        m_client, ServerRequest::get(QStringLiteral("botpos/binding/") + pathSegment(businessId), {}, Accepts::json()));
    const std::optional<ServerAnswer> answer = co_await asking;
    if (!answer || !answer->body().is_object())
        co_return boost::json::object();
    boost::json::object binding = answer->body().get_object();
    co_return binding;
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
    Accepts accepts = Accepts::json();
    accepts.otherAnswersRefuse = true;
    ServerRequest request =
        ServerRequest::post(QStringLiteral("attachment/upload"), MultipartForm{std::move(part)}, accepts);
    request.refused = [](const ServerRefusal&) { throw PlainException(kUploadFailed); };
    QCoro::Task<ServerAnswer> sending = sendRequest(m_client, std::move(request));
    const ServerAnswer answer = co_await sending;
    const boost::json::object* body = answer.body().if_object();
    if (!body)
        throw PlainException(kUploadFailed);
    // The id is the record's under "object", else the body's own.
    const boost::json::object* record = answer.hasObject() ? answer.object().if_object() : body;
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
    QCoro::Task<boost::json::object> sending = answeredObject(
        m_client,
        ServerRequest::put(QStringLiteral("botpos/tg-posts/item/") + pathSegment(id), boost::json::value(editBody(edit))),
        QStringLiteral("Edit xatosi: "));
    co_return co_await sending;
}

QCoro::Task<boost::json::object> BotBroadcastService::listTgPosts(QString businessId, int page) {
    QueryItems query{{QStringLiteral("page"), QString::number(page)}, {QStringLiteral("size"), QStringLiteral("20")}};
    QCoro::Task<boost::json::object> asking =
        answeredObject(m_client, ServerRequest::get(QStringLiteral("botpos/tg-posts/") + pathSegment(businessId),
                                                    std::move(query)),
                       QStringLiteral("Yaroqsiz javob: "));
    co_return co_await asking;
}

QCoro::Task<void> BotBroadcastService::deleteTgPost(QString id) {
    QCoro::Task<ServerAnswer> sending = sendRequest(
        m_client, needing200(ServerRequest::remove(QStringLiteral("botpos/tg-posts/item/") + pathSegment(id), {},
                                                   Accepts::statusOnly()),
                             QStringLiteral("Delete xatosi: ")));
    co_await sending;
}

QString botPostFailureText(const std::exception& error) {
    return shownReason(error);
}

}  // namespace kavsar::bot_posts

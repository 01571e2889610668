#pragma once

#include "core/page_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

#include <optional>

namespace kavsar::bot_posts {

// One inline link button under a post, as the bot sends it.
struct PostButton {
    QString text;
    QString url;

    bool operator==(const PostButton&) const = default;
};

// What `sendPost` sends. A media address that does not begin with "http" is an attachment id.
struct BroadcastPost {
    QString type = QStringLiteral("TEXT");
    QString text;
    std::optional<QString> mediaUrl;
    std::optional<QStringList> options;
    bool toBot = true;
    bool toChannel = false;
    bool toGroup = false;
    // An empty list is never sent.
    std::optional<QList<PostButton>> buttons;
    int buttonsPerRow = 2;
};

// The change `editTgPost` sends; every absent field is left out of the request, except the
// type and the text, which go as null.
struct TgPostEdit {
    std::optional<QList<PostButton>> buttons;
    std::optional<int> buttonsPerRow;
    std::optional<int> correctOptionId;
    std::optional<QString> mediaType;
    std::optional<QString> mediaUrl;
    std::optional<QStringList> options;
    std::optional<QString> text;
};

// The bot-posts client of one business, owned by the posts page and lent to the composer and
// the edit dialog. Answers the operation does not accept fail with a PlainException whose
// message is the Uzbek phrase; transport failures, time-outs and statuses of 500 or more are
// the client's own HttpFailure, passed on unchanged.
class BotBroadcastService {
public:
    explicit BotBroadcastService(ApiClient& client);

    ApiClient& client() const { return m_client; }

    // The binding object on a 200 with an object; anything else is the empty object.
    QCoro::Task<boost::json::object> getBinding(QString businessId);
    // The attachment id of the uploaded file; "Fayl yuklanmadi" otherwise (a file that
    // cannot be read too, before anything is sent).
    QCoro::Task<QString> uploadFile(QString filePath);
    // The REST base + "attachment/download/" + the id as one path segment.
    QString buildDownloadUrl(const QString& id) const;
    QCoro::Task<void> sendPost(QString businessId, BroadcastPost post);
    // Each question as QuizQuestion::toApi gives it.
    QCoro::Task<void> startQuizChain(QString businessId, QList<boost::json::object> quizSet);
    // The updated sent-post record.
    QCoro::Task<boost::json::object> editTgPost(QString id, TgPostEdit edit);
    // One page (20 posts) of the sent posts: {"content", "page", "totalPages"}.
    QCoro::Task<boost::json::object> listTgPosts(QString businessId, int page);
    QCoro::Task<void> deleteTgPost(QString id);

    // The bodies the requests carry, keys in the order the server reads them.
    boost::json::object broadcastBody(const QString& businessId, const BroadcastPost& post) const;
    boost::json::object quizChainBody(const QString& businessId, const QList<boost::json::object>& quizSet) const;
    boost::json::object editBody(const TgPostEdit& edit) const;

private:
    // An address beginning with "http" stays; anything else is an attachment id.
    QString mediaAddress(const QString& value) const;

    ApiClient& m_client;
};

// The text a screen shows for a failure of these services: the phrase of their own refusals,
// else what a user may be told (the server's message, its status or a plain word); never a
// type name.
QString botPostFailureText(const std::exception& error);

}  // namespace kavsar::bot_posts

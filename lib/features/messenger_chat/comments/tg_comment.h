#pragma once

// The comments of one channel post and the threads they form: every comment a node, replies
// under the comment they answer, ordered by time (or by message id where a time is missing).

#include <boost/json/fwd.hpp>

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace kavsar::messenger_chat {

struct TgComment {
    QString id;
    qint64 commentId = 0;
    QString commentText;
    QString direction;  // "IN" from a reader, "OUT" from the bot
    std::optional<qint64> replyToCommentId;
    std::optional<QString> fromUsername;
    std::optional<QString> fromFirstName;
    std::optional<QString> fromLastName;
    std::optional<QString> createdAt;

    // A missing "commentId", or a name or id of another kind, is a JsonTypeError.
    static TgComment fromJson(const boost::json::value& value);
    bool operator==(const TgComment&) const = default;

    bool isBot() const { return direction == u"OUT"; }
    // "@" + user name; else the trimmed names joined; else nothing (the page names the
    // author "Bot" or "User").
    QString displayName() const;
};

// The threads of a set of comments. Nodes are indices into `comments`; a node's replies are
// sorted like the top level. Built without recursion and each node placed once under the one
// comment it answers, so replies that point at themselves or at each other in a ring neither
// loop nor show (they never reach the top level).
struct CommentForest {
    struct Node {
        int comment = -1;
        std::vector<int> replies;
    };
    std::vector<Node> nodes;  // one per comment, in the order of `comments`
    std::vector<int> roots;   // top-level comments, sorted

    static CommentForest build(const QList<TgComment>& comments);

    // The bot's direct answers to a node.
    int botDirectRepliesCount(const QList<TgComment>& comments, int node) const;

    // A reply in the order it is drawn under its top-level comment: its depth (1 for a direct
    // reply) and the node it answers.
    struct Row {
        int node = -1;
        int depth = 1;
        int parent = -1;
    };
    // Every reply below `root`, depth first, without recursion.
    std::vector<Row> repliesOf(int root) const;
};

// A comment's time as the rest of the program shows one ("17.12.2026 20:26", local time): the
// server writes ISO date-times ("2026-12-17T15:26:21Z") or epoch milliseconds; any other text
// is shown as it came.
QString shownCommentTime(const QString& createdAt);

// Both times set and not empty: compared as texts; otherwise by the size of "commentId".
bool commentBefore(const TgComment& a, const TgComment& b);

}  // namespace kavsar::messenger_chat

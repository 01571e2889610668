#include "features/messenger_chat/comments/tg_comment.h"

#include "features/messenger_chat/service/json_values.h"
#include "kit/style/date_extensions.h"
#include "toolkit/json/json.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <stdexcept>

namespace kavsar::messenger_chat {

namespace {

using toolkit::json::JsonTypeError;

qint64 commentNumber(const boost::json::value& value, std::string_view key) {
    if (const std::optional<qint64> number = wholeNumber(value))
        return *number;
    throw JsonTypeError(std::string(key), "number", toolkit::json::kindName(value));
}

std::optional<QString> nameField(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = presentValue(object, key);
    if (!value)
        return std::nullopt;
    return toolkit::json::readText(*value, key);
}

QString anyText(const boost::json::object& object, std::string_view key) {
    const boost::json::value* value = presentValue(object, key);
    return value ? toolkit::json::anyAsText(*value, key) : QString();
}

}  // namespace

TgComment TgComment::fromJson(const boost::json::value& value) {
    const boost::json::object* object = value.if_object();
    if (!object)
        throw JsonTypeError("comment", "object", toolkit::json::kindName(value));
    TgComment comment;
    comment.id = anyText(*object, "id");
    const boost::json::value* commentId = presentValue(*object, "commentId");
    if (!commentId)
        throw JsonTypeError("commentId", "number", "null");
    comment.commentId = commentNumber(*commentId, "commentId");
    comment.commentText = anyText(*object, "commentText");
    comment.direction = anyText(*object, "direction");
    if (const boost::json::value* reply = presentValue(*object, "replyToCommentId"))
        comment.replyToCommentId = commentNumber(*reply, "replyToCommentId");
    comment.fromUsername = nameField(*object, "fromUsername");
    comment.fromFirstName = nameField(*object, "fromFirstName");
    comment.fromLastName = nameField(*object, "fromLastName");
    if (const boost::json::value* created = presentValue(*object, "createdAt"))
        comment.createdAt = toolkit::json::anyAsText(*created, "createdAt");
    return comment;
}

QString TgComment::displayName() const {
    if (fromUsername && !fromUsername->isEmpty())
        return u'@' + *fromUsername;
    QStringList names;
    for (const std::optional<QString>& part : {fromFirstName, fromLastName}) {
        if (part && !part->trimmed().isEmpty())
            names.append(part->trimmed());
    }
    return names.join(u' ');
}

bool commentBefore(const TgComment& a, const TgComment& b) {
    if (a.createdAt && b.createdAt && !a.createdAt->isEmpty() && !b.createdAt->isEmpty())
        return *a.createdAt < *b.createdAt;
    // Unsigned, so the size of the smallest id has a value too.
    const auto size = [](qint64 id) { return id < 0 ? quint64(0) - quint64(id) : quint64(id); };
    return size(a.commentId) < size(b.commentId);
}

CommentForest CommentForest::build(const QList<TgComment>& comments) {
    CommentForest forest;
    const int count = int(comments.size());
    forest.nodes.resize(std::size_t(count));
    QHash<qint64, int> byCommentId;
    byCommentId.reserve(count);
    for (int i = 0; i < count; ++i) {
        forest.nodes[std::size_t(i)].comment = i;
        byCommentId.insert(comments[i].commentId, i);
    }
    // The order mixes two keys where one comment has a time and the other not, so it is not a
    // strict order: a merge sort stays within the list whatever the comparisons say, where an
    // introsort could run past its ends.
    const auto before = [&comments](int a, int b) { return commentBefore(comments[a], comments[b]); };
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        order[std::size_t(i)] = i;
    std::stable_sort(order.begin(), order.end(), before);
    for (const int i : order) {
        const TgComment& comment = comments[i];
        const auto parent = comment.replyToCommentId ? byCommentId.constFind(*comment.replyToCommentId)
                                                     : byCommentId.constEnd();
        if (parent != byCommentId.constEnd())
            forest.nodes[std::size_t(*parent)].replies.push_back(i);
        else if (!comment.replyToCommentId)
            forest.roots.push_back(i);
    }
    // Replies were added in the sorted order, so each list is sorted already.
    return forest;
}

int CommentForest::botDirectRepliesCount(const QList<TgComment>& comments, int node) const {
    const std::vector<int>& replies = nodes[std::size_t(node)].replies;
    return int(std::count_if(replies.begin(), replies.end(), [&comments](int reply) { return comments[reply].isBot(); }));
}

std::vector<CommentForest::Row> CommentForest::repliesOf(int root) const {
    std::vector<Row> rows;
    std::vector<char> visited(nodes.size(), 0);
    visited[std::size_t(root)] = 1;
    std::vector<Row> stack;
    const auto pushReplies = [&](int parent, int depth) {
        const std::vector<int>& replies = nodes[std::size_t(parent)].replies;
        for (auto it = replies.rbegin(); it != replies.rend(); ++it)
            stack.push_back({*it, depth, parent});
    };
    pushReplies(root, 1);
    while (!stack.empty()) {
        const Row row = stack.back();
        stack.pop_back();
        if (visited[std::size_t(row.node)])
            continue;
        visited[std::size_t(row.node)] = 1;
        rows.push_back(row);
        pushReplies(row.node, row.depth + 1);
    }
    return rows;
}

QString shownCommentTime(const QString& createdAt) {
    const QString text = createdAt.trimmed();
    bool number = false;
    const qint64 milliseconds = text.toLongLong(&number);
    if (number) {
        try {
            return TimestampToFormattedDate::toFormatDateWithTime(milliseconds);
        } catch (const std::out_of_range&) {
            return createdAt;
        }
    }
    // Without a zone the time is the server's local one, read as ours.
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        return createdAt;
    return TimestampToFormattedDate::toFormatDateWithTime(moment.toMSecsSinceEpoch());
}

}  // namespace kavsar::messenger_chat

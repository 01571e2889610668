#pragma once

// What the messenger pages read of the server's answers: one customer row of the list, one
// message entry of a chat (the history, the live chat topic and the page's own pending
// entries share its shape), and the chat's list of entries with the ids already seen.

#include <boost/json/fwd.hpp>

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace kavsar::messenger_chat {

inline constexpr char kOutbound[] = "OUTBOUND";
inline constexpr char kInbound[] = "INBOUND";
inline constexpr char kSending[] = "SENDING";
inline constexpr char kSent[] = "SENT";
inline constexpr char kRead[] = "READ";

struct TgCustomerRow {
    std::optional<QString> id;  // none: the row cannot be opened
    QString name;               // "—" when missing
    QString phone;
    QString branchName;
    std::optional<QString> photoId;
    qint64 unreadCount = 0;

    // Forgiving: a value of an unexpected kind reads as missing.
    static TgCustomerRow fromJson(const boost::json::value& value);
    bool operator==(const TgCustomerRow&) const = default;
};

struct TgMessageEntry {
    std::optional<QString> id;  // the text form of the server's id; none: a local pending entry
    std::optional<QString> direction;
    std::optional<QString> type;
    std::optional<QString> text;
    std::optional<QString> fileId;
    std::optional<QString> status;
    std::optional<qint64> createdAt;  // milliseconds since the epoch

    // Missing and null read as none; texts must be texts (a number is taken in its text
    // form) and "createdAt" a number, else JsonTypeError.
    static TgMessageEntry fromJson(const boost::json::value& value);
    bool operator==(const TgMessageEntry&) const = default;

    // Drawn as outbound unless it says "INBOUND" or anything else but "OUTBOUND".
    bool isOutbound() const { return direction.value_or(QLatin1String(kOutbound)) == QLatin1String(kOutbound); }
    QString typeOrText() const { return type.value_or(QStringLiteral("TEXT")); }
};

// The entries of one chat, oldest first, and the text forms of the server ids among them.
class TgChatHistory {
public:
    enum class Merge { ignored, merged, appended };
    struct MergeResult {
        Merge kind = Merge::ignored;
        qsizetype index = -1;  // of the entry merged into or appended
    };

    const QList<TgMessageEntry>& messages() const { return m_messages; }
    bool hasSeen(const QString& id) const { return m_seen.contains(id); }

    // The newest page: replaces everything, pending entries too.
    void replaceAll(QList<TgMessageEntry> entries);
    // An older page, in its order, above what is there.
    void prependPage(QList<TgMessageEntry> entries);
    // A local entry of this user's send; its index.
    qsizetype appendPending(TgMessageEntry entry);
    // One message of the live chat topic: ignored when its id was seen; otherwise, when it is
    // the business's own, merged into the last still-pending entry it answers (same type, and
    // the same text for "TEXT" or the same file id for a file), taking the server's keys and
    // status ("SENT" when it has none), or else appended as it came.
    MergeResult mergeOrAppend(const TgMessageEntry& message);

private:
    QList<TgMessageEntry> m_messages;
    QSet<QString> m_seen;
};

}  // namespace kavsar::messenger_chat

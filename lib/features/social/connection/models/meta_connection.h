#pragma once

// The business's connection to its Facebook page and Instagram account, as the server keeps
// it, and the body that saves it.

#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::social {

struct MetaConnection {
    std::optional<QString> id;
    std::optional<QString> pageId;
    std::optional<QString> pageName;
    std::optional<QString> igUserId;
    std::optional<QString> igUsername;
    bool dmAutoReplyEnabled = true;
    bool commentAutoReplyEnabled = false;
    QString quickReplies;

    // Missing or null texts are absent; a text key holding another kind of value throws
    // JsonTypeError. A switch reads as on only when it is true (missing: its default).
    static MetaConnection fromJson(const boost::json::object& json);
    bool operator==(const MetaConnection&) const = default;
};

// The save body, keys in the server's order: the business id, the page id (empty when
// absent), the names and the Instagram id (null when absent), no token, the switches, the
// quick replies as typed, customers made automatically, the live environment, no app id.
boost::json::object metaSaveBody(const QString& businessId, const MetaConnection& connection);

// "a • b" of the trimmed page name and "@" + the user name without its first "@"; the
// connected card's line for a connection without either.
QString metaDetailLine(const MetaConnection& connection);

}  // namespace kavsar::social

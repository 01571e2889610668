#pragma once

// The scores managers award employees under the standards' rules, as the
// "hr/standard-scores" endpoints send and take them. "Required" keys that are missing or of
// another kind fail the read, and with it the whole answer.

#include <boost/describe/class.hpp>

#include <QDateTime>
#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::standards {

struct UserShort {
    QString id;
    // First and last name, else the username.
    QString fullName;
    std::optional<QString> username;

    static UserShort fromJson(const boost::json::value& value);
};

struct UserStandardScoreItem {
    qint64 id = 0;
    QString userFullName;
    std::optional<QString> appliedByFullName;
    QString standardName;
    QString ruleName;
    std::optional<QString> comment;
    qint64 score = 0;
    QDateTime createdAt;

    // `now` stands in for a missing or unreadable "createdAt".
    static UserStandardScoreItem fromJson(const boost::json::value& value, const QDateTime& now);
};

struct PagedUserStandardScoreResult {
    QList<UserStandardScoreItem> content;
    qint64 page = 0;
    bool last = false;

    static PagedUserStandardScoreResult fromJson(const boost::json::value& value, const QDateTime& now);
};

struct UserScoreStatistics {
    qint64 totalPlus = 0;
    qint64 totalMinus = 0;
    qint64 balance = 0;
    QList<UserStandardScoreItem> history;

    static UserScoreStatistics fromJson(const boost::json::value& value, const QDateTime& now);
};

struct UserStandardScoreCreateRequest {
    QString userId;
    qint64 standardId = 0;
    qint64 ruleId = 0;
    std::optional<QString> comment;
    qint64 score = 0;
    QString appliedById;

    boost::json::object toJson() const;
};
BOOST_DESCRIBE_STRUCT(UserStandardScoreCreateRequest, (), (userId, standardId, ruleId, comment, score, appliedById))

}  // namespace kavsar::standards

#pragma once

// A work standard of the business and its scored rules, as the "hr/standards" endpoints send
// and take them. Readers are strict about kinds: an id given as text or a score given as 2.5
// fails the read, and with it the whole answer.

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::standards {

struct StandardRule {
    std::optional<qint64> id;
    QString name;
    QString description;
    qint64 score = 0;
    // Kept with the rule and edited, never used to sort.
    std::optional<qint64> orderIndex;

    static StandardRule fromJson(const boost::json::value& value);
    // {"name", "description", "score", "orderIndex"}; the id travels in the path.
    boost::json::object toJsonCreateUpdate() const;
};
BOOST_DESCRIBE_STRUCT(StandardRule, (), (name, description, score, orderIndex))

struct Standard {
    std::optional<qint64> id;
    QString businessId;
    QString name;
    std::optional<QString> description;
    // Counted by the server; list answers carry it instead of the rules.
    qint64 rulesCount = 0;
    QList<StandardRule> rules;
    QStringList roleIds;

    static Standard fromJson(const boost::json::value& value);
    // {"businessId", "name", "description", "roleIds"}, all four always present.
    boost::json::object toJsonCreateUpdate() const;
};
BOOST_DESCRIBE_STRUCT(Standard, (), (businessId, name, description, roleIds))

}  // namespace kavsar::standards

#pragma once

// A work standard of the business and its scored rules, as the "hr/standards" endpoints send
// and take them. Readers are strict about kinds: an id given as text or a score given as 2.5
// fails the read, and with it the whole answer.

#include "core/records/json/record_fields.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <boost/json/fwd.hpp>

#include <optional>

namespace kavsar::standards {

#define KAVSAR_STANDARD_RULE_FIELDS(FIELD)                   \
    FIELD(std::optional<qint64>, id, {})                     \
    FIELD(QString, name, {})                                 \
    FIELD(QString, description, {})                          \
    FIELD(qint64, score, 0)                                  \
    /* Kept with the rule and edited, never used to sort. */ \
    FIELD(std::optional<qint64>, orderIndex, {})

struct StandardRule {
    KAVSAR_STANDARD_RULE_FIELDS(KAVSAR_RECORD_MEMBER)

    static StandardRule fromJson(const boost::json::value& value);
    // {"name", "description", "score", "orderIndex"}; the id travels in the path.
    boost::json::object toJsonCreateUpdate() const;
};
KAVSAR_DESCRIBE_FIELDS(StandardRule, (), KAVSAR_STANDARD_RULE_FIELDS)

#define KAVSAR_STANDARD_FIELDS(FIELD)                                        \
    FIELD(std::optional<qint64>, id, {})                                     \
    FIELD(QString, businessId, {})                                           \
    FIELD(QString, name, {})                                                 \
    FIELD(std::optional<QString>, description, {})                           \
    /* Counted by the server; list answers carry it instead of the rules. */ \
    FIELD(qint64, rulesCount, 0)                                             \
    /* Read only: no body carries them. */                                   \
    FIELD(QList<StandardRule>, rules, {}, Kept, Unlisted)                    \
    /* Each in its text form. */                                             \
    FIELD(QStringList, roleIds, {})

struct Standard {
    KAVSAR_STANDARD_FIELDS(KAVSAR_RECORD_MEMBER)

    static Standard fromJson(const boost::json::value& value);
    // {"businessId", "name", "description", "roleIds"}, all four always present.
    boost::json::object toJsonCreateUpdate() const;
};
KAVSAR_DESCRIBE_FIELDS(Standard, (), KAVSAR_STANDARD_FIELDS)

}  // namespace kavsar::standards

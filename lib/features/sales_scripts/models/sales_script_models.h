#pragma once

// The records of a sales script: a script, its steps and, under each step, the customer
// replies expected there. The readers never reject a value: the server has sent numbers as
// text and flags as "TRUE", and a playbook must still open.

#include "core/records/json/record_fields.h"

#include <boost/json/fwd.hpp>

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavsar::sales_scripts {

// The writers leave out a text or a switch that holds none.

#define KAVSAR_SALES_SCRIPT_REPLY_FIELDS(FIELD)   \
    FIELD(std::optional<QString>, id, {})         \
    FIELD(std::optional<QString>, stepId, {})     \
    FIELD(QString, customerIntent, {})            \
    FIELD(QString, customerExample, {})           \
    FIELD(QString, sellerAnswer, {})              \
    /* Left out of the body when empty, too. */   \
    FIELD(std::optional<QString>, nextStepId, {}) \
    FIELD(qint64, sortOrder, 0)                   \
    FIELD(bool, deadEnd, false)

struct SalesScriptReplyDto {
    KAVSAR_SALES_SCRIPT_REPLY_FIELDS(KAVSAR_RECORD_MEMBER)

    static SalesScriptReplyDto fromJson(const boost::json::value& json);
    boost::json::object toJson() const;
    bool operator==(const SalesScriptReplyDto&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(SalesScriptReplyDto, (), KAVSAR_SALES_SCRIPT_REPLY_FIELDS)

#define KAVSAR_SALES_SCRIPT_STEP_FIELDS(FIELD)  \
    FIELD(std::optional<QString>, id, {})       \
    FIELD(std::optional<QString>, scriptId, {}) \
    FIELD(QString, title, {})                   \
    FIELD(QString, goal, {})                    \
    FIELD(QString, sellerText, {})              \
    FIELD(QString, expectedCustomerReply, {})   \
    FIELD(QString, aiCheckCriteria, {})         \
    FIELD(QString, transitionRule, {})          \
    FIELD(qint64, sortOrder, 0)                 \
    FIELD(qint64, positionX, 0)                 \
    FIELD(qint64, positionY, 0)                 \
    /* In their sort order once read. */        \
    FIELD(QList<SalesScriptReplyDto>, replies, {})

struct SalesScriptStepDto {
    KAVSAR_SALES_SCRIPT_STEP_FIELDS(KAVSAR_RECORD_MEMBER)

    static SalesScriptStepDto fromJson(const boost::json::value& json);
    boost::json::object toJson() const;
    bool operator==(const SalesScriptStepDto&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(SalesScriptStepDto, (), KAVSAR_SALES_SCRIPT_STEP_FIELDS)

#define KAVSAR_SALES_SCRIPT_FIELDS(FIELD)         \
    FIELD(std::optional<QString>, id, {})         \
    FIELD(std::optional<QString>, businessId, {}) \
    FIELD(QString, name, {})                      \
    FIELD(QString, productPrompt, {})             \
    FIELD(QString, aiInstruction, {})             \
    FIELD(bool, active, true)                     \
    /* In their sort order once read. */          \
    FIELD(QList<SalesScriptStepDto>, steps, {})

struct SalesScriptDto {
    KAVSAR_SALES_SCRIPT_FIELDS(KAVSAR_RECORD_MEMBER)

    static SalesScriptDto fromJson(const boost::json::value& json);
    boost::json::object toJson(bool includeSteps = false) const;
    bool operator==(const SalesScriptDto&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(SalesScriptDto, (), KAVSAR_SALES_SCRIPT_FIELDS)

#define KAVSAR_SALES_SCRIPT_AI_GENERATE_REQUEST_FIELDS(FIELD) \
    FIELD(std::optional<QString>, businessId, {})             \
    FIELD(QString, name, {})                                  \
    FIELD(QString, productPrompt, {})                         \
    FIELD(QString, aiInstruction, {})                         \
    FIELD(std::optional<bool>, replaceExisting, {})

struct SalesScriptAiGenerateRequest {
    KAVSAR_SALES_SCRIPT_AI_GENERATE_REQUEST_FIELDS(KAVSAR_RECORD_MEMBER)

    boost::json::object toJson() const;
};
KAVSAR_DESCRIBE_FIELDS(SalesScriptAiGenerateRequest, (), KAVSAR_SALES_SCRIPT_AI_GENERATE_REQUEST_FIELDS)

#define KAVSAR_SALES_SCRIPT_AI_ASSIST_REQUEST_FIELDS(FIELD) \
    FIELD(QString, currentStepId, {})                       \
    FIELD(QString, customerMessage, {})                     \
    FIELD(QStringList, conversation, {})                    \
    FIELD(bool, saveAsReply, false)

struct SalesScriptAiAssistRequest {
    KAVSAR_SALES_SCRIPT_AI_ASSIST_REQUEST_FIELDS(KAVSAR_RECORD_MEMBER)

    boost::json::object toJson() const;
};
KAVSAR_DESCRIBE_FIELDS(SalesScriptAiAssistRequest, (), KAVSAR_SALES_SCRIPT_AI_ASSIST_REQUEST_FIELDS)

#define KAVSAR_SALES_SCRIPT_AI_ASSIST_RESPONSE_FIELDS(FIELD) \
    FIELD(QString, detectedSituation, {})                    \
    FIELD(QString, reason, {})                               \
    FIELD(QString, suggestedSellerText, {})                  \
    FIELD(QString, customerIntent, {})                       \
    FIELD(std::optional<SalesScriptReplyDto>, savedReply, {})

struct SalesScriptAiAssistResponse {
    KAVSAR_SALES_SCRIPT_AI_ASSIST_RESPONSE_FIELDS(KAVSAR_RECORD_MEMBER)

    static SalesScriptAiAssistResponse fromJson(const boost::json::value& json);
};
KAVSAR_DESCRIBE_FIELDS(SalesScriptAiAssistResponse, (), KAVSAR_SALES_SCRIPT_AI_ASSIST_RESPONSE_FIELDS)

// The lenient value readers of these records, shared with the service's envelope.
namespace lenient {
std::optional<QString> text(const boost::json::value* value);
std::optional<qint64> integer(const boost::json::value* value);
std::optional<bool> flag(const boost::json::value* value);
}  // namespace lenient

// The grid place of the step at `index` of a script whose steps have not been placed yet:
// three columns 380 apart, rows 230 apart, from (70, 70).
qint64 gridX(qsizetype index);
qint64 gridY(qsizetype index);

}  // namespace kavsar::sales_scripts

#pragma once

// The records of a sales script: a script, its steps and, under each step, the customer
// replies expected there. The readers never reject a value: the server has sent numbers as
// text and flags as "TRUE", and a playbook must still open.

#include <boost/json/fwd.hpp>

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kavsar::sales_scripts {

struct SalesScriptReplyDto {
    std::optional<QString> id;
    std::optional<QString> stepId;
    QString customerIntent;
    QString customerExample;
    QString sellerAnswer;
    std::optional<QString> nextStepId;
    qint64 sortOrder = 0;
    bool deadEnd = false;

    static SalesScriptReplyDto fromJson(const boost::json::value& json);
    boost::json::object toJson() const;
    bool operator==(const SalesScriptReplyDto&) const = default;
};

struct SalesScriptStepDto {
    std::optional<QString> id;
    std::optional<QString> scriptId;
    QString title;
    QString goal;
    QString sellerText;
    QString expectedCustomerReply;
    QString aiCheckCriteria;
    QString transitionRule;
    qint64 sortOrder = 0;
    qint64 positionX = 0;
    qint64 positionY = 0;
    QList<SalesScriptReplyDto> replies;

    static SalesScriptStepDto fromJson(const boost::json::value& json);
    boost::json::object toJson() const;
    bool operator==(const SalesScriptStepDto&) const = default;
};

struct SalesScriptDto {
    std::optional<QString> id;
    std::optional<QString> businessId;
    QString name;
    QString productPrompt;
    QString aiInstruction;
    bool active = true;
    QList<SalesScriptStepDto> steps;

    static SalesScriptDto fromJson(const boost::json::value& json);
    boost::json::object toJson(bool includeSteps = false) const;
    bool operator==(const SalesScriptDto&) const = default;
};

struct SalesScriptAiGenerateRequest {
    std::optional<QString> businessId;
    QString name;
    QString productPrompt;
    QString aiInstruction;
    std::optional<bool> replaceExisting;

    boost::json::object toJson() const;
};

struct SalesScriptAiAssistRequest {
    QString currentStepId;
    QString customerMessage;
    QStringList conversation;
    bool saveAsReply = false;

    boost::json::object toJson() const;
};

struct SalesScriptAiAssistResponse {
    QString detectedSituation;
    QString reason;
    QString suggestedSellerText;
    QString customerIntent;
    std::optional<SalesScriptReplyDto> savedReply;

    static SalesScriptAiAssistResponse fromJson(const boost::json::value& json);
};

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

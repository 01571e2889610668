#pragma once

#include "core/records/json/record_fields.h"
#include "features/self_assessment/vision/vision_records.h"

#include <QList>
#include <QString>

#include <boost/json.hpp>

#include <optional>
#include <utility>

namespace kavsar::self_assessment {

// The readers of the diagnostic are lenient: missing or null values take their defaults and
// a value that is not text is read in its text form.

#define KAVSAR_DIAGNOSTIC_QUESTION_FIELDS(FIELD) \
    FIELD(QString, id, {})                       \
    FIELD(QString, text, {})

struct DiagnosticQuestion {
    KAVSAR_DIAGNOSTIC_QUESTION_FIELDS(KAVSAR_RECORD_MEMBER)

    static DiagnosticQuestion fromJson(const boost::json::value& value);
    bool operator==(const DiagnosticQuestion&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(DiagnosticQuestion, (), KAVSAR_DIAGNOSTIC_QUESTION_FIELDS)

#define KAVSAR_DIAGNOSTIC_SECTION_FIELDS(FIELD) \
    FIELD(QString, code, {})                    \
    FIELD(QString, title, {})                   \
    FIELD(QList<DiagnosticQuestion>, questions, {})

// One area of the business, such as "LEADERSHIP".
struct DiagnosticSection {
    KAVSAR_DIAGNOSTIC_SECTION_FIELDS(KAVSAR_RECORD_MEMBER)

    static DiagnosticSection fromJson(const boost::json::value& value);
    bool operator==(const DiagnosticSection&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(DiagnosticSection, (), KAVSAR_DIAGNOSTIC_SECTION_FIELDS)

// The same object as the vision's answer.
using DiagnosticAnswer = VisionAnswer;

struct DiagnosticImprovementItem {
    QString name;
    double improvementPercent = 0;
    QString explanation;

    // `key` is the entry's key, the name when the value has none.
    static DiagnosticImprovementItem fromJson(const boost::json::value& value, const QString& key);
    bool operator==(const DiagnosticImprovementItem&) const = default;
};

// In the answer's order, by the entry's key.
using DiagnosticImprovements = QList<std::pair<QString, DiagnosticImprovementItem>>;

#define KAVSAR_BUSINESS_DIAGNOSTIC_RESULT_FIELDS(FIELD)   \
    FIELD(QString, id, {})                                \
    FIELD(std::optional<QString>, section, {})            \
    FIELD(QString, summary, {})                           \
    FIELD(QString, risks, {})                             \
    FIELD(QString, nextSteps, {})                         \
    FIELD(QString, erpHelp, {})                           \
    FIELD(QString, outcomesIfFixed, {})                   \
    /* An object of items by their keys, read by hand. */ \
    FIELD(DiagnosticImprovements, improvements, {}, Kept, Unlisted)

// The stored result of one area; one without `section` belongs to no area.
struct BusinessDiagnosticResult {
    KAVSAR_BUSINESS_DIAGNOSTIC_RESULT_FIELDS(KAVSAR_RECORD_MEMBER)

    static BusinessDiagnosticResult fromJson(const boost::json::value& value);
    bool operator==(const BusinessDiagnosticResult&) const = default;
};
KAVSAR_DESCRIBE_FIELDS(BusinessDiagnosticResult, (), KAVSAR_BUSINESS_DIAGNOSTIC_RESULT_FIELDS)

}  // namespace kavsar::self_assessment

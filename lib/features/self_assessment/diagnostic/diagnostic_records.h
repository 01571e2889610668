#pragma once

#include "features/self_assessment/vision/vision_records.h"

#include <QList>
#include <QString>

#include <boost/json.hpp>

#include <optional>
#include <utility>

namespace kavsar::self_assessment {

// The readers of the diagnostic are lenient: missing or null values take their defaults and
// a value that is not text is read in its text form.

struct DiagnosticQuestion {
    QString id;
    QString text;

    static DiagnosticQuestion fromJson(const boost::json::value& value);
    bool operator==(const DiagnosticQuestion&) const = default;
};

// One area of the business, such as "LEADERSHIP".
struct DiagnosticSection {
    QString code;
    QString title;
    QList<DiagnosticQuestion> questions;

    static DiagnosticSection fromJson(const boost::json::value& value);
    bool operator==(const DiagnosticSection&) const = default;
};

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

// The stored result of one area; one without `section` belongs to no area.
struct BusinessDiagnosticResult {
    QString id;
    std::optional<QString> section;
    QString summary;
    QString risks;
    QString nextSteps;
    QString erpHelp;
    QString outcomesIfFixed;
    // In the answer's order, by the entry's key.
    QList<std::pair<QString, DiagnosticImprovementItem>> improvements;

    static BusinessDiagnosticResult fromJson(const boost::json::value& value);
    bool operator==(const BusinessDiagnosticResult&) const = default;
};

}  // namespace kavsar::self_assessment

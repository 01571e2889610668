#pragma once

#include <boost/describe/class.hpp>

#include <QList>
#include <QString>

#include <boost/json.hpp>

namespace kavsar::self_assessment {

// One question of the vision questionnaire; both values are required.
struct VisionQuestion {
    QString id;
    QString text;

    static VisionQuestion fromJson(const boost::json::value& value);
    bool operator==(const VisionQuestion&) const = default;
};

// One block of the questionnaire; a missing or non-text value fails the reading.
struct VisionSection {
    QString code;
    QString title;
    QList<VisionQuestion> questions;

    static VisionSection fromJson(const boost::json::value& value);
    bool operator==(const VisionSection&) const = default;
};

// One answer of the owner, already trimmed; written only. The diagnostic sends the same object.
struct VisionAnswer {
    QString sectionCode;
    QString questionId;
    QString answer;

    boost::json::object toJson() const;
    bool operator==(const VisionAnswer&) const = default;
};
BOOST_DESCRIBE_STRUCT(VisionAnswer, (), (sectionCode, questionId, answer))

// The stored vision of one business. The six texts are corrected in place; "numbers" goes
// back exactly as it was read.
struct BusinessVisionResult {
    QString id;
    QString businessId;
    QString language;
    QString businessModel;
    QString customersVision;
    QString marketVision;
    QString staffVision;
    QString technologyAndFinanceVision;
    QString worthyFormulaAdvice;
    boost::json::object numbers;

    static BusinessVisionResult fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const BusinessVisionResult&) const = default;
};
BOOST_DESCRIBE_STRUCT(BusinessVisionResult, (),
                      (businessModel, customersVision, marketVision, staffVision, technologyAndFinanceVision,
                       worthyFormulaAdvice))

}  // namespace kavsar::self_assessment

#pragma once

#include <boost/describe/class.hpp>
#include <boost/json/fwd.hpp>

#include <QList>
#include <QString>

#include <optional>

namespace kavsar::assistant {

// One answer the business taught its assistant: a question, its answer, optional keywords
// (comma-separated, kept as one text) and an optional action ("navigate", "open_url",
// "open_dialog", "dialog" or "faq") with its target.
struct CustomAIResponseModel {
    QString id;
    QString question;
    QString answer;
    std::optional<QString> actionType;
    std::optional<QString> actionTarget;
    std::optional<QString> keywords;

    // "question" and "answer" must be strings; "id" of any kind becomes its text.
    static CustomAIResponseModel fromJson(const boost::json::value& value);
    boost::json::object toJson() const;

    bool operator==(const CustomAIResponseModel&) const = default;
};
// The fields read and written as they are; the id and the two required texts are read by hand.
BOOST_DESCRIBE_STRUCT(CustomAIResponseModel, (), (actionType, actionTarget, keywords))

using CustomAIResponses = QList<CustomAIResponseModel>;

// A JSON array of answers, in its order; null gives an empty list; anything else fails.
CustomAIResponses customResponsesFromJson(const boost::json::value& value);

}  // namespace kavsar::assistant

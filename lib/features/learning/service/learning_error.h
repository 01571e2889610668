#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

namespace kavsar::learning {

// A refusal or a missing token told in the learning pages' own words.
class LearningError : public std::runtime_error {
public:
    explicit LearningError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const noexcept { return m_message; }

private:
    QString m_message;
};

// A failure as the pages print it: "Exception: " and the message for one of ours, the
// transport's own text for a failed request, the reason for anything else.
QString errorText(const std::exception& error);

}  // namespace kavsar::learning

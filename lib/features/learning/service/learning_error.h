#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

namespace kavsar::learning {

// A refusal or a missing token told in the learning pages' own words.
class LearningError : public std::runtime_error {
public:
    explicit LearningError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const noexcept { return m_message; }

private:
    QString m_message;
};

// A failure as the pages print it: the message for one of ours, else what a user may be told
// of it (the server's message, its status or a plain word); never a type name.
QString errorText(const std::exception& error);

}  // namespace kavsar::learning

#pragma once

#include <QString>

#include <exception>
#include <string>

namespace kavsar::tasks {

// A failure of a task request that carries the words to show: the server's message or the
// operation's own phrase. Each part of the area throws its own kind, so one part's handler
// never takes another's failure for its own.
class TaskFailure : public std::exception {
public:
    explicit TaskFailure(QString message) : TaskFailure(message, message.toStdString()) {}

    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_text.c_str(); }

protected:
    // `text` is what the failure says of itself, as the log shows it.
    TaskFailure(QString message, std::string text) : m_message(std::move(message)), m_text(std::move(text)) {}

private:
    QString m_message;
    std::string m_text;
};

}  // namespace kavsar::tasks

#pragma once

#include <QString>

#include <exception>
#include <stdexcept>

namespace kavsar {
class Tr;
}

namespace kavsar::learning {

// A refusal or a missing token told in the learning pages' own words: a phrase of ours, then
// what the server said (or its status, or a file's name), which no language changes.
class LearningError : public std::runtime_error {
public:
    explicit LearningError(const QString& phrase, const QString& detail = QString())
        : std::runtime_error((phrase + detail).toStdString()), m_phrase(phrase), m_detail(detail) {}
    QString message() const { return m_phrase + m_detail; }
    const QString& phrase() const noexcept { return m_phrase; }
    const QString& detail() const noexcept { return m_detail; }

private:
    QString m_phrase;
    QString m_detail;
};

// A failure as the pages print it: the message for one of ours, else what a user may be told
// of it (the server's message, its status or a plain word); never a type name.
QString errorText(const std::exception& error);
// The same with our phrases and plain words in the interface's language.
QString errorText(const std::exception& error, const Tr& tr);

}  // namespace kavsar::learning

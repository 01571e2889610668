#pragma once

#include <QString>

#include <exception>
#include <string>

namespace kavsar {

// A failure that carries one message; its text is "Exception: " followed by the message.
class PlainException : public std::exception {
public:
    explicit PlainException(QString message)
        : m_message(std::move(message)), m_text(QStringLiteral("Exception: %1").arg(m_message).toStdString()) {}

    const QString& message() const noexcept { return m_message; }
    QString text() const { return QString::fromStdString(m_text); }
    const char* what() const noexcept override { return m_text.c_str(); }

private:
    QString m_message;
    std::string m_text;
};

}  // namespace kavsar

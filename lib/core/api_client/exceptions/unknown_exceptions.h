#pragma once

#include <QString>

#include <exception>
#include <string>

namespace kavsar {

// Any other failure of a client operation, carrying the text of the exception it stands for.
class UnknownExceptions : public std::exception {
public:
    explicit UnknownExceptions(QString text) : m_text(std::move(text)), m_utf8(m_text.toStdString()) {}

    static UnknownExceptions fromMessage(const QString& text) { return UnknownExceptions(text); }
    // The client's failure standing for `caught`, whose text it keeps for the log (shownReason
    // never shows it).
    static UnknownExceptions standingFor(const std::exception& caught) {
        return UnknownExceptions(QString::fromUtf8(caught.what()));
    }
    // A new instance with the same text; the client operations throw it.
    UnknownExceptions failure() const { return UnknownExceptions(m_text); }

    const QString& text() const noexcept { return m_text; }
    const char* what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_text;
    std::string m_utf8;
};

}  // namespace kavsar

#pragma once

// Every console line while it lives, debug included, for tests of what is logged.

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

namespace kavsar::testing {

class LogRecorder {
public:
    LogRecorder() {
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        lines().clear();
        m_previous = qInstallMessageHandler(&LogRecorder::record);
    }
    ~LogRecorder() {
        qInstallMessageHandler(m_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    static QStringList& lines() {
        static QStringList recorded;
        return recorded;
    }
    static QString all() { return lines().join(QLatin1Char('\n')); }

private:
    static void record(QtMsgType, const QMessageLogContext&, const QString& message) { lines().append(message); }
    QtMessageHandler m_previous;
};

}  // namespace kavsar::testing

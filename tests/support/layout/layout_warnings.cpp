// Linked into every test executable. Giving a widget a second layout is only a warning in Qt,
// and the second layout's widgets are then left unplaced (drawn over each other at the top
// corner), so a test during which Qt warns about it fails.
//
// Qt Test puts its own message handler in place when a run starts, so this one is chained
// after it from the first event of each test function, forwarding every message to it.

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QString>
#include <QTest>

#include <cstring>

namespace {

QtMessageHandler g_layoutWarningsForward = nullptr;

bool isSecondLayoutWarning(const QString& message) {
    return message.startsWith(QLatin1String("QLayout: Attempting to add QLayout")) ||
           message.startsWith(QLatin1String("QWidget::setLayout: Attempting to set QLayout"));
}

void failOnSecondLayout(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // A test's own handler, put in place before this one was chained again, forwards back
    // here: the message is then on its way already, and forwarding it again would go round
    // for ever.
    static thread_local bool forwarding = false;
    if (forwarding)
        return;
    if (g_layoutWarningsForward) {
        forwarding = true;
        g_layoutWarningsForward(type, context, message);
        forwarding = false;
    }
    if (type != QtWarningMsg || !isSecondLayoutWarning(message))
        return;
    const QByteArray text = message.toLocal8Bit();
    if (QTest::currentTestFunction()) {
        QTest::qFail(text.constData(), context.file ? context.file : __FILE__, context.line);
    } else {
        qFatal("%s", text.constData());
    }
}

void chainSecondLayoutCheck() {
    const QtMessageHandler current = qInstallMessageHandler(failOnSecondLayout);
    if (current != failOnSecondLayout)
        g_layoutWarningsForward = current;
}

// Checks once per test function that the handler is still in the chain: a new Qt Test run
// (or a test's own handler coming and going) may have replaced it.
class SecondLayoutWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent*) override {
        const char* function = QTest::currentTestFunction();
        if (function && std::strcmp(function, m_checked.constData()) != 0) {
            m_checked = function;
            chainSecondLayoutCheck();
        }
        return false;
    }

private:
    QByteArray m_checked;
};

void watchSecondLayouts() {
    QCoreApplication::instance()->installEventFilter(new SecondLayoutWatch(QCoreApplication::instance()));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(watchSecondLayouts)

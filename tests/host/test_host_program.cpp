// The real program, started as the user starts it (offscreen, signed out, every address on
// 127.0.0.1), through to its first frame.

#include "support/main/test_main.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class HostProgramTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsAndReportsTheFirstFrame() {
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("XDG_DATA_HOME", home.filePath("data"));
        environment.insert("KAVSAR_EXIT_AFTER_FIRST_FRAME", "1");
        // Set by CTest: the program of the same build.
        const QString program = qEnvironmentVariable("KAVSAR_PROGRAM");
        QVERIFY(!program.isEmpty());
        QProcess kavsar;
        kavsar.setProcessEnvironment(environment);
        kavsar.start(program, {"first argument", "second"});
        QVERIFY(kavsar.waitForFinished(30000));
        QCOMPARE(kavsar.exitStatus(), QProcess::NormalExit);
        QCOMPARE(kavsar.exitCode(), 0);
        const QString output = QString::fromUtf8(kavsar.readAllStandardOutput());
        QVERIFY2(QRegularExpression("^first-frame elapsed-ms=-?\\d+ rss-kb=\\d+ pages=[\\w,]*\\bloginView\\b[\\w,]*$",
                                    QRegularExpression::MultilineOption)
                     .match(output)
                     .hasMatch(),
                 qPrintable(output));
    }
};

KAVSAR_TEST_GUILESS_MAIN(HostProgramTest)
#include "test_host_program.moc"

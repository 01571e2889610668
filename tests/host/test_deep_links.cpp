// Deep links across two processes: the program started first takes the links; a second start
// with a link hands it over through the user's local socket and exits; what is not a
// "velqora://" link is refused and reaches nobody.

#include "core/deep_links/deep_link.h"
#include "support/main/test_main.h"

#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

class TestDeepLinks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void acceptedLinks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("the return") << "velqora://meta-connected" << true;
        QTest::newRow("with a query") << "velqora://meta-connected?ok=1" << true;
        QTest::newRow("web") << "https://meta-connected" << false;
        QTest::newRow("a file") << "file:///etc/passwd" << false;
        QTest::newRow("no host") << "velqora:meta-connected" << false;
        QTest::newRow("a user") << "velqora://me@meta-connected" << false;
        QTest::newRow("a blank") << "velqora://meta connected" << false;
        QTest::newRow("a line break") << "velqora://meta-connected\n--flag" << false;
        QTest::newRow("too long") << QStringLiteral("velqora://a/") + QString(3000, u'x') << false;
    }
    void acceptedLinks() {
        QFETCH(QString, text);
        QTEST(kavsar::isAcceptedDeepLink(text), "accepted");
    }

    void aSecondStartHandsItsLinkToTheFirst() {
        const QString program = qEnvironmentVariable("KAVSAR_DEEP_LINK_HOST");
        QVERIFY(!program.isEmpty());
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("KAVSAR_DEEP_LINK_SERVER",
                           QStringLiteral("kavsar-test-links-") + QUuid::createUuid().toString(QUuid::Id128));
        const QString server = environment.value("KAVSAR_DEEP_LINK_SERVER");

        QProcess first;
        first.setProcessEnvironment(environment);
        first.start(program, {});
        QVERIFY(first.waitForStarted());
        // The first program listens once its first frame is out.
        QTRY_VERIFY_WITH_TIMEOUT(listening(server), 20000);

        QProcess second;
        second.setProcessEnvironment(environment);
        second.start(program, {QStringLiteral("--ignored"), QStringLiteral("velqora://meta-connected")});
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(
            m_heard.append(first.readAllStandardOutput()).contains("linkReceived velqora://meta-connected\n"), 10000);

        // Text that is not a link is refused at the socket and reaches nobody.
        QCOMPARE(sendRaw(server, "file:///etc/passwd\n"), QByteArray("refused\n"));
        QCOMPARE(sendRaw(server, "velqora://meta-connected?again=1\n"), QByteArray("ok\n"));
        QTRY_VERIFY_WITH_TIMEOUT(m_heard.append(first.readAllStandardOutput()).contains("?again=1"), 10000);
        QVERIFY(!m_heard.contains("passwd"));

        first.terminate();
        QVERIFY(first.waitForFinished(10000));
    }

private:
    static bool listening(const QString& server) {
        QLocalSocket probe;
        probe.connectToServer(server);
        return probe.waitForConnected(200);
    }

    static QByteArray sendRaw(const QString& server, const QByteArray& message) {
        QLocalSocket socket;
        socket.connectToServer(server);
        if (!socket.waitForConnected(3000))
            return "no connection";
        socket.write(message);
        socket.waitForBytesWritten(3000);
        QByteArray answer;
        while (!answer.contains('\n') && socket.waitForReadyRead(3000))
            answer += socket.readAll();
        return answer;
    }

    QByteArray m_heard;
};

KAVSAR_TEST_MAIN(TestDeepLinks)
#include "test_deep_links.moc"

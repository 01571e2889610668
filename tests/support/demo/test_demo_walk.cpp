// Every built page against the demo server: the owner signs in and visits each of them; the
// demo server must answer every request a page makes, with answers the program can read.

#include "demo_program.h"
#include "page_walk.h"
#include "support/main/test_main.h"
#include "support/main/test_shard.h"

#include "shell/root/app.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

using namespace kavsar;

namespace {

// Messages of the whole run that say an answer could not be read.
QStringList g_readErrors;
QtMessageHandler g_previousHandler = nullptr;

void recordReadErrors(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("JSON value")) || message.contains(QLatin1String("malformed JSON")))
        g_readErrors.append(message);
    g_previousHandler(type, context, message);
}

}  // namespace

class TestDemoWalk : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        g_previousHandler = qInstallMessageHandler(recordReadErrors);
        connect(&m_program.server(), &demo::DemoServer::unknownRequest, this,
                [this](const QString& line) { m_unknown.append(line); });
        QVERIFY(m_program.start());
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
    }

    void cleanupTestCase() { qInstallMessageHandler(g_previousHandler); }

    void everyBuiltPageIsServed() {
        const QStringList paths = demo::walk::signedInPaths(m_program);
        QVERIFY(paths.contains(QStringLiteral("/trade-window")));
        const QStringList shardPaths = testing::TestShard::current().of(paths);
        QVERIFY(!shardPaths.isEmpty());
        for (const QString& path : shardPaths) {
            m_program.router().go(path);
            waitUntilQuiet();
            QVERIFY2(m_unknown.isEmpty(), qPrintable(path + QStringLiteral(" asked: ") + m_unknown.join(u", ")));
            QVERIFY2(g_readErrors.isEmpty(), qPrintable(path + QStringLiteral(": ") + g_readErrors.join(u"; ")));
            for (const QLabel* label : m_program.app().findChildren<QLabel*>()) {
                if (label->isVisible())
                    QVERIFY2(!label->text().contains(QLatin1String("JSON value")),
                             qPrintable(path + QStringLiteral(" shows: ") + label->text()));
            }
        }
    }

private:
    // A page sends its first requests as it opens, and the answers on loopback take
    // milliseconds: once no request has arrived for a while, the page has had its say.
    void waitUntilQuiet() {
        constexpr qint64 kQuietMs = 300;
        constexpr qint64 kLongestMs = 3000;
        QElapsedTimer total;
        total.start();
        QElapsedTimer quiet;
        quiet.start();
        qsizetype seen = m_program.server().requests().size();
        while (quiet.elapsed() < kQuietMs && total.elapsed() < kLongestMs) {
            QTest::qWait(25);
            const qsizetype now = m_program.server().requests().size();
            if (now != seen) {
                seen = now;
                quiet.restart();
            }
        }
    }

    demo::DemoProgram m_program;
    QStringList m_unknown;
};

KAVSAR_TEST_MAIN(TestDemoWalk)
#include "test_demo_walk.moc"

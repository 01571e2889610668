// Every built page closed while its requests are out: the owner opens each page with the demo
// server's answers held back, leaves it (the router destroys it), and only then do the answers
// arrive. Whatever resumes on them must find its page gone and touch nothing of it.

#include "page_walk.h"
#include "support/main/test_main.h"
#include "support/main/test_shard.h"

#include "toolkit/router/router.h"

#include <QPointer>
#include <QTest>

using namespace kavsar;

class TestDemoLateAnswers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        connect(&m_program.server(), &demo::DemoServer::unknownRequest, this,
                [this](const QString& line) { m_unknown.append(line); });
        QVERIFY(m_program.start());
        QVERIFY(m_program.signIn(QStringLiteral("owner"), QStringLiteral("owner123")));
        QTRY_COMPARE_WITH_TIMEOUT(m_program.router().currentLocation(), QStringLiteral("/a"), 10000);
        demo::walk::waitUntilQuiet(m_program.server());
    }

    void pageClosedBeforeItsAnswers() {
        testing::FakeHttpServer& http = m_program.server().http();
        toolkit::router::Router& router = m_program.router();
        const QStringList paths = demo::walk::signedInPaths(m_program);
        QVERIFY(paths.contains(QStringLiteral("/trade-window")));
        const QStringList shardPaths = testing::TestShard::current().of(paths);
        QVERIFY(!shardPaths.isEmpty());
        for (const QString& path : shardPaths) {
            const QString away = path == u"/a" ? QStringLiteral("/trade-window") : QStringLiteral("/a");
            http.holdAnswers(true);
            const qsizetype before = http.requestCount();
            QWidget* const previous = router.currentPage();
            router.go(path);
            demo::walk::waitUntilQuiet(m_program.server());
            const bool asked = http.requestCount() > before;
            // A page whose gate waits for an answer is not built yet: then the gate's late
            // answer must not take the user from where they went meanwhile.
            const QPointer<QWidget> page = router.currentPage() != previous ? router.currentPage() : nullptr;

            // The page it goes to loads as usual; only the closed page's answers wait.
            http.holdAnswers(false);
            router.go(away);
            if (page)
                QTRY_VERIFY2_WITH_TIMEOUT(page.isNull(), qPrintable(path + QStringLiteral(" was not destroyed")), 5000);
            http.releaseHeldAnswers();
            demo::walk::waitUntilQuiet(m_program.server());

            QVERIFY2(m_unknown.isEmpty(), qPrintable(path + QStringLiteral(" asked: ") + m_unknown.join(u", ")));
            QVERIFY2(m_readErrors.errors().isEmpty(),
                     qPrintable(path + QStringLiteral(": ") + m_readErrors.errors().join(u"; ")));
            QCOMPARE(router.currentLocation(), away);
            QCOMPARE(http.heldAnswerCount(), 0);
            if (asked)
                ++m_pagesThatAsked;
        }
        // The walk is only worth something where pages asked while their answers were held.
        QVERIFY(m_pagesThatAsked > shardPaths.size() / 2);
    }

private:
    demo::walk::ReadErrorLog m_readErrors;
    demo::DemoProgram m_program;
    QStringList m_unknown;
    qsizetype m_pagesThatAsked = 0;
};

KAVSAR_TEST_MAIN(TestDemoLateAnswers)
#include "test_demo_late_answers.moc"

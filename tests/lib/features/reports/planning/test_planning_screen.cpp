#include "support/http/client_fixture.h"
#include "support/http/failed_loads.h"
#include "support/main/test_main.h"

#include "features/reports/planning/view/planning_screen.h"

#include <QPushButton>
#include <QTest>

using namespace kavsar;
using namespace kavsar::reports;
using namespace kavsar::testing;

namespace {

const QString kPlanPath = QStringLiteral("/api/planning/branch-and-sales-details/biz-1");

}  // namespace

class TestPlanningScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->tr->setLanguage(QStringLiteral("uz"));
        m_fixture->signIn(QStringLiteral("tok-plan"));
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
        m_planPages = 0;
        m_wizards = 0;
    }
    void cleanup() {
        m_screen.reset();
        m_fixture.reset();
    }

    void withoutATokenTheSlidesShowAndNothingIsAsked() {
        m_fixture->signOut();
        PlanningScreen& screen = open();
        QTRY_VERIFY(!screen.loading());
        QVERIFY(screen.findChild<QWidget*>(QStringLiteral("planningSlides"))->isVisible());
        QTest::qWait(50);
        QCOMPARE(m_fixture->server.requestCount(), 0);
        QCOMPARE(m_planPages, 0);
    }

    void aBusinessWithAPlanGoesToThePlanPage() {
        m_fixture->server.on("GET", kPlanPath,
                             FakeResponse::json(200, QByteArray("{\"object\":{\"createdAt\":\"2026-12-01\","
                                                                "\"planningSalesCount\":12}}")));
        PlanningScreen& screen = open();
        QTRY_COMPARE(m_planPages, 1);
        QVERIFY(!screen.loading());
        const RecordedRequest sent = m_fixture->server.lastRequest();
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok-plan"));
        QCOMPARE(sent.header("Content-Type"), QByteArray("application/json"));
    }

    void otherAnswersKeepTheSlides_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("no sales planned") << 200 << QByteArray("{\"object\":{\"createdAt\":1,\"planningSalesCount\":0}}");
        QTest::newRow("never created") << 200 << QByteArray("{\"object\":{\"planningSalesCount\":12}}");
        QTest::newRow("a null plan") << 200 << QByteArray("{\"object\":null}");
        QTest::newRow("a count as text") << 200 << QByteArray("{\"object\":{\"createdAt\":1,\"planningSalesCount\":\"12\"}}");
        QTest::newRow("another success") << 201 << QByteArray("{\"object\":{\"createdAt\":1,\"planningSalesCount\":12}}");
    }
    void otherAnswersKeepTheSlides() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_fixture->server.on("GET", kPlanPath, FakeResponse::json(status, body));
        PlanningScreen& screen = open();
        QTRY_VERIFY(!screen.loading());
        QTest::qWait(30);
        QCOMPARE(m_planPages, 0);
        QCOMPARE(m_fixture->server.requestCount(), 1);
        QVERIFY(screen.findChild<QWidget*>(QStringLiteral("planningSlides"))->isVisible());
    }

    // A check that failed is no answer that the business has no plan: the failure is told in
    // place of the slides, and its retry asks again.
    void aFailedCheckIsToldAndTriedAgain_data() { addFailedLoadRows(); }
    void aFailedCheckIsToldAndTriedAgain() {
        QFETCH(FakeResponse, failure);
        const QByteArray plan("{\"object\":{\"createdAt\":1,\"planningSalesCount\":12}}");
        m_fixture->server.on("GET", kPlanPath, FakeResponse::json(200, plan));
        failRequestsTo(m_fixture->server, {kPlanPath}, failure);
        PlanningScreen& screen = open();
        QTRY_VERIFY_WITH_TIMEOUT(shownLoadFailure(&screen), 5000);
        QVERIFY(!screen.loading());
        QVERIFY(!screen.findChild<QWidget*>(QStringLiteral("planningSlides"))->isVisible());
        const QString told = shownLoadFailure(&screen)->message();
        QVERIFY2(told.startsWith(QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi")), qPrintable(told));
        QVERIFY2(!told.contains(QLatin1String("Bad Gateway")) && !told.contains(u'<'), qPrintable(told));
        QTest::qWait(30);
        QCOMPARE(m_planPages, 0);

        failRequestsTo(m_fixture->server, {}, failure);
        QVERIFY(retryShownLoad(&screen));
        QTRY_COMPARE(m_planPages, 1);
        QVERIFY(!shownLoadFailure(&screen));
    }

    void theSlidesLeadToTheWizard() {
        m_fixture->server.on("GET", kPlanPath, FakeResponse::json(200, QByteArray("{\"object\":null}")));
        PlanningScreen& screen = open();
        QTRY_VERIFY(!screen.loading());
        QCOMPARE(screen.slide(), 0);
        pressShown(screen, QStringLiteral("planningNext"));
        QCOMPARE(screen.slide(), 1);
        pressShown(screen, QStringLiteral("planningNext"));
        QCOMPARE(screen.slide(), 2);
        QCOMPARE(screen.findChildren<QPushButton*>(QStringLiteral("planningNext")).size(), 2);
        screen.findChild<QPushButton*>(QStringLiteral("planningStart"))->click();
        QCOMPARE(m_wizards, 1);
        // The wizard lies over the intro: coming back finds its last slide.
        QCOMPARE(screen.slide(), 2);
    }

private:
    PlanningScreen& open() {
        PlanningScreen::Hooks hooks{
            .showPlanPage = [this] { ++m_planPages; },
            .openWizard = [this] { ++m_wizards; },
        };
        m_screen = std::make_unique<PlanningScreen>(*m_fixture->client, *m_fixture->tr, std::move(hooks));
        m_screen->resize(900, 700);
        m_screen->show();
        return *m_screen;
    }
    // The button of the slide now shown.
    void pressShown(PlanningScreen& screen, const QString& name) {
        const QList<QPushButton*> buttons = screen.findChildren<QPushButton*>(name);
        buttons.value(screen.slide())->click();
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<PlanningScreen> m_screen;
    int m_planPages = 0;
    int m_wizards = 0;
};

KAVSAR_TEST_MAIN(TestPlanningScreen)
#include "test_planning_screen.moc"

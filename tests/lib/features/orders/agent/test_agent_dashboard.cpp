// The sales agent's home: which figures survive a value of the wrong kind, the one read of
// them whatever the answer's status, the tabs keeping what was read, and the work zone's menu.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/translation/tr.h"
#include "features/orders/agent/agent_dashboard_page.h"
#include "features/orders/agent/agent_figures.h"
#include "features/orders/agent/agent_sections.h"
#include "shell/management/view/menu_category_card.h"
#include "toolkit/json/json.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

using namespace kavsar;
using namespace kavsar::orders;
using namespace kavsar::testing;

namespace {

const QString kAgentId = QStringLiteral("agent 7");
// The id goes out percent-encoded, and the fake server routes on the path as sent.
const QString kStatsPath = QStringLiteral("/api/trade/trader-stats/agent%207");

using StatusCounts = QList<QPair<QString, qint64>>;

}  // namespace

Q_DECLARE_METATYPE(StatusCounts)

class TestAgentDashboard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readFigures_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<qint64>("tradeCount");
        QTest::addColumn<double>("totalSum");
        QTest::addColumn<double>("avgCheck");
        QTest::addColumn<StatusCounts>("counts");
        QTest::newRow("everything")
            << QByteArray(R"({"success":true,"object":{"tradeCount":4,"totalSum":120000,"avgCheck":30000.5,)"
                          R"("waitingStatusCounts":{"Yangi":2,"Yo‘lda":1,"Arxiv":0}}})")
            << qint64(4) << 120000.0 << 30000.5
            << StatusCounts{{QStringLiteral("Yangi"), 2}, {QStringLiteral("Yo‘lda"), 1}, {QStringLiteral("Arxiv"), 0}};
        QTest::newRow("only the trade count")
            << QByteArray(R"({"object":{"tradeCount":3}})") << qint64(3) << 0.0 << 0.0 << StatusCounts{};
        QTest::newRow("a decimal count fails the reading")
            << QByteArray(R"({"object":{"tradeCount":3.0,"totalSum":5000,"waitingStatusCounts":{"Yangi":1}}})")
            << qint64(0) << 0.0 << 0.0 << StatusCounts{};
        QTest::newRow("a text sum keeps the count before it")
            << QByteArray(R"({"object":{"tradeCount":2,"totalSum":"5000","avgCheck":2500}})") << qint64(2) << 0.0 << 0.0
            << StatusCounts{};
        QTest::newRow("a decimal status count loses only the counts")
            << QByteArray(R"({"object":{"tradeCount":2,"totalSum":5000,"avgCheck":2500,)"
                          R"("waitingStatusCounts":{"Yangi":1,"Arxiv":1.5}}})")
            << qint64(2) << 5000.0 << 2500.0 << StatusCounts{};
        QTest::newRow("no object") << QByteArray(R"({"success":false,"message":"not found"})") << qint64(0) << 0.0
                                   << 0.0 << StatusCounts{};
        QTest::newRow("object of another kind")
            << QByteArray(R"({"object":[1,2]})") << qint64(0) << 0.0 << 0.0 << StatusCounts{};
    }
    void readFigures() {
        QFETCH(QByteArray, answer);
        const AgentFigures figures = AgentFigures::read(toolkit::json::parse(answer));
        QTEST(figures.tradeCount, "tradeCount");
        QTEST(figures.totalSum, "totalSum");
        QTEST(figures.avgCheck, "avgCheck");
        QTEST(figures.waitingStatusCounts, "counts");
    }

    void init() {
        m_fixture.server.clearRoutes();
        m_fixture.server.clearRequests();
        m_fixture.signIn(QStringLiteral("tok-agent"));
        m_fixture.setSession(QStringLiteral("biz-1"), kAgentId, {QStringLiteral("AGENT")});
    }

    void pageShowsItsFiguresAndKeepsThemAcrossTabs() {
        m_fixture.server.on("GET", kStatsPath,
                            FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"tradeCount":3,)"
                                                               R"("totalSum":1234567,"avgCheck":411522.3,)"
                                                               R"("waitingStatusCounts":{"Yangi":2,"Tayyor":5}}})")));
        AgentDashboardPage page(QStringLiteral("ali"), *m_fixture.client, *m_fixture.tr);
        page.resize(1000, 700);
        page.show();
        QVERIFY(page.loading());
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("agentDashboardLoading"))->isVisible());
        QSignalSpy loaded(&page, &AgentDashboardPage::figuresLoaded);
        QVERIFY(loaded.wait(3000));

        const RecordedRequest request = m_fixture.server.lastRequest();
        QCOMPARE(request.rawPath, QByteArray("/api/trade/trader-stats/agent%207"));
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-agent"));
        QCOMPARE(labelText(page, "agentGreeting"), QStringLiteral("Xush kelibsiz, ali!"));
        QCOMPARE(labelText(page, "agentTradeCount"), QStringLiteral("3 ta savdo"));
        QCOMPARE(labelText(page, "agentTotalSum"), QStringLiteral("1 234 567 so‘m"));
        QCOMPARE(labelText(page, "agentAvgCheck"), QStringLiteral("411 522 so‘m"));
        QCOMPARE(statusTiles(page), (QStringList{QStringLiteral("Yangi 2"), QStringLiteral("Tayyor 5")}));

        auto* salaryTab = page.findChild<QAbstractButton*>(QStringLiteral("agentTabSalary"));
        QCOMPARE(salaryTab->text(), QStringLiteral("Oyliklar"));
        QTest::mouseClick(salaryTab, Qt::LeftButton);
        QCOMPARE(page.selectedTab(), 1);
        // Choosing a tab keeps the names of both.
        QCOMPARE(salaryTab->text(), QStringLiteral("Oyliklar"));
        QCOMPARE(page.findChild<QAbstractButton*>(QStringLiteral("agentTabMain"))->text(), QStringLiteral("Asosiy"));
        QVERIFY(page.findChild<OylikSection*>()->isVisible());
        QVERIFY(!page.findChild<AsosiySection*>()->isVisible());
        QTest::mouseClick(page.findChild<QAbstractButton*>(QStringLiteral("agentTabMain")), Qt::LeftButton);
        QCOMPARE(page.selectedTab(), 0);
        QVERIFY(page.findChild<AsosiySection*>()->isVisible());
        QCOMPARE(labelText(page, "agentTradeCount"), QStringLiteral("3 ta savdo"));
        QTest::qWait(100);
        QCOMPARE(requestsTo(kStatsPath), 1);
    }

    // Failures are silent: the main panel with zeros, whatever the status said.
    void refusedOrBrokenAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("trades");
        QTest::newRow("a refusal that still carries figures")
            << 404 << QByteArray(R"({"object":{"tradeCount":6}})") << "6 ta savdo";
        QTest::newRow("a decimal count") << 200 << QByteArray(R"({"object":{"tradeCount":3.0}})") << "0 ta savdo";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << "0 ta savdo";
    }
    void refusedOrBrokenAnswers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_fixture.server.on("GET", kStatsPath, FakeResponse::json(status, body));
        AgentDashboardPage page(QStringLiteral("ali"), *m_fixture.client, *m_fixture.tr);
        page.show();
        QSignalSpy loaded(&page, &AgentDashboardPage::figuresLoaded);
        QVERIFY(loaded.wait(3000));
        QTEST(labelText(page, "agentTradeCount"), "trades");
        QCOMPARE(labelText(page, "agentTotalSum"), QStringLiteral("0 so‘m"));
        QVERIFY(page.findChild<QLabel*>(QStringLiteral("agentNoOrders"))->isVisible());
    }

    void unreachableServerShowsZeros() {
        m_fixture.server.on("GET", kStatsPath, FakeResponse::drop());
        AgentDashboardPage page(QStringLiteral("ali"), *m_fixture.client, *m_fixture.tr);
        page.show();
        QSignalSpy loaded(&page, &AgentDashboardPage::figuresLoaded);
        QVERIFY(loaded.wait(5000));
        QVERIFY(!page.loading());
        QCOMPARE(labelText(page, "agentTradeCount"), QStringLiteral("0 ta savdo"));
    }

    // The work zone is the user's menu of the main window: its groups by the stored codes, a
    // group's entries in the side panel, the tapped entry carried out by the runner the page
    // was given, and the titles in the language of the moment.
    void theWorkZoneOffersTheUsersMenu() {
        m_fixture.setSession(QStringLiteral("biz-1"), kAgentId,
                             {QStringLiteral("AGENT"), QStringLiteral("VIEW_MY_TRADE"), QStringLiteral("ADD_TRADE")});
        m_fixture.server.on("GET", kStatsPath, FakeResponse::json(200, QByteArray(R"({"object":{"tradeCount":1}})")));
        QStringList ran;
        AgentDashboardPage page(QStringLiteral("ali"), *m_fixture.client, *m_fixture.tr,
                                [&ran](QWidget*, const MenuCategory& entry) { ran << entry.route; });
        page.resize(1000, 700);
        page.show();
        DashboardGridMenu* menu = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((menu = page.findChild<DashboardGridMenu*>()) && menu->isLoaded(), 5000);
        Tr& tr = *m_fixture.tr;
        QVERIFY(rowTitled(*menu, "menuCardRow", tr.text(QStringLiteral("sales2"))));
        // A group the codes do not open is not there.
        QVERIFY(!rowTitled(*menu, "menuCardRow", tr.text(QStringLiteral("purchases3"))));

        const QString language = tr.language();
        const auto restore = qScopeGuard([&tr, language] { tr.setLanguage(language); });
        QVERIFY(tr.setLanguage(QStringLiteral("ru")));
        QWidget* sales = rowTitled(*menu, "menuCardRow", tr.text(QStringLiteral("sales2")));
        QVERIFY(sales);
        QVERIFY(tr.text(QStringLiteral("sales2")) != QStringLiteral("sales2"));
        QTest::mouseClick(sales, Qt::LeftButton, {}, QPoint(5, sales->height() / 2));
        SubMenuPanel* panel = nullptr;
        QTRY_VERIFY((panel = shownPanel()));
        QWidget* counter = rowTitled(*panel, "subMenuRow", tr.text(QStringLiteral("sales_window")));
        QVERIFY(counter);
        QTest::mouseClick(counter, Qt::LeftButton, {}, QPoint(5, counter->height() / 2));
        QTRY_COMPARE(ran, QStringList{QStringLiteral("/trade-window")});
    }

    void salaryTabShowsTheStoredSalary() {
        UserModel user;
        user.id = kAgentId;
        user.salary = 4500000;
        runTask(m_fixture.userStorage->setUser(user));
        OylikSection section(*m_fixture.client, *m_fixture.tr);
        QTRY_COMPARE(section.salary(), qint64(4500000));
        QCOMPARE(labelText(section, "agentSalary"), QStringLiteral("4 500 000 so‘m"));
        QVERIFY(m_fixture.tr->setLanguage(QStringLiteral("en")));
        QCOMPARE(labelText(section, "agentSalary"), QStringLiteral("4 500 000 so‘m"));
        QVERIFY(m_fixture.tr->setLanguage(QStringLiteral("uz")));
    }

private:
    static QWidget* rowTitled(const QWidget& root, const char* rowName, const QString& title) {
        for (QWidget* row : root.findChildren<QWidget*>(QString::fromLatin1(rowName))) {
            const auto* label = row->findChild<QLabel*>(QStringLiteral("rowTitle"));
            if (label && label->text() == title)
                return row;
        }
        return nullptr;
    }
    static SubMenuPanel* shownPanel() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* panel = qobject_cast<SubMenuPanel*>(widget); panel && panel->isVisible())
                return panel;
        }
        return nullptr;
    }
    static QString labelText(const QWidget& root, const char* name) {
        const QLabel* label = root.findChild<QLabel*>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("<none>");
    }
    static QStringList statusTiles(const QWidget& root) {
        QStringList tiles;
        const auto names = root.findChildren<QLabel*>(QStringLiteral("agentStatusName"));
        const auto counts = root.findChildren<QLabel*>(QStringLiteral("agentStatusCount"));
        for (int at = 0; at < names.size() && at < counts.size(); ++at)
            tiles << names.at(at)->text() + u' ' + counts.at(at)->text();
        return tiles;
    }
    int requestsTo(const QString& path) const {
        int count = 0;
        for (const RecordedRequest& request : m_fixture.server.requests())
            count += QString::fromLatin1(request.rawPath) == path ? 1 : 0;
        return count;
    }

    ShellFixture m_fixture;
};

KAVSAR_TEST_MAIN(TestAgentDashboard)
#include "test_agent_dashboard.moc"

// The sales agent's home: which figures survive a value of the wrong kind, the main tab's
// cards and what the permission codes hide, the salary tab read anew each time it is chosen,
// its agreements, salaries and pay date, and the work zone's menu.

#include "lib/features/orders/dialogs/optional_metatypes.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/translation/tr.h"
#include "features/orders/agent/agent_dashboard_page.h"
#include "features/orders/agent/agent_figures.h"
#include "features/orders/agent/agent_texts.h"
#include "features/orders/agent/asosiy_section.h"
#include "features/orders/agent/oylik_section.h"
#include "kit/style/error_and_retry.h"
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
const QByteArray kSalaryAnswer =
    "{\"success\":true,\"object\":{\"tradeCount\":1,\"agreements\":[{\"salaryStatus\":\"KPI\",\"price\":5,"
    "\"endDate\":4102444800000},{\"salaryStatus\":\"MONTH\",\"price\":3000000},{}],"
    "\"salaries\":[{\"salary\":3000000,\"payedSum\":500000,\"remainingSum\":2500000},{\"salary\":1200000.5}]}}";

const QByteArray kRefusedAgreements = "{\"object\":{\"agreements\":[{\"salaryStatus\":\"DAY\",\"price\":1}]}}";

using StatusCounts = QList<QPair<QString, qint64>>;

QStringList agentLabels(const QWidget& root, const char* name) {
    QStringList texts;
    for (const QLabel* label : root.findChildren<QLabel*>(QString::fromLatin1(name)))
        texts << label->text();
    return texts;
}

QStringList dividerCaptions(const QWidget& root) {
    return agentLabels(root, "labeledDividerCaption");
}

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
        const boost::json::value body = toolkit::json::parse(answer);
        const boost::json::value* object = body.as_object().if_contains("object");
        const AgentFigures figures = AgentFigures::read(object ? *object : boost::json::value());
        QTEST(figures.tradeCount, "tradeCount");
        QTEST(figures.totalSum, "totalSum");
        QTEST(figures.avgCheck, "avgCheck");
        QTEST(figures.waitingStatusCounts, "counts");
    }

    void sumsHaveTwoPlainDecimals_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("half") << 0.5 << "0.50";
        QTest::newRow("millions, no grouping") << 2500000.0 << "2500000.00";
        QTest::newRow("a tenth") << 98000.5 << "98000.50";
        QTest::newRow("zero") << 0.0 << "0.00";
        QTest::newRow("rounded to cents") << 12.345678 << "12.35";
        QTest::newRow("a tiny negative is no minus zero") << -0.001 << "0.00";
    }
    void sumsHaveTwoPlainDecimals() {
        QFETCH(double, value);
        QTEST(fixedTwoDecimals(value), "text");
    }

    void statusesTakeTheirLook_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QColor>("accent");
        QTest::newRow("ready") << "Tayyor"
                               << "check_circle" << QColor(0x4C, 0xAF, 0x50);
        QTest::newRow("new") << "Yangi buyurtma"
                             << "fiber_new" << QColor(0x67, 0x3A, 0xB7);
        QTest::newRow("rejected") << "Rad etildi"
                                  << "block" << QColor(0x9E, 0x9E, 0x9E);
        QTest::newRow("unknown") << "Arxivda"
                                 << "info" << QColor(0x60, 0x7D, 0x8B);
        QTest::newRow("names are exact") << "tayyor"
                                         << "info" << QColor(0x60, 0x7D, 0x8B);
    }
    void statusesTakeTheirLook() {
        QFETCH(QString, status);
        const StatusLook look = waitingStatusLook(status);
        QTEST(look.icon, "icon");
        QTEST(look.accent, "accent");
        QVERIFY(look.palest.lightness() > look.accent.lightness());
    }

    void salaryKinds_data() {
        QTest::addColumn<std::optional<QString>>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("hasIcon");
        QTest::addColumn<bool>("share");
        QTest::newRow("hour") << std::optional<QString>(QStringLiteral("HOUR")) << "Soatlik" << true << false;
        QTest::newRow("month") << std::optional<QString>(QStringLiteral("MONTH")) << "Oylik" << true << false;
        QTest::newRow("kpi is a share") << std::optional<QString>(QStringLiteral("KPI")) << "Bonus" << true << true;
        QTest::newRow("another kind shows itself")
            << std::optional<QString>(QStringLiteral("WEEK")) << "WEEK" << false << false;
        QTest::newRow("absent") << std::optional<QString>() << "-" << false << false;
    }
    void salaryKinds() {
        QFETCH(std::optional<QString>, status);
        const SalaryKind kind = salaryKind(status);
        QTEST(kind.label, "label");
        QTEST(!kind.icon.isEmpty(), "hasIcon");
        QTEST(kind.share, "share");
    }

    void daysLeftToThePayDate_data() {
        QTest::addColumn<qint64>("offsetMinutes");
        QTest::addColumn<QString>("marker");
        QTest::addColumn<qint64>("days");
        QTest::newRow("3 days and 2 hours ahead") << qint64((3 * 24 + 2) * 60) << "({days} kun qoldi)" << qint64(3);
        QTest::newRow("20 hours ahead") << qint64(20 * 60) << "(Bugun)" << qint64(0);
        QTest::newRow("20 hours past") << qint64(-20 * 60) << "(Bugun)" << qint64(0);
        QTest::newRow("50 hours past") << qint64(-50 * 60) << "({days} kun o'tdi)" << qint64(2);
        QTest::newRow("exactly a day ahead") << qint64(24 * 60) << "({days} kun qoldi)" << qint64(1);
    }
    void daysLeftToThePayDate() {
        QFETCH(qint64, offsetMinutes);
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000LL, Qt::UTC);
        const PayDayMarker marker = payDayMarker(daysUntil(now.toMSecsSinceEpoch() + offsetMinutes * 60'000, now));
        QTEST(marker.key, "marker");
        QTEST(marker.days, "days");
    }

    void init() {
        m_fixture.server.clearRoutes();
        m_fixture.server.clearRequests();
        runTask(m_fixture.userStorage->clearOnLogout());
        m_fixture.signIn(QStringLiteral("tok-agent"));
        m_fixture.tr->setLanguage(QStringLiteral("uz"));
        m_fixture.setSession(QStringLiteral("biz-1"), kAgentId, {QStringLiteral("AGENT")});
    }

    void mainTabShowsTheFiguresOnItsCards() {
        m_fixture.server.on("GET", kStatsPath,
                            FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"tradeCount":3,)"
                                                               R"("totalSum":1234567,"avgCheck":411522.3,)"
                                                               R"("waitingStatusCounts":{"Tayyor":3,"Arxivda":1}}})")));
        AgentDashboardPage page(QStringLiteral("Ali"), *m_fixture.client, *m_fixture.tr);
        page.resize(1000, 700);
        page.show();
        QVERIFY(page.loading());
        QVERIFY(page.findChild<QWidget*>(QStringLiteral("agentDashboardLoading"))->isVisible());
        QSignalSpy loaded(&page, &AgentDashboardPage::figuresLoaded);
        QVERIFY(loaded.wait(3000));
        const RecordedRequest request = m_fixture.server.lastRequest();
        QCOMPARE(request.rawPath, QByteArray("/api/trade/trader-stats/agent%207"));
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-agent"));

        auto* section = page.findChild<AsosiySection*>();
        QTRY_VERIFY(section->permissionsRead());
        QCOMPARE(agentLabels(page, "agentGreeting"), QStringList{QStringLiteral("👋 Salom, Ali")});
        QCOMPARE(agentLabels(page, "agentTradeCount"), QStringList{QStringLiteral("3 ta")});
        QCOMPARE(agentLabels(page, "agentTotalSum"), QStringList{QStringLiteral("1234567.00 so'm")});
        QCOMPARE(agentLabels(page, "agentAvgCheck"), QStringList{QStringLiteral("411522.30 so'm")});
        QCOMPARE(dividerCaptions(page),
                 (QStringList{QStringLiteral("Ishga kelganingizni bildiring"), QStringLiteral("Bugungi savdolar"),
                              QStringLiteral("Buyurtma statuslari"), QStringLiteral("Ish zonasi")}));
        // The server's order, each status in its own look.
        const QList<AccentCard*> cards = page.findChildren<AccentCard*>(QStringLiteral("agentStatusCard"));
        QCOMPARE(cards.size(), 2);
        QCOMPARE(agentLabels(*cards[0], "agentStatusName"), QStringList{QStringLiteral("Tayyor")});
        QCOMPARE(agentLabels(*cards[0], "agentStatusCount"), QStringList{QStringLiteral("3 ta")});
        QCOMPARE(cards[0]->accent(), QColor(0x4C, 0xAF, 0x50));
        QCOMPARE(agentLabels(*cards[1], "agentStatusName"), QStringList{QStringLiteral("Arxivda")});
        QCOMPARE(cards[1]->iconName(), QStringLiteral("info"));
        QCOMPARE(agentLabels(*cards[1], "agentStatusCount"), QStringList{QStringLiteral("1 ta")});
        QCOMPARE(cards[0]->width(), int(page.width() / 2.8));

        const QString language = m_fixture.tr->language();
        const auto restore = qScopeGuard([this, language] { m_fixture.tr->setLanguage(language); });
        QVERIFY(m_fixture.tr->setLanguage(QStringLiteral("en")));
        QCOMPARE(agentLabels(page, "agentGreeting"), QStringList{QStringLiteral("👋 Hello, Ali")});
        QCOMPARE(agentLabels(page, "agentTradeCount"), QStringList{QStringLiteral("3 pcs")});
    }

    // Delivery, production and the warehouse have no sales of the day; a greeting without a
    // name stays a greeting, and without orders there is no status block.
    void permissionsDecideTheSales_data() {
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<bool>("sales");
        QTest::newRow("trader") << QStringList{QStringLiteral("TRADER")} << true;
        QTest::newRow("agent") << QStringList{QStringLiteral("AGENT"), QStringLiteral("ADD_TRADE")} << true;
        QTest::newRow("agent and warehouse")
            << QStringList{QStringLiteral("AGENT"), QStringLiteral("RORAVUZU")} << false;
        QTest::newRow("delivery") << QStringList{QStringLiteral("DELIVERY")} << false;
        QTest::newRow("production") << QStringList{QStringLiteral("ISHLAB_CHIQARUVVCHI")} << false;
    }
    void permissionsDecideTheSales() {
        QFETCH(QStringList, permissions);
        QFETCH(bool, sales);
        m_fixture.setSession(QStringLiteral("biz-1"), kAgentId, permissions);
        AgentFigures figures;
        figures.tradeCount = 2;
        AsosiySection section(QString(), *m_fixture.client, *m_fixture.tr, figures, {});
        QTRY_VERIFY(section.permissionsRead());
        QCOMPARE(section.findChild<StatSummaryRow*>() != nullptr, sales);
        QCOMPARE(dividerCaptions(section).contains(QStringLiteral("Bugungi savdolar")), sales);
        QVERIFY(!dividerCaptions(section).contains(QStringLiteral("Buyurtma statuslari")));
        QVERIFY(!section.findChild<WaitingStatusGrid*>());
        QCOMPARE(agentLabels(section, "agentGreeting"), QStringList{QStringLiteral("👋 Salom, ")});
    }

    // A read that failed shows the failure and a retry in place of the figures: never zeros, and
    // never the figures an error answer carries, however right they look. A value of the wrong
    // kind in a success ends the reading there (what came before it stays).
    void refusedOrBrokenAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("trades");
        const QByteArray json = "application/json";
        const QByteArray figures = R"({"success":true,"object":{"tradeCount":6,"totalSum":900,)"
                                   R"("waitingStatusCounts":{"Yangi":2}}})";
        QTest::newRow("a refusal that still carries figures")
            << 404 << QByteArray(R"({"object":{"tradeCount":6}})") << json << QString();
        QTest::newRow("403 with the real answer's body") << 403 << figures << json << QString();
        QTest::newRow("500 with the real answer's body") << 500 << figures << json << QString();
        QTest::newRow("a stack trace")
            << 400 << QByteArray(R"j({"error":"Bad Request","trace":"java.lang.Error\n\tat x(X.java:1)"})j") << json
            << QString();
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << json << QString();
        QTest::newRow("a proxy's page with 200")
            << 200 << QByteArray("<html><body>502 Bad Gateway</body></html>") << QByteArray("text/html") << QString();
        QTest::newRow("a decimal count") << 200 << QByteArray(R"({"object":{"tradeCount":3.0}})") << json << "0 ta";
    }
    void refusedOrBrokenAnswers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, trades);
        m_fixture.server.on("GET", kStatsPath, FakeResponse::text(status, body, contentType));
        AgentDashboardPage page(QStringLiteral("ali"), *m_fixture.client, *m_fixture.tr);
        page.show();
        QSignalSpy loaded(&page, &AgentDashboardPage::figuresLoaded);
        QVERIFY(loaded.wait(3000));
        QVERIFY(!page.findChild<WaitingStatusGrid*>());
        if (trades.isEmpty()) {
            QVERIFY(page.findChild<QWidget*>(QStringLiteral("loadFailure")));
            QVERIFY(page.findChild<QAbstractButton*>(QStringLiteral("errorAndRetryButton")));
            QTRY_VERIFY(page.findChild<AsosiySection*>());
            QVERIFY(!page.findChild<StatSummaryRow*>());
            QVERIFY(agentLabels(page, "agentTradeCount").isEmpty());
            return;
        }
        QVERIFY(!page.findChild<QWidget*>(QStringLiteral("loadFailure")));
        QTRY_VERIFY(page.findChild<StatSummaryRow*>());
        QCOMPARE(agentLabels(page, "agentTradeCount").value(0), trades);
        QCOMPARE(agentLabels(page, "agentTotalSum"), QStringList{QStringLiteral("0.00 so'm")});
    }

    // The server out of reach: the failure in plain words; its retry reads the figures again.
    void unreachableServerShowsTheFailureAndARetry() {
        m_fixture.server.on("GET", kStatsPath, FakeResponse::drop());
        AgentDashboardPage page(QStringLiteral("ali"), *m_fixture.client, *m_fixture.tr);
        page.show();
        QSignalSpy loaded(&page, &AgentDashboardPage::figuresLoaded);
        QVERIFY(loaded.wait(5000));
        QVERIFY(!page.loading());
        const auto* failure = page.findChild<ErrorAndRetry*>(QStringLiteral("loadFailure"));
        QVERIFY(failure);
        QCOMPARE(failure->message(), QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi: Server bilan aloqa yo‘q"));
        QVERIFY(agentLabels(page, "agentTradeCount").isEmpty());

        m_fixture.server.on("GET", kStatsPath,
                            FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"tradeCount":4}})")));
        page.findChild<QAbstractButton*>(QStringLiteral("errorAndRetryButton"))->click();
        QVERIFY(loaded.wait(3000));
        QTRY_COMPARE(agentLabels(page, "agentTradeCount"), QStringList{QStringLiteral("4 ta")});
        QTRY_VERIFY(!page.findChild<QWidget*>(QStringLiteral("loadFailure")));
    }

    // The main tab's figures are read once; the salary tab is made anew, so each choice of it
    // reads its figures again.
    void salaryTabIsReadAnewEachTime() {
        m_fixture.server.on("GET", kStatsPath, FakeResponse::json(200, kSalaryAnswer));
        AgentDashboardPage page(QStringLiteral("ali"), *m_fixture.client, *m_fixture.tr);
        page.resize(1000, 700);
        page.show();
        QSignalSpy loaded(&page, &AgentDashboardPage::figuresLoaded);
        QVERIFY(loaded.wait(3000));
        QCOMPARE(requestsTo(kStatsPath), 1);
        auto* salaryTab = page.findChild<QAbstractButton*>(QStringLiteral("agentTabSalary"));
        for (int choice = 1; choice <= 2; ++choice) {
            QTest::mouseClick(salaryTab, Qt::LeftButton);
            QCOMPARE(page.selectedTab(), 1);
            QTRY_VERIFY(page.findChildren<OylikSection*>().size() == 1 && !page.findChild<OylikSection*>()->loading());
            QVERIFY(page.findChild<OylikSection*>()->isVisible());
            QCOMPARE(requestsTo(kStatsPath), 1 + choice);
            QTest::mouseClick(page.findChild<QAbstractButton*>(QStringLiteral("agentTabMain")), Qt::LeftButton);
            QVERIFY(page.findChild<AsosiySection*>()->isVisible());
        }
        QCOMPARE(salaryTab->text(), QStringLiteral("Oyliklar"));
        QCOMPARE(page.findChild<QAbstractButton*>(QStringLiteral("agentTabMain"))->text(), QStringLiteral("Asosiy"));
        QCOMPARE(requestsTo(kStatsPath), 3);
    }

    void salarySectionShowsAgreementsSalariesAndPayDate() {
        m_fixture.server.on("GET", kStatsPath, FakeResponse::json(200, kSalaryAnswer));
        OylikSection section(*m_fixture.client, *m_fixture.tr);
        QVERIFY(section.findChild<QWidget*>(QStringLiteral("oylikSectionLoading")));
        QSignalSpy loaded(&section, &OylikSection::loaded);
        QVERIFY(loaded.wait(3000));
        QCOMPARE(m_fixture.server.lastRequest().header("Authorization"), QByteArray("Bearer tok-agent"));
        QCOMPARE(dividerCaptions(section),
                 (QStringList{QStringLiteral("Maosh turlari"), QStringLiteral("Oylik va avans")}));

        const QList<SalaryAgreementWidget*> agreements = section.findChildren<SalaryAgreementWidget*>();
        QCOMPARE(agreements.size(), 3);
        const auto agreementTexts = [](const QWidget& agreement) {
            return agentLabels(agreement, "salaryKindLabel") + agentLabels(agreement, "salaryBoxCaption") +
                   agentLabels(agreement, "salaryPrice");
        };
        QCOMPARE(agreementTexts(*agreements[0]), (QStringList{"Bonus", "Maosh turi", "Ulush", "5%"}));
        QCOMPARE(agreementTexts(*agreements[1]), (QStringList{"Oylik", "Maosh turi", "Summa", "3000000 so'm"}));
        QCOMPARE(agreementTexts(*agreements[2]), (QStringList{"-", "Maosh turi", "Summa", "- so'm"}));
        QVERIFY(agreements[0]->findChild<QLabel*>(QStringLiteral("salaryKindIcon")));
        QVERIFY(!agreements[2]->findChild<QLabel*>(QStringLiteral("salaryKindIcon")));

        const QList<SalaryBreakdownCard*> salaries = section.findChildren<SalaryBreakdownCard*>();
        QCOMPARE(salaries.size(), 2);
        QCOMPARE(agentLabels(*salaries[0], "salaryRowCaption"),
                 (QStringList{"Umumiy maosh", "Berilgan avans", "Qolgan summa"}));
        QCOMPARE(agentLabels(*salaries[0], "salaryRowValue"),
                 (QStringList{"3000000 so'm", "500000 so'm", "2500000 so'm"}));
        QCOMPARE(agentLabels(*salaries[1], "salaryRowValue"), (QStringList{"1200000.5 so'm", "- so'm", "- so'm"}));

        // The first agreement's pay date, 1 January 2100.
        const QStringList date = agentLabels(section, "endDateValue");
        QCOMPARE(date.size(), 1);
        QVERIFY2(date.first().startsWith(QDateTime::fromMSecsSinceEpoch(4102444800000LL).toString("dd.MM.yyyy") +
                                         QStringLiteral(" (")) &&
                     date.first().endsWith(QStringLiteral(" kun qoldi)")),
                 qPrintable(date.first()));
    }

    // No lists, or an answer that is not the figures: the buttons and the agreements' divider
    // stay, without salaries or a pay date, and without a message.
    void salarySectionWithoutLists_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty lists") << 200 << QByteArray(R"({"object":{"agreements":[],"salaries":[]}})");
        QTest::newRow("no lists") << 200 << QByteArray(R"({"object":{"tradeCount":1}})");
        QTest::newRow("a refusal") << 404 << kRefusedAgreements;
        QTest::newRow("not JSON") << 200 << QByteArray("<html>");
    }
    void salarySectionWithoutLists() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_fixture.server.on("GET", kStatsPath, FakeResponse::json(status, body));
        OylikSection section(*m_fixture.client, *m_fixture.tr);
        QSignalSpy loaded(&section, &OylikSection::loaded);
        QVERIFY(loaded.wait(3000));
        QCOMPARE(dividerCaptions(section), QStringList{QStringLiteral("Maosh turlari")});
        QVERIFY(section.findChildren<SalaryAgreementWidget*>().isEmpty());
        QVERIFY(!section.findChild<EndDateCardWidget*>());
        QVERIFY(section.findChild<QAbstractButton*>(QStringLiteral("oylikRulesButton")));
        QVERIFY(section.findChild<QAbstractButton*>(QStringLiteral("oylikHistoryButton")));
    }

    void payDateCardWithoutADate() {
        EndDateCardWidget card(*m_fixture.tr, std::nullopt, Qt::lightGray, Qt::darkGray);
        QCOMPARE(agentLabels(card, "endDateValue"), QStringList{QStringLiteral("-")});
        const QDateTime now = QDateTime::currentDateTime();
        EndDateCardWidget soon(*m_fixture.tr, now.toMSecsSinceEpoch() + 20LL * 3600 * 1000, Qt::lightGray, Qt::darkGray,
                               now);
        QCOMPARE(agentLabels(soon, "endDateValue").value(0).section(u' ', 1), QStringLiteral("(Bugun)"));
    }

    // Without a stored user the rules are refused with a notice; a user without a role record
    // opens them with an empty role id, over the home, with a way back.
    void rulesOfThePosition() {
        m_fixture.server.on("GET", kStatsPath, FakeResponse::json(200, QByteArray(R"({"object":{}})")));
        {
            QWidget window;
            auto* section = new OylikSection(*m_fixture.client, *m_fixture.tr, {}, &window);
            window.show();
            QSignalSpy loaded(section, &OylikSection::loaded);
            QVERIFY(loaded.wait(3000));
            QSignalSpy asked(section, &OylikSection::rulesRequested);
            section->findChild<QAbstractButton*>(QStringLiteral("oylikRulesButton"))->click();
            QCOMPARE(asked.size(), 0);
            QCOMPARE(agentLabels(window, "noticeBarText"), QStringList{QStringLiteral("Lavozim aniqlanmadi")});
            section->findChild<QAbstractButton*>(QStringLiteral("oylikHistoryButton"))->click();
            QCOMPARE(agentLabels(window, "noticeBarText").last(),
                     QStringLiteral("Ballar tarixi hali ishlab chiqilmoqda..."));
        }

        UserModel user;
        user.id = kAgentId;
        runTask(m_fixture.userStorage->setUser(user));
        QStringList shownFor;
        AgentHomePages pages;
        pages.rules = [&shownFor](const QString& roleId) {
            shownFor << roleId;
            auto rules = std::make_unique<QLabel>(QStringLiteral("rules"));
            rules->setObjectName(QStringLiteral("rulesStandIn"));
            return rules;
        };
        AgentDashboardPage page(QStringLiteral("ali"), *m_fixture.client, *m_fixture.tr, {}, std::move(pages));
        page.resize(1000, 700);
        page.show();
        QSignalSpy loaded(&page, &AgentDashboardPage::figuresLoaded);
        QVERIFY(loaded.wait(3000));
        page.selectTab(1);
        OylikSection* section = nullptr;
        QTRY_VERIFY((section = page.findChild<OylikSection*>()) && !section->loading());
        section->findChild<QAbstractButton*>(QStringLiteral("oylikRulesButton"))->click();
        QCOMPARE(shownFor, QStringList{QString()});
        QVERIFY(page.rulesPage() && page.rulesPage()->isVisible());
        QVERIFY(page.findChild<QLabel*>(QStringLiteral("rulesStandIn"))->isVisible());
        page.findChild<QAbstractButton*>(QStringLiteral("agentRulesBack"))->click();
        QVERIFY(!page.rulesPage());
        QVERIFY(section->isVisible());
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

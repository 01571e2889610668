// The usage health page offscreen against the fake server: its waiting, failed and shown
// states, the newest fetch winning, the tiles in their order with their fixes, the score,
// the hint, the today tiles, the daily cards and the page's texts in every language.

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "features/audit/widgets/bouncing_image.h"
#include "features/usage_health/models/business_usage_health.h"
#include "features/usage_health/view/business_usage_health_page.h"
#include "features/usage_health/widgets/usage_cards.h"
#include "kit/style/app_style.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTest>
#include <QWheelEvent>

using namespace kavsar;
using namespace kavsar::usage_health;
using namespace kavsar::testing;

namespace {

using Stage = BusinessUsageHealthPage::Stage;

const QDateTime kPageNow(QDate(2025, 3, 9), QTime(14, 30));

const QByteArray kNothingDone = "{}";
const QByteArray kEverythingDone =
    R"({"hasPlanning":true,"hasRoles":true,"hasMultipleUsers":true,"hasProducts":true,"hasCategories":true,
        "hasCustomers":true,"hasOutlayCategories":true,"hasOutlays":true,"hasPurchases":true,"hasOnlineProduct":true,
        "hasSalesToday":true,"hasExpensesToday":true,
        "dailyKpis":[{"date":"2025-03-09","plannedSalesSum":100,"factSalesSum":150}]})";

// The items' keys and where their fixes go, in the page's own order.
const std::pair<const char*, const char*> kFixes[] = {
    {"today.sales", "/trade-window"},
    {"today.expenses", "/outlays"},
    {"planning", "/analytics"},
    {"roles", "/org-structure"},
    {"users", "/staff-list"},
    {"products", "/products"},
    {"categories", "/fetchCategoriesPage"},
    {"customers", "/c"},
    {"outlayCategories", "/outlay-categories"},
    {"outlays", "/outlays"},
    {"purchases", "/fetchPurchasesPage"},
    {"onlineProduct", "/products?makeOnline=true"},
};

QStringList tileKeys(const QWidget& page) {
    QStringList keys;
    for (const UsageBoolTile* tile : page.findChildren<UsageBoolTile*>())
        keys.append(tile->property("usageItem").toString());
    return keys;
}

QStringList shownTexts(const QWidget& page) {
    QStringList texts;
    for (const QLabel* label : page.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&page))
            texts.append(label->text());
    }
    for (const QAbstractButton* button : page.findChildren<QAbstractButton*>()) {
        if (button->isVisibleTo(&page))
            texts.append(button->text());
    }
    return texts;
}

}  // namespace

class TestUsageHealthPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->signIn();
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
        m_fixture->tr->setLanguage(QStringLiteral("uz"));
        m_formats = std::make_unique<NumberFormatStore>(m_fixture->preferences());
        m_went.clear();
    }
    void cleanup() {
        m_page.reset();
        m_formats.reset();
        m_fixture.reset();
    }

    void waitsThenShows() {
        answer(FakeResponse::json(200, kNothingDone).withDelay(std::chrono::milliseconds(300)));
        BusinessUsageHealthPage& page = open();
        QVERIFY(page.stage() == Stage::waiting);
        QVERIFY(page.findChild<QProgressBar*>(QStringLiteral("usageLoading"))->isVisible());
        QVERIFY(!page.findChild<UsageBoolTile*>());
        QTRY_VERIFY_WITH_TIMEOUT(page.stage() == Stage::shown, 5000);
        QVERIFY(!page.findChild<QProgressBar*>(QStringLiteral("usageLoading"))->isVisible());
        QCOMPARE(m_fixture->server.requestCount(), 1);
    }

    void aFailureShowsItsTextAndRetryLoadsAgain_data() {
        QTest::addColumn<QString>("businessId");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("no business") << QString() << 200
                                     << QStringLiteral(
                                            "Maʼlumotlarni yuklashda xatolik: Exception: Business ID topilmadi.");
        QTest::newRow("refused") << QStringLiteral("biz-1") << 404
                                 << QStringLiteral(
                                        "Maʼlumotlarni yuklashda xatolik: Exception: Health fetch xatosi: HTTP 404");
        QTest::newRow("server down") << QStringLiteral("biz-1") << 500
                                     << QStringLiteral("Maʼlumotlarni yuklashda xatolik: 500");
    }
    void aFailureShowsItsTextAndRetryLoadsAgain() {
        QFETCH(QString, businessId);
        QFETCH(int, status);
        QFETCH(QString, message);
        m_fixture->setSession(businessId, QStringLiteral("u-1"), {});
        answer(FakeResponse::json(status, QByteArray("{}")));
        BusinessUsageHealthPage& page = open();
        QTRY_VERIFY_WITH_TIMEOUT(page.stage() == Stage::failed, 5000);
        auto* error = page.findChild<UsageErrorView*>();
        QVERIFY(error && error->isVisible());
        QCOMPARE(error->message(), message);
        QVERIFY(!page.findChild<UsageBoolTile*>());

        // The same failure in English, at once.
        m_fixture->tr->setLanguage(QStringLiteral("en"));
        QVERIFY(error->message().startsWith(QStringLiteral("Could not load the data: ")));
        m_fixture->tr->setLanguage(QStringLiteral("uz"));

        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
        answer(FakeResponse::json(200, kNothingDone));
        QTest::mouseClick(error->findChild<QPushButton*>(QStringLiteral("usageRetry")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(page.stage() == Stage::shown, 5000);
        QCOMPARE(page.findChildren<UsageBoolTile*>().size(), 12);
    }

    void aBrokenAnswerShowsNoReaderText() {
        answer(FakeResponse::json(200, QByteArray(R"({"hasProducts":"yes"})")));
        BusinessUsageHealthPage& page = open();
        QTRY_VERIFY_WITH_TIMEOUT(page.stage() == Stage::failed, 5000);
        QCOMPARE(page.findChild<UsageErrorView*>()->message(),
                 QStringLiteral("Maʼlumotlarni yuklashda xatolik: Nomaʼlum xatolik"));
    }

    void theNewestFetchWins() {
        int calls = 0;
        m_fixture->server.on("GET", QStringLiteral("/api/usage/health/biz-1"), [&calls](const RecordedRequest&) {
            // The first answer is the slower one, and says less.
            return ++calls == 1 ? FakeResponse::json(200, kNothingDone).withDelay(std::chrono::milliseconds(600))
                                : FakeResponse::json(200, kEverythingDone);
        });
        BusinessUsageHealthPage& page = open();
        QVERIFY(m_fixture->server.waitForRequests(1));
        page.reload();
        QTRY_VERIFY_WITH_TIMEOUT(page.stage() == Stage::shown, 5000);
        QVERIFY(page.health()->hasProducts);
        QTest::qWait(900);
        QCOMPARE(calls, 2);
        QVERIFY(page.health()->hasProducts);
        QCOMPARE(page.findChildren<UsageBoolTile*>().size(), 12);
    }

    void anAnswerAfterThePageIsGoneIsDropped() {
        answer(FakeResponse::json(200, kEverythingDone).withDelay(std::chrono::milliseconds(300)));
        open();
        QVERIFY(m_fixture->server.waitForRequests(1));
        m_page.reset();
        QTest::qWait(700);
        QCOMPARE(m_went, QStringList());
    }

    // Upward turns at the top add up to a pull; a turn down starts the pull again.
    void pullingDownPastTheTopLoadsAgain_data() {
        QTest::addColumn<QList<int>>("turns");
        QTest::addColumn<bool>("loadsAgain");
        QTest::newRow("two notches up") << QList<int>{120, 120} << true;
        QTest::newRow("in small steps") << QList<int>{60, 60, 60, 60} << true;
        QTest::newRow("one notch") << QList<int>{120} << false;
        QTest::newRow("a turn down between") << QList<int>{120, -120, 120} << false;
    }
    void pullingDownPastTheTopLoadsAgain() {
        QFETCH(QList<int>, turns);
        QFETCH(bool, loadsAgain);
        answer(FakeResponse::json(200, kNothingDone));
        BusinessUsageHealthPage& page = open();
        QTRY_VERIFY_WITH_TIMEOUT(page.stage() == Stage::shown, 5000);
        QWidget* viewport = page.findChild<QScrollArea*>(QStringLiteral("usageList"))->viewport();
        for (int turn : turns) {
            QWheelEvent wheel(QPointF(20, 20), viewport->mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, turn),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(viewport, &wheel);
        }
        QCOMPARE(page.stage() == Stage::waiting, loadsAgain);
        QTRY_VERIFY_WITH_TIMEOUT(page.stage() == Stage::shown, 5000);
        QCOMPARE(m_fixture->server.requestCount(), loadsAgain ? 2 : 1);
    }

    void nothingDone() {
        answer(FakeResponse::json(200, kNothingDone));
        BusinessUsageHealthPage& page = shown();
        QStringList expected;
        for (const auto& [key, route] : kFixes)
            expected.append(QString::fromLatin1(key));
        QCOMPARE(tileKeys(page), expected);
        for (const UsageBoolTile* tile : page.findChildren<UsageBoolTile*>()) {
            QVERIFY(!tile->done());
            QVERIFY(tile->fixButton() && tile->fixButton()->isVisible());
            QCOMPARE(tile->fixButton()->text(), QStringLiteral("Fix"));
        }
        QCOMPARE(page.findChild<UsageActionTips*>()->lineKeys().size(), 10);
        QCOMPARE(page.findChild<UsageActionTips*>()->lineKeys().first(), QStringLiteral("usage.tips.roles"));
        QCOMPARE(page.findChild<UsageActionTips*>()->lineKeys().last(), QStringLiteral("usage.tips.onlineProduct"));
        auto* score = page.findChild<UsageScoreCard*>();
        QCOMPARE(score->percentText(), QStringLiteral("0%"));
        QCOMPARE(score->countText(), QStringLiteral("0 / 12"));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("usageHintText"))->text(),
                 QStringLiteral("Boshlash uchun: Lavozim, kamida 2 ta User va bir nechta Mahsulot qo‘shing."));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("usageTodaySalesAnswer"))->text(), QStringLiteral("Yo'q"));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("usageTodayExpensesAnswer"))->text(), QStringLiteral("Yo'q"));
        // No plan: the card that asks for one, with the assistant.
        QVERIFY(page.findChild<QFrame*>(QStringLiteral("usageEmptyPlanCard")));
        QVERIFY(page.findChild<audit::BouncingImage*>());
        QVERIFY(!page.findChild<UsageDailyKpiCard*>());
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("usageEmptyPlanText"))->text(),
                 m_fixture->tr->text(QStringLiteral("usage.dailyKpi.noPlanText")));
    }

    void everythingDone() {
        answer(FakeResponse::json(200, kEverythingDone));
        BusinessUsageHealthPage& page = shown();
        for (const UsageBoolTile* tile : page.findChildren<UsageBoolTile*>()) {
            QVERIFY(tile->done());
            QVERIFY(!tile->fixButton());
        }
        QCOMPARE(page.findChildren<UsageBoolTile*>().size(), 12);
        QVERIFY(page.findChild<UsageActionTips*>()->lineKeys().isEmpty());
        QVERIFY(page.findChild<QLabel*>(QStringLiteral("usageTipsAllDone")));
        QCOMPARE(page.findChild<UsageScoreCard*>()->percentText(), QStringLiteral("100%"));
        QCOMPARE(page.findChild<UsageScoreCard*>()->countText(), QStringLiteral("12 / 12"));
        // The gauge fades in and its needle swings over to the score.
        QTRY_COMPARE_WITH_TIMEOUT(page.findChild<UsageScoreCard*>()->gaugeOpacity(), 1.0, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(page.findChild<UsageScoreCard*>()->needleValue(), 100.0, 5000);
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("usageHintText"))->text(),
                 QStringLiteral("Zo‘r! Endi onlayn mahsulotlar (isGlobal) orqali savdoni kengaytiring."));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("usageTodaySalesAnswer"))->text(), QStringLiteral("Bor"));
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("usageTodayExpensesAnswer"))->text(), QStringLiteral("Bor"));
        QCOMPARE(page.findChildren<UsageDailyKpiCard*>().size(), 1);
        QVERIFY(!page.findChild<QFrame*>(QStringLiteral("usageEmptyPlanCard")));
    }

    // Under the application's sheet today's tiles and their answers are green when done and red
    // when not, and so is a bool tile's round mark.
    void todaysTilesAreTintedByWhetherDone_data() {
        QTest::addColumn<QByteArray>("health");
        QTest::addColumn<QColor>("answer");
        QTest::addColumn<QColor>("tile");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QColor>("markColour");
        QTest::newRow("nothing done") << kNothingDone << QColor(0xDC, 0x26, 0x26) << QColor::fromRgba(0x14DC2626)
                                      << "usageTileMissing" << QColor(0xFE, 0xE2, 0xE2);
        QTest::newRow("everything done") << kEverythingDone << QColor(0x16, 0xA3, 0x4A) << QColor::fromRgba(0x1416A34A)
                                         << "usageTileDone" << QColor(0xDC, 0xFC, 0xE7);
    }
    void todaysTilesAreTintedByWhetherDone() {
        QFETCH(QByteArray, health);
        const QString sheet = qApp->styleSheet();
        const auto restore = qScopeGuard([&sheet] { qApp->setStyleSheet(sheet); });
        qApp->setStyleSheet(AppStyle::styleSheet());
        answer(FakeResponse::json(200, health));
        BusinessUsageHealthPage& page = shown();
        for (const char* name : {"usageTodaySales", "usageTodayExpenses"}) {
            auto* tile = page.findChild<QFrame*>(QString::fromLatin1(name));
            auto* label = tile->findChild<QLabel*>(QString::fromLatin1(name) + QStringLiteral("Answer"));
            QTEST(tile->palette().color(QPalette::Window), "tile");
            QTEST(label->palette().color(QPalette::Window), "answer");
        }
        QFETCH(QString, mark);
        const QList<QLabel*> marks = page.findChildren<QLabel*>(mark);
        QCOMPARE(marks.size(), 12);
        for (const QLabel* shownMark : marks)
            QTEST(shownMark->palette().color(QPalette::Window), "markColour");
    }

    void theHintFollowsTheScore_data() {
        QTest::addColumn<double>("score");
        QTest::addColumn<QString>("key");
        QTest::newRow("30") << 30.0 << QStringLiteral("usage.hint.low");
        QTest::newRow("39.9") << 39.9 << QStringLiteral("usage.hint.low");
        QTest::newRow("40") << 40.0 << QStringLiteral("usage.hint.middle");
        QTest::newRow("70") << 70.0 << QStringLiteral("usage.hint.middle");
        QTest::newRow("80") << 80.0 << QStringLiteral("usage.hint.high");
    }
    void theHintFollowsTheScore() {
        QFETCH(double, score);
        QFETCH(QString, key);
        QCOMPARE(hintKeyOf(score), key);
    }

    void theScoreIsKeptWithinItsScale() {
        const UsageScoreCard above(130, -2, 12, *m_fixture->tr);
        QCOMPARE(above.percentText(), QStringLiteral("100%"));
        QCOMPARE(above.countText(), QStringLiteral("0 / 12"));
        const UsageScoreCard broken(std::nan(""), 3, 12, *m_fixture->tr);
        QCOMPARE(broken.percent(), 0.0);
    }
    // The gauge scores the checks listed under it, the two of today among them: its count, its
    // percentage and the tiles that wait for a fix tell the same.
    void theGaugeAndItsCountAgree_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("count");
        // 2 of 12: 16.7 %.
        QTest::newRow("only today") << QByteArray(R"({"hasSalesToday":true,"hasExpensesToday":true})")
                                    << QStringLiteral("17%") << QStringLiteral("2 / 12");
        QTest::newRow("one area and today") << QByteArray(R"({"hasProducts":true,"hasSalesToday":true})")
                                            << QStringLiteral("17%") << QStringLiteral("2 / 12");
        // 9 of 12: 75 %.
        QTest::newRow("all areas but online, nothing today")
            << QByteArray(R"({"hasPlanning":true,"hasRoles":true,"hasMultipleUsers":true,"hasProducts":true,)"
                          R"("hasCategories":true,"hasCustomers":true,"hasOutlayCategories":true,"hasOutlays":true,)"
                          R"("hasPurchases":true})")
            << QStringLiteral("75%") << QStringLiteral("9 / 12");
        // 10 of 12, two failed (online and today's expenses): 83.3 %, not 90 % over "9 / 10".
        QTest::newRow("two of twelve failed")
            << QByteArray(R"({"hasPlanning":true,"hasRoles":true,"hasMultipleUsers":true,"hasProducts":true,)"
                          R"("hasCategories":true,"hasCustomers":true,"hasOutlayCategories":true,"hasOutlays":true,)"
                          R"("hasPurchases":true,"hasSalesToday":true})")
            << QStringLiteral("83%") << QStringLiteral("10 / 12");
    }
    void theGaugeAndItsCountAgree() {
        QFETCH(QByteArray, body);
        QFETCH(QString, percent);
        QFETCH(QString, count);
        answer(FakeResponse::json(200, body));
        BusinessUsageHealthPage& page = shown();
        auto* score = page.findChild<UsageScoreCard*>();
        QVERIFY(score);
        QCOMPARE(score->percentText(), percent);
        QCOMPARE(score->countText(), count);
        const QList<UsageBoolTile*> tiles = page.findChildren<UsageBoolTile*>();
        const auto failed =
            std::count_if(tiles.begin(), tiles.end(), [](const UsageBoolTile* tile) { return !tile->done(); });
        QCOMPARE(QStringLiteral("%1 / %2").arg(tiles.size() - failed).arg(tiles.size()), count);
    }

    void undoneTilesComeFirstInTheirOrder() {
        answer(FakeResponse::json(200, QByteArray(R"({"hasProducts":true})")));
        BusinessUsageHealthPage& page = shown();
        QStringList expected;
        for (const auto& [key, route] : kFixes) {
            if (QLatin1String(key) != QLatin1String("products"))
                expected.append(QString::fromLatin1(key));
        }
        expected.append(QStringLiteral("products"));
        QCOMPARE(tileKeys(page), expected);
        QVERIFY(page.findChildren<UsageBoolTile*>().last()->done());
    }

    void eachFixOpensItsPage_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("route");
        for (const auto& [key, route] : kFixes)
            QTest::newRow(key) << QString::fromLatin1(key) << QString::fromLatin1(route);
    }
    void eachFixOpensItsPage() {
        QFETCH(QString, key);
        QFETCH(QString, route);
        answer(FakeResponse::json(200, kNothingDone));
        BusinessUsageHealthPage& page = shown();
        UsageBoolTile* tile = nullptr;
        for (UsageBoolTile* candidate : page.findChildren<UsageBoolTile*>()) {
            if (candidate->property("usageItem").toString() == key)
                tile = candidate;
        }
        QVERIFY(tile);
        QTest::mouseClick(tile->fixButton(), Qt::LeftButton);
        QCOMPARE(m_went, QStringList{route});
    }

    void theCreatePlanButtonOpensPlanning() {
        answer(FakeResponse::json(200, kNothingDone));
        BusinessUsageHealthPage& page = shown();
        QTest::mouseClick(page.findChild<QPushButton*>(QStringLiteral("usageCreatePlan")), Qt::LeftButton);
        QCOMPARE(m_went, QStringList{QStringLiteral("/analytics")});
    }

    void todaysFiguresOfThePlan() {
        // Other days only: the card that says so, without the assistant.
        answer(FakeResponse::json(200, QByteArray(R"({"hasPlanning":true,"dailyKpis":[{"date":"2025-03-08"},
                                                     {"date":"2025-03-10T00:00:00"}]})")));
        BusinessUsageHealthPage& page = shown();
        QVERIFY(!page.findChild<UsageDailyKpiCard*>());
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("usageEmptyPlanText"))->text(),
                 m_fixture->tr->text(QStringLiteral("usage.dailyKpi.noTodayText")));
        QVERIFY(!page.findChild<audit::BouncingImage*>());

        // Two of today's, one of them undated: two cards in the list's order.
        answer(FakeResponse::json(200, QByteArray(R"({"hasPlanning":true,"dailyKpis":[{"date":"2025-03-08"},
              {"date":"2025-03-09T09:00:00","plannedSalesSum":2500000,"factSalesSum":1250000,"plannedSalesCount":20,
               "factSalesCount":9},{"plannedSalesSum":100,"factSalesSum":150}]})")));
        page.reload();
        QTRY_VERIFY_WITH_TIMEOUT(page.stage() == Stage::shown, 5000);
        const QList<UsageDailyKpiCard*> cards = page.findChildren<UsageDailyKpiCard*>();
        QCOMPARE(cards.size(), 2);
        QCOMPARE(cards[0]->findChild<QLabel*>(QStringLiteral("usageKpiHeading"))->text(),
                 QStringLiteral("Sotuv rejasi (2025-03-09)"));
        QCOMPARE(cards[0]->findChild<QLabel*>(QStringLiteral("usageKpiPlanAmount"))->text(),
                 QStringLiteral("2 500 000.00 so'm"));
        QCOMPARE(cards[0]->findChild<UsageBar*>(QStringLiteral("usageKpiFactBar"))->ratio(), 0.5);
        QCOMPARE(cards[0]->findChild<QLabel*>(QStringLiteral("usageKpiPlannedCount"))->text(),
                 QStringLiteral("Reja: 20"));
        QCOMPARE(cards[0]->findChild<QLabel*>(QStringLiteral("usageKpiFactCount"))->text(), QStringLiteral("Fakt: 9"));
        QCOMPARE(cards[1]->findChild<QLabel*>(QStringLiteral("usageKpiFactAmount"))->text(),
                 QStringLiteral("150.00 so'm"));
        // The parts fade in one after another.
        QCOMPARE(cards[0]->opacityOf(0), 0.0);
        QTRY_COMPARE_WITH_TIMEOUT(cards[0]->opacityOf(3), 1.0, 5000);
    }

    void theBarsOfADay_data() {
        QTest::addColumn<double>("planned");
        QTest::addColumn<double>("fact");
        QTest::addColumn<double>("planBar");
        QTest::addColumn<double>("factBar");
        QTest::newRow("no plan, some sales") << 0.0 << 150.0 << 0.0 << 0.0;
        QTest::newRow("beyond the plan") << 100.0 << 150.0 << 1.0 << 1.0;
        QTest::newRow("under the plan") << 200.0 << 50.0 << 1.0 << 0.25;
        QTest::newRow("a refund day") << 200.0 << -50.0 << 1.0 << 0.0;
    }
    void theBarsOfADay() {
        QFETCH(double, planned);
        QFETCH(double, fact);
        QFETCH(double, planBar);
        QFETCH(double, factBar);
        DailyKpiDto day;
        day.date = kPageNow;
        day.plannedSalesSum = planned;
        day.factSalesSum = fact;
        day.plannedAvgCheck = planned;
        day.factAvgCheck = fact;
        const UsageDailyKpiCard card(day, *m_formats, *m_fixture->tr);
        QCOMPARE(card.findChild<UsageBar*>(QStringLiteral("usageKpiPlanBar"))->ratio(), planBar);
        QCOMPARE(card.findChild<UsageBar*>(QStringLiteral("usageKpiFactBar"))->ratio(), factBar);
        QCOMPARE(card.findChild<UsageBar*>(QStringLiteral("usageKpiPlanAverageBar"))->ratio(), planBar);
        QCOMPARE(card.findChild<UsageBar*>(QStringLiteral("usageKpiFactAverageBar"))->ratio(), factBar);
    }

    void theTodayTilesStackWhenNarrow() {
        const BusinessUsageHealthDto health;
        UsageTodayChips chips(health, *m_fixture->tr);
        chips.resize(559 + 2 * UsageTodayChips::kPadding, 200);
        chips.show();
        QVERIFY(!chips.sideBySide());
        chips.resize(560 + 2 * UsageTodayChips::kPadding, 200);
        QVERIFY(chips.sideBySide());
        chips.resize(559 + 2 * UsageTodayChips::kPadding, 200);
        QVERIFY(!chips.sideBySide());
    }

    void everyTextInEveryLanguage_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("nothing done") << kNothingDone;
        QTest::newRow("everything done") << kEverythingDone;
    }
    void everyTextInEveryLanguage() {
        QFETCH(QByteArray, json);
        answer(FakeResponse::json(200, json));
        BusinessUsageHealthPage& page = shown();
        static const QRegularExpression key(QStringLiteral("^usage\\."));
        QHash<QString, QStringList> seen;
        for (const QString& language : {QStringLiteral("uz"), QStringLiteral("ru"), QStringLiteral("en")}) {
            // A language change reaches the shown page at once.
            QVERIFY(m_fixture->tr->setLanguage(language));
            const QStringList texts = shownTexts(page);
            for (const QString& text : texts)
                QVERIFY2(!key.match(text).hasMatch(), qPrintable(language + QStringLiteral(": ") + text));
            seen.insert(language, texts);
        }
        QVERIFY(seen.value(QStringLiteral("ru")).contains(QStringLiteral("Использование программы")));
        QVERIFY(seen.value(QStringLiteral("en")).contains(QStringLiteral("Program usage")));
        QVERIFY(!seen.value(QStringLiteral("en")).contains(QStringLiteral("Keyingi qadamlar")));
        QVERIFY(!seen.value(QStringLiteral("ru")).contains(QStringLiteral("Bor")));
    }

private:
    void answer(const FakeResponse& response) {
        m_fixture->server.clearRoutes();
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/usage/health/"), response);
    }

    BusinessUsageHealthPage& open() {
        UsageHealthPageHooks hooks;
        hooks.go = [this](const QString& location) { m_went.append(location); };
        hooks.now = [] { return kPageNow; };
        m_page =
            std::make_unique<BusinessUsageHealthPage>(*m_fixture->client, *m_fixture->tr, *m_formats, std::move(hooks));
        m_page->resize(720, 900);
        m_page->show();
        return *m_page;
    }

    BusinessUsageHealthPage& shown() {
        BusinessUsageHealthPage& page = open();
        [&] { QTRY_VERIFY_WITH_TIMEOUT(page.stage() == Stage::shown, 5000); }();
        return page;
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<NumberFormatStore> m_formats;
    std::unique_ptr<BusinessUsageHealthPage> m_page;
    QStringList m_went;
};

KAVSAR_TEST_MAIN(TestUsageHealthPage)
#include "test_usage_health_page.moc"

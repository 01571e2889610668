#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "features/reports/planning/wizard/sales_plan_chat_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::reports;
using namespace kavsar::testing;

namespace {

const QDateTime kNow(QDate(2025, 3, 10), QTime(14, 5, 9));

// The worked example's answers: 500 000 a day at a margin of 25 % with 18 million of expenses
// and 300 customers, autumn slow, a retail shop in a city; sent in March 2025.
const char kExpectedBody[] =
    R"({"salesSum":1085106000.0,"salesCount":4875,"productCount":50,"staffCount":5,"customerCount":300,)"
    R"("expenseSum":18000000.0,"expenseCount":2,"purchaseSum":0.0,"purchaseCount":0,"profitSum":182500000.0,)"
    R"("dailyProfit":500000.0,"averageCheck":222585.85,"branchCount":2,"deadlineTime":"2026-03-10T14:05:09",)"
    R"("inventoryTurnover":150000000.0,"profitMargin":25.0,"monthlyPlans":[)"
    R"({"month":"2025-03","salesSum":97042000.0,"salesCount":436,"profitSum":24260500.0,"averageCheck":222573.39},)"
    R"({"month":"2025-04","salesSum":97042000.0,"salesCount":436,"profitSum":24260500.0,"averageCheck":222573.39},)"
    R"({"month":"2025-05","salesSum":97042000.0,"salesCount":436,"profitSum":24260500.0,"averageCheck":222573.39},)"
    R"({"month":"2025-06","salesSum":97042000.0,"salesCount":436,"profitSum":24260500.0,"averageCheck":222573.39},)"
    R"({"month":"2025-07","salesSum":97042000.0,"salesCount":436,"profitSum":24260500.0,"averageCheck":222573.39},)"
    R"({"month":"2025-08","salesSum":97042000.0,"salesCount":436,"profitSum":24260500.0,"averageCheck":222573.39},)"
    R"({"month":"2025-09","salesSum":70576000.0,"salesCount":317,"profitSum":17644000.0,"averageCheck":222637.22},)"
    R"({"month":"2025-10","salesSum":70576000.0,"salesCount":317,"profitSum":17644000.0,"averageCheck":222637.22},)"
    R"({"month":"2025-11","salesSum":70576000.0,"salesCount":317,"profitSum":17644000.0,"averageCheck":222637.22},)"
    R"({"month":"2025-12","salesSum":97042000.0,"salesCount":436,"profitSum":24260500.0,"averageCheck":222573.39},)"
    R"({"month":"2026-01","salesSum":97042000.0,"salesCount":436,"profitSum":24260500.0,"averageCheck":222573.39},)"
    R"({"month":"2026-02","salesSum":97042000.0,"salesCount":436,"profitSum":24260500.0,"averageCheck":222573.39}],)"
    R"("businessId":"biz-1","categoryExpenses":[{"categoryId":"c1","amount":12000000},)"
    R"({"categoryId":"c2","amount":6000000}]})";

}  // namespace

class TestSalesPlanWizard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ShellFixture>();
        m_fixture->tr->setLanguage(QStringLiteral("uz"));
        m_fixture->signIn(QStringLiteral("tok-plan"));
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {});
        FakeHttpServer& server = m_fixture->server;
        server.on("GET", QStringLiteral("/api/outlayCategory/for-planning/biz-1"),
                  FakeResponse::json(200, QByteArray(R"([{"id":"c1","title":"Ijara"},{"id":"c2","title":"Soliq"}])")));
        server.route("GET", Match::Prefix, QStringLiteral("/api/business/price-stats"),
                     FakeResponse::json(200, QByteArray(R"({"minPrice":1000,"maxPrice":90000,"averagePrice":25000.4,)"
                                                        R"("averageProfitPercent":25,"uniqueProductCount":42,)"
                                                        R"("totalProductValue":150000000})")));
        m_plansOpened = 0;
    }
    void cleanup() {
        m_screen.reset();
        m_fixture.reset();
    }

    void theWizardSendsTheWorkedExample() {
        m_fixture->server.on("POST", QStringLiteral("/api/planning"), FakeResponse::json(201, QByteArray("{}")));
        SalesPlanChatScreen& screen = open();
        answerEverything(screen);
        // The statistics went into the form as the server sent them, the margin with one decimal.
        QCOMPARE(screen.form().profitMarginController.text(), QStringLiteral("25.0"));
        QCOMPARE(screen.form().averagePriceController.text(), QStringLiteral("25000"));
        QTRY_COMPARE(m_plansOpened, 1);
        const RecordedRequest sent = posted();
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer tok-plan"));
        QCOMPARE(sent.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(QString::fromUtf8(sent.body), QString::fromUtf8(kExpectedBody));
        const QString summary = screen.messageTexts().last();
        // The summary quotes the fields' texts and the whole sums as they are, ungrouped.
        QVERIFY2(summary.contains(QStringLiteral("Yillik savdo: 1085106000 so‘m")), qPrintable(summary));
        QVERIFY(summary.contains(QStringLiteral("Yanvar: 97042000 so‘m, 436 marta savdo")));
        QVERIFY(summary.endsWith(QStringLiteral("Reja muvaffaqiyatli saqlandi!")));
    }

    void thePlansPageOpensOnlyAfterAcceptance_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("notice");
        QTest::newRow("another success") << 202 << QStringLiteral("Xato: ");
        QTest::newRow("refused") << 400 << QString();
        QTest::newRow("server error") << 500 << QString();
        QTest::newRow("no connection") << 0 << QString();
    }
    void thePlansPageOpensOnlyAfterAcceptance() {
        QFETCH(int, status);
        QFETCH(QString, notice);
        m_fixture->server.on("POST", QStringLiteral("/api/planning"),
                             status ? FakeResponse::json(status, QByteArray("{\"message\":\"no\"}"))
                                    : FakeResponse::drop());
        SalesPlanChatScreen& screen = open();
        answerEverything(screen);
        QTRY_COMPARE_WITH_TIMEOUT(screen.submission(), PlanSubmission::failed, 8000);
        QTest::qWait(150);
        QCOMPARE(m_plansOpened, 0);
        QVERIFY(!screen.isSubmitting());
        QVERIFY(!screen.messageTexts().last().contains(QStringLiteral("Reja muvaffaqiyatli saqlandi!")));
        auto* bar = screen.window()->findChild<QWidget*>(QStringLiteral("salesPlanNoticeText"));
        QVERIFY(bar);
        QVERIFY(bar->property("text").toString().startsWith(notice.isEmpty() ? QStringLiteral("Xatolik yuz berdi: ")
                                                                               : notice));
        // The answers stay: sent again once the server takes it, the plan page opens.
        m_fixture->server.on("POST", QStringLiteral("/api/planning"), FakeResponse::json(200, QByteArray("{}")));
        auto* retry = screen.findChild<QPushButton*>(QStringLiteral("chatInputRetry"));
        QVERIFY(retry && retry->isVisible());
        retry->click();
        QTRY_COMPARE(m_plansOpened, 1);
        QCOMPARE(QString::fromUtf8(posted().body), QString::fromUtf8(kExpectedBody));
    }

    void aPlanOfNoYearlySalesIsNotSent() {
        m_fixture->server.route("GET", Match::Prefix, QStringLiteral("/api/business/price-stats"),
                                FakeResponse::json(200, QByteArray(R"({"minPrice":1000})")));
        SalesPlanChatScreen& screen = open();
        answerEverything(screen);
        QTRY_COMPARE(screen.submission(), PlanSubmission::failed);
        QVERIFY(screen.messageTexts().last().startsWith(QStringLiteral("Xatolik yuz berdi: ")));
        // Shown once, not once by the computation and again by the page.
        QCOMPARE(screen.messageTexts().filter(QStringLiteral("Xatolik yuz berdi: ")).size(), 1);
        QTest::qWait(150);
        QCOMPARE(m_plansOpened, 0);
        for (const RecordedRequest& request : m_fixture->server.requests())
            QVERIFY(request.method != "POST");
    }

    void anAnswerToARunThatWasResetChangesNothing() {
        m_fixture->server.on("POST", QStringLiteral("/api/planning"), FakeResponse::json(200, QByteArray("{}")));
        SalesPlanChatScreen& screen = open();
        answerUpTo(screen, PlanningStep::completed);
        m_fixture->server.holdAnswers(true);
        answer(screen, QStringLiteral("500000"));
        QTRY_VERIFY(m_fixture->server.waitForRequests(m_fixture->server.requestCount()) && !posted().body.isEmpty());
        screen.resetPlanning();
        m_fixture->server.holdAnswers(false);
        m_fixture->server.releaseHeldAnswers();
        QTest::qWait(300);
        QCOMPARE(m_plansOpened, 0);
        QCOMPARE(screen.currentStep(), PlanningStep::duration);
        QCOMPARE(screen.submission(), PlanSubmission::none);
        QCOMPARE(screen.messageTexts().size(), 1);
    }

    void typedAnswersMustBeDigitsAndCustomersAboveZero() {
        SalesPlanChatScreen& screen = open();
        answerUpTo(screen, PlanningStep::customerCount);
        for (const QString& refused : {QStringLiteral("12 000"), QStringLiteral("-5"), QStringLiteral("3.5")}) {
            answer(screen, refused);
            QCOMPARE(screen.messageTexts().last(), QStringLiteral("Iltimos, faqat raqamlarda kiriting!"));
        }
        answer(screen, QStringLiteral("0"));
        QCOMPARE(screen.currentStep(), PlanningStep::customerCount);
        QVERIFY(screen.form().customerCountController.text().isEmpty());
        QCOMPARE(screen.messageTexts().last(),
                 m_fixture->tr->text(QStringLiteral("sales_plan.customers_above_zero")));
        answer(screen, QStringLiteral("300"));
        QCOMPARE(screen.currentStep(), PlanningStep::dailyProfit);
    }

    void anAmountOfZeroIsAskedAgainAndAResetForgetsTheExpenses() {
        SalesPlanChatScreen& screen = open();
        answerUpTo(screen, PlanningStep::expenses);
        pressCategory(screen, QStringLiteral("c1"));
        answer(screen, QStringLiteral("0"));
        press(screen, QStringLiteral("planningMoreYes"));
        // The last amount is 0: the amount field comes back instead of the categories.
        QVERIFY(screen.findChild<QLineEdit*>(QStringLiteral("planningInput"))->isVisible());
        QVERIFY(visibleCategories(screen).isEmpty());
        screen.resetPlanning();
        QCOMPARE(screen.currentStep(), PlanningStep::duration);
        QVERIFY(screen.categoryExpenses().isEmpty());
        QCOMPARE(screen.expenseCategories().size(), 2);
        QCOMPARE(screen.messageTexts().size(), 1);
    }

    void theConversationFollowsTheLanguage() {
        SalesPlanChatScreen& screen = open();
        press(screen, QStringLiteral("planningDuration"));
        m_fixture->tr->setLanguage(QStringLiteral("en"));
        QVERIFY(screen.messageTexts().first().startsWith(QStringLiteral("Hello!")));
        QCOMPARE(screen.messageTexts()[1], QStringLiteral("1 year"));
        auto* shown = screen.findChildren<QLabel*>(QStringLiteral("salesPlanMessageText")).first();
        QVERIFY(shown->text().contains(QStringLiteral("Hello!")));
        QAbstractButton* autumn = nullptr;
        QTRY_VERIFY((autumn = visibleButton(screen, QStringLiteral("planningChoice"), QStringLiteral("Kuz"))));
        QCOMPARE(autumn->text(), QStringLiteral("Autumn"));
    }

private:
    SalesPlanChatScreen& open() {
        SalesPlanChatScreen::Hooks hooks{.openPlans = [this] { ++m_plansOpened; }};
        SalesPlanChatScreen::Options options{.now = [] { return kNow; },
                                             .navigationDelay = std::chrono::milliseconds(50)};
        m_screen = std::make_unique<SalesPlanChatScreen>(*m_fixture->client, *m_fixture->tr, std::move(hooks),
                                                         std::move(options));
        m_screen->resize(900, 800);
        m_screen->show();
        waitForWelcome();
        return *m_screen;
    }
    void waitForWelcome() { QTRY_COMPARE(m_screen->messageTexts().size(), 1); }

    RecordedRequest posted() const {
        RecordedRequest last;
        for (const RecordedRequest& request : m_fixture->server.requests()) {
            if (request.method == "POST")
                last = request;
        }
        return last;
    }

    void press(SalesPlanChatScreen& screen, const QString& name) {
        QAbstractButton* found = nullptr;
        QTRY_VERIFY((found = visibleButton(screen, name, {})));
        found->click();
    }
    void choose(SalesPlanChatScreen& screen, const QString& label) {
        QAbstractButton* found = nullptr;
        QTRY_VERIFY((found = visibleButton(screen, QStringLiteral("planningChoice"), label)));
        found->click();
    }
    void pressCategory(SalesPlanChatScreen& screen, const QString& id) {
        QAbstractButton* found = nullptr;
        QTRY_VERIFY((found = visibleButton(screen, QStringLiteral("planningCategory"), id)));
        found->click();
    }
    QAbstractButton* visibleButton(SalesPlanChatScreen& screen, const QString& name, const QString& value) {
        for (QAbstractButton* button : screen.findChildren<QAbstractButton*>(name)) {
            if (!button->isVisible())
                continue;
            if (value.isEmpty() || button->property("choice").toString() == value ||
                button->property("categoryId").toString() == value)
                return button;
        }
        return nullptr;
    }
    QList<QAbstractButton*> visibleCategories(SalesPlanChatScreen& screen) {
        QList<QAbstractButton*> shown;
        for (QAbstractButton* button : screen.findChildren<QAbstractButton*>(QStringLiteral("planningCategory"))) {
            if (button->isVisible())
                shown << button;
        }
        return shown;
    }
    void answer(SalesPlanChatScreen& screen, const QString& text) {
        QLineEdit* field = nullptr;
        QTRY_VERIFY((field = screen.findChild<QLineEdit*>(QStringLiteral("planningInput"))) && field->isVisible());
        field->setText(QStringLiteral("  ") + text + QStringLiteral(" "));
        press(screen, QStringLiteral("planningSend"));
    }

    // Answers the questions of the worked example until `stop` is the question asked.
    void answerUpTo(SalesPlanChatScreen& screen, PlanningStep stop) {
        const auto reached = [&screen, stop] { return screen.currentStep() == stop; };
        press(screen, QStringLiteral("planningDuration"));
        choose(screen, QStringLiteral("Kuz"));
        choose(screen, QStringLiteral("Chakana"));
        choose(screen, QStringLiteral("Do‘kon"));
        choose(screen, QStringLiteral("Shahar"));
        answer(screen, QStringLiteral("500000"));
        answer(screen, QStringLiteral("5"));
        press(screen, QStringLiteral("planningStatsNo"));
        if (reached())
            return;
        pressCategory(screen, QStringLiteral("c1"));
        answer(screen, QStringLiteral("12000000"));
        press(screen, QStringLiteral("planningMoreYes"));
        pressCategory(screen, QStringLiteral("c2"));
        answer(screen, QStringLiteral("6000000"));
        // With every category chosen, "Ha" leads straight on: the panel answers "Yo‘q" itself.
        press(screen, QStringLiteral("planningMoreYes"));
        QTRY_COMPARE(screen.currentStep(), PlanningStep::productCount);
        answer(screen, QStringLiteral("50"));
        answer(screen, QStringLiteral("5"));
        answer(screen, QStringLiteral("2"));
        if (reached())
            return;
        answer(screen, QStringLiteral("300"));
        QCOMPARE(screen.currentStep(), PlanningStep::dailyProfit);
    }
    void answerEverything(SalesPlanChatScreen& screen) {
        answerUpTo(screen, PlanningStep::completed);
        answer(screen, QStringLiteral("500000"));
        QCOMPARE(screen.currentStep(), PlanningStep::completed);
    }

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<SalesPlanChatScreen> m_screen;
    int m_plansOpened = 0;
};

KAVSAR_TEST_MAIN(TestSalesPlanWizard)
#include "test_sales_plan_wizard.moc"

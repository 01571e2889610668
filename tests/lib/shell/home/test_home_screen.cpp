#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "core/repositories/user_repository.h"
#include "kit/animation/vector_animation.h"
#include "kit/style/error_and_retry.h"
#include "lib/shell/menus/menu_testing.h"
#include "shell/home/ai_chat_button.h"
#include "shell/home/filter_bar.h"
#include "shell/home/home_data_service.h"
#include "shell/home/home_screen.h"
#include "shell/home/summary_card.h"
#include "shell/home/widgets/animated_pie_chart.h"
#include "shell/menus/card_visibility/home_menu_visibility.h"
#include "shell/menus/home_grid/menu_grid.h"
#include "shell/menus/home_grid/menu_subcategory_page.h"
#include "shell/menus/service/menu_service.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace kavsar;
using namespace kavsar;
using kavsar::testing::FakeResponse;
using kavsar::testing::Match;
using kavsar::testing::RecordedRequest;
using kavsar::testing::runTask;

namespace {

const QString kReportPath = QStringLiteral("/api/report/business");

QList<RecordedRequest> reportRequests(const testing::FakeHttpServer& server) {
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : server.requests()) {
        if (request.path == kReportPath)
            found.append(request);
    }
    return found;
}

QByteArray figures(double sales, double profit, double outlay) {
    return QStringLiteral(
               "{\"success\":true,\"object\":{\"totalTradeSum\":%1,\"totalProfit\":%2,\"totalOutlaySum\":%3}}")
        .arg(sales)
        .arg(profit)
        .arg(outlay)
        .toUtf8();
}

}  // namespace

class TestHomeScreen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        m_fixture = std::make_unique<testing::ShellFixture>();
        m_preferences = std::make_unique<PersistentStorage>(ApiClient::preferences());
        m_formats = std::make_unique<kavsar::NumberFormatStore>(*m_preferences);
        m_userRepository = std::make_unique<UserRepository>(*m_fixture->client, *m_fixture->userStorage);
    }

    void init() {
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->signIn(QStringLiteral("tok-home"));
        m_fixture->setSession(QStringLiteral("biz-7"), QStringLiteral("user-7"), {},
                              {testing::branch("b1", "Chilonzor"), testing::branch("b2", "Yunusobod")});
    }

    void reportAttempts_data() {
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<int>("requests");
        QTest::addColumn<double>("sales");
        QTest::newRow("first answer 200") << QList<int>{200} << 1 << 500.0;
        QTest::newRow("201 counts as success") << QList<int>{201} << 1 << 500.0;
        QTest::newRow("404 then 404") << QList<int>{404, 404} << 2 << 0.0;
        QTest::newRow("404 then 200") << QList<int>{404, 200} << 2 << 500.0;
        QTest::newRow("403 read like an answer, sent again") << QList<int>{403, 403} << 2 << 0.0;
        QTest::newRow("server errors are failures") << QList<int>{500, 500} << 2 << 0.0;
        QTest::newRow("a failure, then 200") << QList<int>{0, 200} << 2 << 500.0;
    }
    void reportAttempts() {
        QFETCH(QList<int>, statuses);
        QFETCH(int, requests);
        QFETCH(double, sales);
        auto answered = std::make_shared<int>(0);
        m_fixture->server.on("GET", kReportPath, [statuses, answered](const RecordedRequest&) {
            const int status = statuses.value((*answered)++, 404);
            if (status == 0)
                return FakeResponse::drop();
            if (status == 200 || status == 201)
                return FakeResponse::json(status, figures(500, 100, 20));
            return FakeResponse::json(status, QByteArray("{\"success\":false,\"message\":\"no\"}"));
        });
        HomeDataService service(*m_fixture->client);
        const QDateTime day(QDate(2026, 3, 9), QTime(15, 30));
        const Totals totals = runTask(service.fetchBusinessReport(std::nullopt, day, day));
        QCOMPARE(reportRequests(m_fixture->server).size(), requests);
        QCOMPARE(totals.sales, sales);
    }

    void reportRequestShape() {
        m_fixture->server.on("GET", kReportPath, FakeResponse::json(200, figures(1, 2, 3)));
        HomeDataService service(*m_fixture->client);
        runTask(service.fetchBusinessReport(QStringLiteral("b 2"), QDateTime(QDate(2026, 1, 5), QTime(23, 59)),
                                            QDateTime(QDate(2026, 2, 1), QTime(0, 0))));
        const RecordedRequest request = reportRequests(m_fixture->server).first();
        QCOMPARE(
            request.target,
            QByteArray("/api/report/business?businessId=biz-7&branchId=b%202&startDate=2026-01-05&endDate=2026-02-01"));
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-home"));
    }

    void reportWithoutTokenOrBusinessSendsNothing() {
        m_fixture->server.on("GET", kReportPath, FakeResponse::json(200, figures(1, 2, 3)));
        HomeDataService service(*m_fixture->client);
        const QDateTime now = QDateTime::currentDateTime();
        m_fixture->signOut();
        QCOMPARE(runTask(service.fetchBusinessReport(std::nullopt, now, now)), Totals{});
        m_fixture->signIn();
        runTask(m_fixture->userStorage->setBusinessId(QString()));
        QCOMPARE(runTask(service.fetchBusinessReport(std::nullopt, now, now)), Totals{});
        QCOMPARE(reportRequests(m_fixture->server).size(), 0);
    }

    void readingTheFigures_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<double>("sales");
        QTest::addColumn<double>("profit");
        QTest::addColumn<double>("expenses");
        QTest::newRow("texts with commas, null as absent")
            << QByteArray("{\"object\":{\"totalTradeSum\":\"1,250,000.5\",\"profit\":300000,\"outlay\":null}}")
            << 1250000.5 << 300000.0 << 0.0;
        QTest::newRow("text with a blank does not read")
            << QByteArray("{\"object\":{\"totalTradeSum\":\"12 500\"}}") << 0.0 << 0.0 << 0.0;
        QTest::newRow("keys on the body itself")
            << QByteArray("{\"total\":10,\"totalProfit\":4,\"expense\":\"2\"}") << 10.0 << 4.0 << 2.0;
        QTest::newRow("first present key wins")
            << QByteArray("{\"object\":{\"sum\":1,\"total\":2,\"outlay\":5,\"expense\":6}}") << 2.0 << 0.0 << 5.0;
        QTest::newRow("a list body") << QByteArray("[1,2,3]") << 0.0 << 0.0 << 0.0;
        QTest::newRow("booleans and nan text give 0")
            << QByteArray("{\"object\":{\"totalTradeSum\":true,\"totalProfit\":\"nan\"}}") << 0.0 << 0.0 << 0.0;
        QTest::newRow("money in cents") << QByteArray("{\"object\":{\"totalTradeSum\":1234.5678}}") << 1234.57 << 0.0
                                        << 0.0;
    }
    void readingTheFigures() {
        QFETCH(QByteArray, body);
        QFETCH(double, sales);
        QFETCH(double, profit);
        QFETCH(double, expenses);
        const Totals totals = readBusinessReport(toolkit::json::parse(body));
        QCOMPARE(totals.sales, sales);
        QCOMPARE(totals.profit, profit);
        QCOMPARE(totals.expenses, expenses);
    }

    // Profit 88 412.50 shows as 88 413 and expenses as 425 000: the net beside them is
    // 88 413 - 425 000 = -336 587, not the -336 587.50 of the unrounded figures shown as
    // -336 588; and the loss has no slice of the pie.
    void theNetIsTheDifferenceOfTheAmountsShown_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<QString>("profit");
        QTest::addColumn<QString>("net");
        QTest::newRow("space dot") << NumberFormatOption::spaceDot2 << "88 413"
                                   << "-336 587";
        QTest::newRow("dot comma") << NumberFormatOption::dotComma2 << "88.413"
                                   << "-336.587";
        QTest::newRow("comma dot") << NumberFormatOption::commaDot2 << "88,413"
                                   << "-336,587";
        QTest::newRow("no decimals") << NumberFormatOption::space0 << "88 413"
                                     << "-336 587";
    }
    // The legend's sums are whole so'm grouped as the chosen format groups, written anew when
    // another format is chosen.
    void theNetIsTheDifferenceOfTheAmountsShown() {
        QFETCH(NumberFormatOption, option);
        QFETCH(QString, profit);
        QFETCH(QString, net);
        SummaryCard card(*m_fixture->tr, *m_formats);
        card.setTotals({500000, 88412.5, 425000});
        auto* chart = card.findChild<AnimatedPieChart*>();
        QVERIFY(chart);
        QCOMPARE(chart->figures()[3], -336587.0);
        const auto restore = qScopeGuard([this] { runTask(m_formats->setOption(NumberFormatOption::spaceDot2)); });
        runTask(m_formats->setOption(option));
        const QString som = QString(QChar(0x00A0)) + QStringLiteral("so'm");
        QCOMPARE(chart->legendTexts()[1].section(QStringLiteral(": "), 1), profit + som);
        QCOMPARE(chart->legendTexts()[3].section(QStringLiteral(": "), 1), net + som);
        for (const PieSliceShape& slice : pieSlices(chart->figures(), {1, 1, 1, 1}))
            QVERIFY(slice.figure != 3);
    }

    void figuresThatCancelInCentsShowTheEmptyText() {
        // 0.1 + 0.2 - 0.3 is not 0 in binary; summed in cents it is.
        QVERIFY((Totals{0.1, 0.2, -0.3}).isEmpty());
        QVERIFY(!(Totals{0.01, 0, 0}).isEmpty());
        SummaryCard card(*m_fixture->tr, *m_formats);
        card.setTotals({0.1, 0.2, -0.3});
        QVERIFY(!card.showsChart());
        card.setTotals({100, 20, 5});
        QVERIFY(card.showsChart());
        card.setTotals({});
        QVERIFY(!card.showsChart());
        QCOMPARE(card.findChild<QLabel*>(QStringLiteral("summaryEmpty"))->text(), QStringLiteral("Ma'lumot topilmadi"));
    }

    // Expenses alone have their share of the pie beside the loss they make, as any other figures:
    // in a narrow column the card is tall enough for the pie and its legend under it, whole.
    void aPieAboveItsLegendInANarrowColumn_data() {
        QTest::addColumn<QList<double>>("figures");  // sales, profit, expenses
        QTest::newRow("expenses alone") << QList<double>{0, 0, 350000};
        QTest::newRow("a usual period") << QList<double>{900, 300, 100};
    }
    void aPieAboveItsLegendInANarrowColumn() {
        QFETCH(QList<double>, figures);
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* card = new SummaryCard(*m_fixture->tr, *m_formats, &window);
        column->addWidget(card);
        column->addStretch(1);
        window.resize(380, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        card->setTotals({figures[0], figures[1], figures[2]});
        QVERIFY(card->showsChart());
        auto* legend = card->findChild<QFrame*>(QStringLiteral("pieLegend"));
        QVERIFY(card->findChild<AnimatedPieChart*>()->paintsPie());
        QTRY_VERIFY(card->height() >= 300 + legend->height());
        QTRY_VERIFY(card->rect().contains(QRect(legend->mapTo(card, QPoint(0, 0)), legend->size())));
    }

    void branchesBecomeOptions() {
        HomeDataService service(*m_fixture->client);
        const QList<BranchOption> options = runTask(service.fetchBranches(*m_userRepository));
        QCOMPARE(options.size(), 2);
        QCOMPARE(options[1].value, QStringLiteral("b2"));
        QCOMPARE(options[1].label, QStringLiteral("Yunusobod"));
    }

    void twoColumnsFromWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("twoColumns");
        QTest::newRow("wide window") << 1500 << true;
        QTest::newRow("narrow window") << 1000 << false;
    }
    void twoColumnsFromWidth() {
        QFETCH(int, width);
        QFETCH(bool, twoColumns);
        auto screen = makeScreen();
        screen->resize(width, 800);
        screen->show();
        QTRY_VERIFY(screen->isBootstrapped());
        QCOMPARE(screen->isTwoColumns(), twoColumns);
        QCOMPARE(screen->summaryCard()->width() == 380, twoColumns);
    }

    // Scrolled to the end, the page's content comes out from under the floating assistant
    // button, whatever the layout.
    void theEndOfThePageClearsTheAssistantButton_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("two columns") << 1500;
        QTest::newRow("one column") << 1000;
    }
    void theEndOfThePageClearsTheAssistantButton() {
        QFETCH(int, width);
        auto screen = makeScreen();
        screen->resize(width, 700);
        screen->show();
        QTRY_VERIFY(screen->isBootstrapped());
        auto* scroll =
            qobject_cast<QAbstractScrollArea*>(screen->findChild<QWidget*>(QStringLiteral("dashboardScroll")));
        auto* content = screen->findChild<QWidget*>(QStringLiteral("homeContent"));
        auto* button = screen->findChild<QWidget*>(QStringLiteral("aiChatButton"));
        QVERIFY(scroll && content && button);
        QTest::qWait(50);
        for (QAbstractSlider* bar : scroll->findChildren<QAbstractSlider*>()) {
            if (bar->orientation() == Qt::Vertical)
                bar->setValue(bar->maximum());
        }
        const int contentBottom = content->mapTo(screen.get(), QPoint(0, content->height())).y();
        QVERIFY2(contentBottom <= button->y(),
                 qPrintable(QStringLiteral("content ends at %1, button at %2").arg(contentBottom).arg(button->y())));
    }

    void twoColumnsFromExactlyTheThreshold() {
        auto screen = makeScreen();
        screen->resize(1000, 800);
        screen->show();
        QTRY_VERIFY(screen->isBootstrapped());
        auto* scroll = screen->findChild<QWidget*>(QStringLiteral("dashboardScroll"));
        const int extra = screen->width() - qobject_cast<QAbstractScrollArea*>(scroll)->viewport()->width();
        // The page's padding is 16 on each side of the content.
        screen->resize(1148 + 32 + extra, 800);
        QTRY_VERIFY(screen->isTwoColumns());
        screen->resize(1148 + 32 + extra - 1, 800);
        QTRY_VERIFY(!screen->isTwoColumns());
    }

    void bootstrapFillsFilterGridAndFigures() {
        m_fixture->setSession(QStringLiteral("biz-7"), QStringLiteral("user-boot"), {QStringLiteral("VIEW_REPORT")},
                              {testing::branch("b1", "Chilonzor"), testing::branch("b2", "Yunusobod")});
        m_fixture->server.on("GET", kReportPath, FakeResponse::json(200, figures(900, 300, 100)));
        auto screen = makeScreen();
        QSignalSpy done(screen.get(), &HomeScreen::bootstrapped);
        screen->resize(1000, 800);
        screen->show();
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(screen->branchOptions().size(), 2);
        QCOMPARE(screen->filterBar()->branchDropdown()->count(), 2);
        QCOMPARE(screen->filterBar()->branchDropdown()->currentIndex(), -1);
        QCOMPARE(screen->totals(), (Totals{900, 300, 100}));
        QVERIFY(screen->summaryCard()->showsChart());

        // The first report covers today.
        const QString today = m_now.date().toString(QStringLiteral("yyyy-MM-dd"));
        const RecordedRequest first = reportRequests(m_fixture->server).first();
        QCOMPARE(first.queryValue(QStringLiteral("startDate")), today);
        QCOMPARE(first.queryValue(QStringLiteral("endDate")), today);
        QVERIFY(!first.queryValue(QStringLiteral("branchId")).size());

        // The grid is the main menu, in its order, without the entries hidden by default.
        const QList<kavsar::MenuCategory> menu = screen->menuEntries();
        QCOMPARE(menu.size(), kavsar::MenuServices::buildMenuCategories({QStringLiteral("VIEW_REPORT")}).size());
        const QStringList hiddenRoutes{"/analytics", "/workflow_config_screen", "/managment-home"};
        QStringList expected;
        for (const kavsar::MenuCategory& entry : menu) {
            if (!hiddenRoutes.contains(entry.route))
                expected.append(entry.title);
        }
        QVERIFY(expected.size() < menu.size());
        QStringList shown;
        for (const kavsar::MenuGridCard* card : screen->menuGrid()->cards())
            shown.append(card->entry().title);
        QCOMPARE(shown, expected);
        QVERIFY(aiChatClient() == m_fixture->client.get());
    }

    void hidingACardUpdatesTheOpenPage() {
        m_fixture->setSession(QStringLiteral("biz-7"), QStringLiteral("user-hide"), {}, {});
        auto screen = makeScreen();
        screen->show();
        QTRY_VERIFY(screen->isBootstrapped());
        const qsizetype before = screen->menuGrid()->cards().size();
        QVERIFY(before > 0);
        const kavsar::MenuCategory first = screen->menuGrid()->cards().first()->entry();
        runTask(m_visibility->setVisible(first, false));
        QCOMPARE(screen->menuGrid()->cards().size(), before - 1);
        runTask(m_visibility->setVisible(first, true));
        QCOMPARE(screen->menuGrid()->cards().size(), before);
    }

    // A language chosen while the home is shown renames its cards and their sentences at once.
    void cardsFollowTheLanguage() {
        m_fixture->setSession(QStringLiteral("biz-7"), QStringLiteral("user-language"), {}, {});
        auto screen = makeScreen();
        screen->show();
        QTRY_VERIFY(screen->isBootstrapped());
        Tr& tr = *m_fixture->tr;
        const auto restore = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        const auto market = [&screen]() -> const kavsar::MenuGridCard* {
            for (const kavsar::MenuGridCard* card : screen->menuGrid()->cards()) {
                if (card->entry().icon == u"storefront_rounded")
                    return card;
            }
            return nullptr;
        };
        QVERIFY(market());
        QCOMPARE(market()->entry().title, QStringLiteral("Online market"));
        QVERIFY(tr.setLanguage(QStringLiteral("ru")));
        QVERIFY(market());
        QCOMPARE(market()->entry().title, QString::fromUtf8("Онлайн-маркет"));
        QCOMPARE(market()->findChild<QLabel*>(QStringLiteral("title"))->text(), QString::fromUtf8("Онлайн-маркет"));
        const QString summary = market()->findChild<QLabel*>(QStringLiteral("summary"))->text();
        QVERIFY2(summary.startsWith(QString::fromUtf8("Отзывы маркета")), qPrintable(summary));
    }

    // A menu that cannot be read leaves no empty grid without a word: the page says so in the
    // interface language, in both layouts, and a retry once the menu reads fills the grid.
    void unreadableMenuIsToldWithARetry_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        QTest::newRow("one column, uz") << 900 << "uz"
                                        << QString::fromUtf8("Menyuni o‘qib bo‘lmadi, qaytadan urinib ko‘ring");
        QTest::newRow("two columns, ru") << 1500 << "ru"
                                         << QString::fromUtf8("Не удалось прочитать меню, попробуйте ещё раз");
        QTest::newRow("one column, en") << 900 << "en" << QStringLiteral("The menu could not be read; try again");
    }
    void unreadableMenuIsToldWithARetry() {
        QFETCH(int, width);
        QFETCH(QString, language);
        QFETCH(QString, message);
        Tr& tr = *m_fixture->tr;
        const auto restore = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        m_fixture->setSession(QStringLiteral("biz-7"), QStringLiteral("user-unread"), {}, {});
        testing::makePermissionsUnreadable();
        auto screen = makeScreen(true);
        screen->resize(width, 800);
        screen->show();
        QTRY_VERIFY(screen->isBootstrapped());
        QVERIFY(screen->menuGrid()->cards().isEmpty());
        auto* failure = screen->findChild<ErrorAndRetry*>(QStringLiteral("homeMenuFailure"));
        QVERIFY(failure);
        QVERIFY(failure->isVisible());
        QVERIFY(tr.setLanguage(language));
        QCOMPARE(failure->message(), message);

        m_fixture->setSession(QStringLiteral("biz-7"), QStringLiteral("user-unread"), {}, {});
        failure->findChild<QPushButton*>(QStringLiteral("errorAndRetryButton"))->click();
        QTRY_VERIFY(!screen->menuGrid()->cards().isEmpty());
        QVERIFY(!failure->isVisible());
        QCOMPARE(screen->menuEntries().size(), kavsar::MenuServices::buildMenuCategories({}).size());
        // Telling the failure and taking it back lays the page out again but keeps its course
        // strip, which reads its courses anew when made: one for the first layout, one more
        // where the page went to two columns.
        QCOMPARE(m_courseStripsMade, width >= 1500 ? 2 : 1);
    }

    void branchThenPeriod() {
        m_fixture->server.on("GET", kReportPath, FakeResponse::json(200, figures(1, 1, 1)));
        auto screen = makeScreen();
        screen->show();
        QTRY_VERIFY(screen->isBootstrapped());
        const auto firstBalance = screen->balanceRequest();

        QComboBox* branches = screen->filterBar()->branchDropdown();
        branches->setCurrentIndex(1);
        Q_EMIT branches->activated(1);
        QCOMPARE(screen->selectedBranch(), std::optional<QString>(QStringLiteral("b2")));
        QVERIFY(screen->balanceRequest() != firstBalance);
        const auto branchBalance = screen->balanceRequest();
        QTRY_COMPARE(reportRequests(m_fixture->server).size(), 2);

        screen->findChild<QPushButton*>(QStringLiteral("periodTile"))->click();
        PeriodPickerDialog* picker = screen->filterBar()->periodPicker();
        QVERIFY(picker);
        QCOMPARE(picker->calendar()->minimumDate(), QDate(2020, 1, 1));
        QCOMPARE(picker->calendar()->maximumDate(), m_now.addSecs(24 * 3600).date());
        QCOMPARE(picker->start(), m_now.date());
        picker->setRange(QDate(2025, 12, 1), QDate(2025, 12, 31));
        picker->accept();
        QTRY_COMPARE(reportRequests(m_fixture->server).size(), 3);
        const RecordedRequest last = reportRequests(m_fixture->server).last();
        QCOMPARE(last.queryValue(QStringLiteral("branchId")), QStringLiteral("b2"));
        QCOMPARE(last.queryValue(QStringLiteral("startDate")), QStringLiteral("2025-12-01"));
        QCOMPARE(last.queryValue(QStringLiteral("endDate")), QStringLiteral("2025-12-31"));
        // A period change leaves the balance alone.
        QCOMPARE(screen->balanceRequest(), branchBalance);
    }

    void cancelledPeriodChangesNothing() {
        auto screen = makeScreen();
        screen->show();
        QTRY_VERIFY(screen->isBootstrapped());
        const qsizetype before = reportRequests(m_fixture->server).size();
        screen->findChild<QPushButton*>(QStringLiteral("periodTile"))->click();
        screen->filterBar()->periodPicker()->reject();
        QTest::qWait(50);
        QCOMPARE(reportRequests(m_fixture->server).size(), before);
        QCOMPARE(screen->periodStart(), m_now);
    }

    void onlyTheNewestReportIsShown() {
        // The report for b1 answers late; the one for b2, asked later, answers at once.
        m_fixture->server.on("GET", kReportPath, [](const RecordedRequest& request) {
            if (request.queryValue(QStringLiteral("branchId")) == QStringLiteral("b1"))
                return FakeResponse::json(200, figures(111, 0, 0)).withDelay(std::chrono::milliseconds(400));
            return FakeResponse::json(200, figures(222, 0, 0));
        });
        auto screen = makeScreen();
        screen->show();
        QTRY_VERIFY(screen->isBootstrapped());
        QSignalSpy reloaded(screen.get(), &HomeScreen::kpisReloaded);
        screen->chooseBranch(QStringLiteral("b1"));
        QVERIFY(m_fixture->server.waitForRequests(m_fixture->server.requestCount() + 1));
        screen->chooseBranch(QStringLiteral("b2"));
        QTRY_COMPARE(reloaded.count(), 1);
        QCOMPARE(screen->totals().sales, 222.0);
        // The late answer arrives and is dropped.
        QTRY_COMPARE(reportRequests(m_fixture->server).size(), 3);
        QTest::qWait(600);
        QCOMPARE(screen->totals().sales, 222.0);
        QCOMPARE(reloaded.count(), 1);
    }

    void groupCardOpensItsSubMenuAboveTheHomePage() {
        m_fixture->setSession(QStringLiteral("biz-7"), QStringLiteral("user-sub"), {}, {});
        auto screen = makeScreen();
        screen->show();
        QTRY_VERIFY(screen->isBootstrapped());
        kavsar::MenuGridCard* groupCard = nullptr;
        for (kavsar::MenuGridCard* card : screen->menuGrid()->cards()) {
            if (!card->entry().subMenu.isEmpty())
                groupCard = card;
        }
        QVERIFY(groupCard);
        Q_EMIT groupCard->tapped();
        QCOMPARE(screen->pageStack()->depth(), 1);
        auto* page = qobject_cast<kavsar::MenuSubcategoryPage*>(screen->pageStack()->currentWidget());
        QCOMPARE(page->group().title, groupCard->entry().title);
        page->findChild<QToolButton*>(QStringLiteral("backButton"))->click();
        QCOMPARE(screen->pageStack()->depth(), 0);
    }

    void bottomTabsSwitchTheBody() {
        auto screen = makeScreen();
        screen->show();
        QTRY_VERIFY(screen->isBootstrapped());
        screen->findChild<QToolButton*>(QStringLiteral("tab_profile_label"))->click();
        QCOMPARE(screen->tabIndex(), 2);
        QVERIFY(screen->findChild<QLabel*>(QStringLiteral("profilePart"))->isVisible());
        screen->findChild<QToolButton*>(QStringLiteral("tab_home_label"))->click();
        QCOMPARE(screen->tabIndex(), 0);
        QVERIFY(screen->filterBar()->isVisible());
    }

    void assistantButtonOpensTheChat() {
        auto screen = makeScreen();
        screen->show();
        QTRY_VERIFY(screen->isBootstrapped());
        auto* button = screen->findChild<kavsar::AIChatButton*>(QStringLiteral("aiChatButton"));
        // The assistant's figure plays only while the button is on screen.
        QVERIFY(button->figure()->hasAnimation());
        QCOMPARE(button->figure()->size(), QSize(40, 40));
        QTRY_VERIFY(button->figure()->isPlaying());
        screen->hide();
        QVERIFY(!button->figure()->isPlaying());
        screen->show();
        QVERIFY(button->figure()->isPlaying());
        QVERIFY(!button->toolTip().isEmpty());
        button->click();
        QCOMPARE(m_navigated, QStringList{QStringLiteral("/aichat")});
    }

    void lateAnswersAfterThePageHasGone() {
        m_fixture->server.on("GET", kReportPath,
                             FakeResponse::json(200, figures(5, 0, 0)).withDelay(std::chrono::milliseconds(200)));
        auto screen = makeScreen();
        screen->show();
        screen.reset();
        QVERIFY(m_fixture->server.waitForRequests(1));
        QTest::qWait(300);
    }

private:
    // With `withCourseStrip`, the home has a course strip, counted in m_courseStripsMade.
    std::unique_ptr<HomeScreen> makeScreen(bool withCourseStrip = false) {
        m_navigated.clear();
        m_courseStripsMade = 0;
        m_visibility = std::make_unique<kavsar::HomeMenuVisibilityController>(*m_preferences);
        kavsar::MenuOpener opener;
        opener.navigate = [this](const QString& route) { m_navigated.append(route); };
        HomeScreenParts parts;
        parts.profilePage = [](QWidget* parent) -> QWidget* {
            auto* label = new QLabel(QStringLiteral("profile"), parent);
            label->setObjectName(QStringLiteral("profilePart"));
            return label;
        };
        if (withCourseStrip) {
            parts.courseCards = [this](QWidget* parent, bool) -> QWidget* {
                ++m_courseStripsMade;
                return new QLabel(QStringLiteral("courses"), parent);
            };
        }
        HomeScreenContext context{.client = *m_fixture->client,
                                  .tr = *m_fixture->tr,
                                  .userRepository = *m_userRepository,
                                  .preferences = *m_preferences,
                                  .formats = *m_formats,
                                  .opener = opener,
                                  .parts = parts,
                                  .now = [this] { return m_now; },
                                  .visibility = m_visibility.get()};
        return std::make_unique<HomeScreen>(std::move(context));
    }

    std::unique_ptr<testing::ShellFixture> m_fixture;
    std::unique_ptr<PersistentStorage> m_preferences;
    std::unique_ptr<kavsar::NumberFormatStore> m_formats;
    std::unique_ptr<UserRepository> m_userRepository;
    std::unique_ptr<kavsar::HomeMenuVisibilityController> m_visibility;
    QDateTime m_now = QDateTime(QDate(2026, 3, 9), QTime(10, 15));
    QStringList m_navigated;
    int m_courseStripsMade = 0;
};

KAVSAR_TEST_MAIN(TestHomeScreen)
#include "test_home_screen.moc"

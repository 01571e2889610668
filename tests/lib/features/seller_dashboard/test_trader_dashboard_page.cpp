#include "check_in_fakes.h"
#include "seller_session.h"
#include "support/http/client_fixture.h"
#include "support/http/failed_loads.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/seller_dashboard/view/trader_dashboard_page.h"
#include "features/seller_dashboard/widgets/persistent_check_in_toggle.h"
#include "features/seller_dashboard/widgets/trader_menu_grid.h"
#include "kit/style/app_style.h"
#include "shell/language/language_selector.h"
#include "shell/notifications/notification_provider.h"
#include "shell/notifications/widgets/notification_center_widget.h"

#include <QApplication>
#include <QDialog>
#include <QEnterEvent>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSvgRenderer>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::seller_dashboard;
using kavsar::testing::FakeResponse;
using kavsar::testing::kSellerId;
using kavsar::testing::RecordedRequest;

namespace {

// Stands for the counter: two buttons that run the callbacks it was opened with.
class FakeCounter : public QWidget {
public:
    FakeCounter(std::function<void()> onOrderTaken, std::function<void()> onOpenOrders) {
        setObjectName(QStringLiteral("fakeCounter"));
        auto* order = new QPushButton(QStringLiteral("order"), this);
        order->setObjectName(QStringLiteral("fakeOrderButton"));
        connect(order, &QPushButton::clicked, this, [onOrderTaken] { onOrderTaken(); });
        auto* orders = new QPushButton(QStringLiteral("orders"), this);
        orders->setObjectName(QStringLiteral("fakeOrdersButton"));
        connect(orders, &QPushButton::clicked, this, [onOpenOrders] { onOpenOrders(); });
    }
};

}  // namespace

class TestTraderDashboardPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        m_fixture = std::make_unique<testing::ShellFixture>();
        m_provider = std::make_unique<NotificationProvider>(*m_fixture->client);
        m_formats = std::make_unique<NumberFormatStore>(m_fixture->preferences());
    }

    void init() {
        m_fixture->server.clearRoutes();
        m_fixture->server.clearRequests();
        m_fixture->signIn(QStringLiteral("tok-seller"));
        m_fixture->setSession(QStringLiteral("biz-1"), kSellerId, {});
        m_fixture->server.on(
            "GET", QStringLiteral("/api/trade/trader-stats/") + kSellerId,
            FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"tradeCount":4,"totalSum":120000.0}})")));
        m_fixture->server.on(
            "GET", QStringLiteral("/api/workTime/today-status/") + kSellerId,
            FakeResponse::json(200, QByteArray(R"({"success":true,"object":{"active":false}})")));
        m_fixture->server.on(
            "GET", QStringLiteral("/api/enriched-notification"),
            FakeResponse::json(200, QByteArray(R"({"content":[{"id":"n1","type":"NEW_TASK","relatedId":"t 1"},)"
                                               R"({"id":"n2","type":"WAITING","relatedId":"w1","read":true}]})")));
        m_builds.clear();
        m_signOuts = 0;
        m_locations.clear();
        m_page = std::make_unique<TraderDashboardPage>(services());
        m_page->resize(1280, 800);
        m_page->show();
    }
    void cleanup() { m_page.reset(); }

    void homeView() {
        QCOMPARE(m_page->title(), QStringLiteral("Savdo paneli"));
        QVERIFY(m_page->findChild<PersistentCheckInToggle*>()->isVisible());
        const QList<TraderMenuCard*> cards = m_page->findChild<TraderMenuGrid*>()->cards();
        QStringList titles;
        for (TraderMenuCard* card : cards)
            titles << card->title();
        QCOMPARE(titles, (QStringList{"Savdo oynasi", "Mahsulotlar", "Mijozlar", "Savdolar", "Savdoni qaytarish",
                                      "Buyurtmalar"}));
        QVERIFY(!m_page->findChild<QWidget*>(QStringLiteral("traderTabBar"))->isVisible());
    }

    // Every card's title is drawn whole in every language and at the widths a counter has;
    // a wrapped title used to lose its second line's lower half at 1280 wide.
    void cardTitlesAreNotCut_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        for (const char* language : {"uz", "ru", "en"}) {
            for (int width : {1024, 1280, 1366, 1920})
                QTest::addRow("%s %d", language, width) << QString::fromLatin1(language) << width;
        }
    }
    void cardTitlesAreNotCut() {
        QFETCH(QString, language);
        QFETCH(int, width);
        // The titles are written at their fitted size by the application's sheet.
        qApp->setStyleSheet(AppStyle::styleSheet());
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        Tr& tr = *m_fixture->tr;
        const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        QVERIFY(tr.setLanguage(language));
        m_page->resize(width, 800);
        QCoreApplication::sendPostedEvents();
        const QList<TraderMenuCard*> cards = m_page->findChild<TraderMenuGrid*>()->cards();
        QVERIFY(!cards.isEmpty());
        for (TraderMenuCard* card : cards) {
            QTRY_VERIFY(card->isVisible());
            auto* title = card->findChild<QLabel*>(QStringLiteral("traderMenuCardTitle"));
            QCOMPARE(title->font().pixelSize(), card->titlePixels());
            QVERIFY2(title->height() >= title->heightForWidth(title->width()),
                     qPrintable(QStringLiteral("%1: %2 of %3 px shown at %4 px")
                                    .arg(card->title())
                                    .arg(title->height())
                                    .arg(title->heightForWidth(title->width()))
                                    .arg(card->titlePixels())));
        }
        // The titles of a row line up, whether or not the subtitle under one of them wraps.
        QHash<int, int> titleTopOfRow;
        for (TraderMenuCard* card : cards) {
            auto* title = card->findChild<QLabel*>(QStringLiteral("traderMenuCardTitle"));
            const int top = title->mapTo(m_page.get(), QPoint(0, 0)).y();
            const int row = card->mapTo(m_page.get(), QPoint(0, 0)).y();
            QCOMPARE(titleTopOfRow.value(row, top), top);
            titleTopOfRow.insert(row, top);
        }
    }

    // A card is a white tile under its shadow however the page placing it names it, and turns
    // blue under the pointer and white again when it leaves; drawn by the application's sheet.
    void aCardIsDrawnOnItsTile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<QEvent::Type>>("pointer");
        QTest::addColumn<QColor>("tile");
        const QColor blue(0x33, 0x7A, 0xFF);
        QTest::newRow("its own name") << QString() << QList<QEvent::Type>{} << QColor(Qt::white);
        QTest::newRow("named by its page") << QStringLiteral("warehouseCard0") << QList<QEvent::Type>{}
                                           << QColor(Qt::white);
        QTest::newRow("under the pointer") << QStringLiteral("warehouseCard0") << QList<QEvent::Type>{QEvent::Enter}
                                           << blue;
        QTest::newRow("the pointer gone") << QString() << QList<QEvent::Type>{QEvent::Enter, QEvent::Leave}
                                          << QColor(Qt::white);
    }
    void aCardIsDrawnOnItsTile() {
        QFETCH(QString, name);
        QFETCH(QList<QEvent::Type>, pointer);
        QFETCH(QColor, tile);
        qApp->setStyleSheet(AppStyle::styleSheet());
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        QWidget host;
        host.setObjectName(QStringLiteral("cardHost"));
        host.setStyleSheet(QStringLiteral("QWidget#cardHost{background:#F3F4F6;}"));
        host.resize(300, 200);
        auto* card = new TraderMenuCard(QStringLiteral("Xaridlar"), QStringLiteral("Kelgan mahsulotlar"),
                                        QStringLiteral("shopping_cart"), {}, &host);
        if (!name.isEmpty())
            card->setObjectName(name);
        card->setGeometry(20, 20, 240, 150);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        for (const QEvent::Type type : pointer) {
            if (type == QEvent::Enter) {
                QEnterEvent enter(QPointF(10, 10), QPointF(30, 30), QPointF(30, 30));
                QCoreApplication::sendEvent(card, &enter);
            } else {
                QEvent leave(QEvent::Leave);
                QCoreApplication::sendEvent(card, &leave);
            }
        }
        const QImage shot = host.grab().toImage();
        const qreal ratio = shot.devicePixelRatio();
        // Inside the card, beside its icon and texts.
        const QPoint inside(int((20 + 200) * ratio), int((20 + 40) * ratio));
        QCOMPARE(shot.pixelColor(inside), tile);
    }

    // The figures are written in the chosen number format, anew when another one is chosen.
    void sellerFiguresAreShown() {
        auto* stats = m_page->findChild<QLabel*>(QStringLiteral("traderStats"));
        QTRY_VERIFY(stats->isVisible());
        QCOMPARE(stats->text(),
                 QStringLiteral("Savdolar soni: 4    Jami savdo: 120 000.00 So'm    O'rtacha chek: 0.00 So'm"));
        const auto restore = qScopeGuard([this] { runTask(m_formats->setOption(NumberFormatOption::spaceDot2)); });
        runTask(m_formats->setOption(NumberFormatOption::dotComma2));
        QCOMPARE(stats->text(),
                 QStringLiteral("Savdolar soni: 4    Jami savdo: 120.000,00 So'm    O'rtacha chek: 0,00 So'm"));
    }

    // Figures that could not be read are told in their place, never left out as if there were
    // none; the retry shows them.
    void unreadSellerFiguresAreTold_data() { testing::addFailedLoadRows(); }
    void unreadSellerFiguresAreTold() {
        QFETCH(FakeResponse, failure);
        const QString path = QStringLiteral("/api/trade/trader-stats/") + kSellerId;
        testing::failRequestsTo(m_fixture->server, {path}, failure);
        m_page = std::make_unique<TraderDashboardPage>(services());
        m_page->resize(1280, 800);
        m_page->show();
        QTRY_VERIFY_WITH_TIMEOUT(testing::shownLoadFailure(m_page.get()), 5000);
        const QString told = testing::shownLoadFailure(m_page.get())->message();
        QVERIFY2(told.startsWith(QStringLiteral("Ma’lumotlarni yuklab bo‘lmadi")), qPrintable(told));
        QVERIFY2(!told.contains(u'<') && !told.contains(QLatin1String("trace")), qPrintable(told));
        QVERIFY(!m_page->findChild<QLabel*>(QStringLiteral("traderStats"))->isVisible());

        testing::failRequestsTo(m_fixture->server, {}, failure);
        QVERIFY(testing::retryShownLoad(m_page.get()));
        QTRY_VERIFY_WITH_TIMEOUT(m_page->findChild<QLabel*>(QStringLiteral("traderStats"))->isVisible(), 5000);
        QVERIFY(!testing::shownLoadFailure(m_page.get()));
    }

    void sameTitleOpensOneTab() {
        clickCard("Mahsulotlar");
        m_page->openDrawer();
        clickDrawerItem("Mahsulotlar");
        QVERIFY(!m_page->findChild<QWidget*>(QStringLiteral("traderDrawer"))->isVisible());
        QCOMPARE(m_page->tabTitles(), QStringList{QStringLiteral("Mahsulotlar")});
        QCOMPARE(m_page->activeIndex(), 0);
        QCOMPARE(m_builds, QStringList{QStringLiteral("FetchProductsPage")});
        QCOMPARE(m_page->title(), QStringLiteral("Mahsulotlar"));
        QVERIFY(m_page->findChild<QWidget*>(QStringLiteral("traderTabBar"))->isVisible());
    }

    // With a tab open, the cards, the drawer, the tab and the figures read in the new language,
    // and the tab is still the card's own: choosing the card again opens no second one.
    void textsFollowALanguageSwitch() {
        Tr& tr = *m_fixture->tr;
        const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        QTRY_VERIFY(m_page->findChild<QLabel*>(QStringLiteral("traderStats"))->isVisible());
        clickCard("Mijozlar");
        QVERIFY(tr.setLanguage(QStringLiteral("ru")));
        QCOMPARE(m_page->tabTitles(), QStringList{QStringLiteral("Клиенты")});
        QCOMPARE(m_page->title(), QStringLiteral("Клиенты"));
        QCOMPARE(m_page->findChild<QLabel*>(QStringLiteral("traderDashboardTitle"))->text(), QStringLiteral("Клиенты"));
        // The bar made before the switch goes at the next turn of the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_page->findChild<QPushButton*>(QStringLiteral("tabChipTitle"))->text(), QStringLiteral("Клиенты"));
        QVERIFY2(m_page->findChild<QLabel*>(QStringLiteral("traderStats"))->text().startsWith(u"Продаж: 4"),
                 qPrintable(m_page->findChild<QLabel*>(QStringLiteral("traderStats"))->text()));
        m_page->showHome();
        QCOMPARE(m_page->title(), QStringLiteral("Панель продаж"));
        QStringList titles;
        for (TraderMenuCard* card : m_page->findChild<TraderMenuGrid*>()->cards())
            titles << card->title();
        QCOMPARE(titles, (QStringList{"Окно продаж", "Товары", "Клиенты", "Продажи", "Возврат продажи", "Заказы"}));
        QStringList drawer;
        for (QPushButton* line : m_page->findChildren<QPushButton*>(QStringLiteral("drawerItem")))
            drawer << line->text();
        QCOMPARE(drawer, titles);
        clickCard("Клиенты");
        QCOMPARE(m_page->tabTitles(), QStringList{QStringLiteral("Клиенты")});
        QCOMPARE(m_page->activeIndex(), 0);
    }

    void closingTabs_data() {
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("closed");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("activeAfter");
        QTest::newRow("before the active: the next one is active")
            << 1 << 0 << QStringList{"Mijozlar", "Savdolar"} << 1;
        QTest::newRow("the active last one") << 2 << 2 << QStringList{"Mahsulotlar", "Mijozlar"} << 1;
        QTest::newRow("after the active") << 0 << 2 << QStringList{"Mahsulotlar", "Mijozlar"} << 0;
    }
    void closingTabs() {
        QFETCH(int, active);
        QFETCH(int, closed);
        QFETCH(QStringList, left);
        QFETCH(int, activeAfter);
        clickCard("Mahsulotlar");
        clickCard("Mijozlar");
        clickCard("Savdolar");
        m_page->openTab(m_page->tabTitles().at(active), {});
        QCOMPARE(m_page->activeIndex(), active);
        QPointer<QWidget> closedPage = m_page->tabPage(closed);
        m_page->closeTab(closed);
        QCOMPARE(m_page->tabTitles(), left);
        QCOMPARE(m_page->activeIndex(), activeAfter);
        QCOMPARE(m_page->title(), left.at(activeAfter));
        QTRY_VERIFY(!closedPage);
    }

    void closingTheOnlyTabShowsHome() {
        clickCard("Savdolar");
        auto* cross = m_page->findChild<QToolButton*>(QStringLiteral("tabChipClose"));
        QTest::mouseClick(cross, Qt::LeftButton);
        QTRY_VERIFY(m_page->tabTitles().isEmpty());
        QCOMPARE(m_page->activeIndex(), -1);
        QCOMPARE(m_page->findChild<QLabel*>(QStringLiteral("traderDashboardTitle"))->text(),
                 QStringLiteral("Savdo paneli"));
    }

    void homeTakesTabPagesDown() {
        clickCard("Mahsulotlar");
        clickCard("Mijozlar");
        clickCard("Savdolar");
        QPointer<QWidget> first = m_page->tabPage(0);
        QTest::mouseClick(m_page->findChild<QToolButton*>(QStringLiteral("tabHomeButton")), Qt::LeftButton);
        QCOMPARE(m_page->activeIndex(), -1);
        QCOMPARE(m_page->tabTitles().size(), 3);
        QVERIFY(m_page->findChild<PersistentCheckInToggle*>()->isVisible());
        QVERIFY(!m_page->findChild<QWidget*>(QStringLiteral("traderTabBar"))->isVisible());
        QTRY_VERIFY(!first);
        m_builds.clear();
        clickCard("Mijozlar");
        QCOMPARE(m_page->activeIndex(), 1);
        // Every open tab is alive again, each page started afresh.
        QCOMPARE(m_builds.size(), 3);
        for (int i = 0; i < 3; ++i)
            QVERIFY(m_page->tabPage(i));
        QCOMPARE(m_page->tabPage(1)->isVisible(), true);
        QCOMPARE(m_page->tabPage(0)->isVisible(), false);
    }

    void counterOrdersButtonShowsTheOrdersTab() {
        clickCard("Buyurtmalar");
        clickCard("Savdo oynasi");
        auto* counter = m_page->findChild<QWidget*>(QStringLiteral("fakeCounter"));
        const QStringList builtBefore = m_builds;
        QTest::mouseClick(counter->findChild<QPushButton*>(QStringLiteral("fakeOrdersButton")), Qt::LeftButton);
        QCOMPARE(m_page->tabTitles(), (QStringList{"Buyurtmalar", "Savdo oynasi"}));
        QCOMPARE(m_page->activeIndex(), 0);
        QCOMPARE(m_page->title(), QStringLiteral("Buyurtmalar"));
        QCOMPARE(m_builds, builtBefore);
    }

    void orderTakenClosesTheCounterTab() {
        clickCard("Savdo oynasi");
        auto* counter = m_page->findChild<QWidget*>(QStringLiteral("fakeCounter"));
        QTest::mouseClick(counter->findChild<QPushButton*>(QStringLiteral("fakeOrderButton")), Qt::LeftButton);
        QTRY_VERIFY(m_page->tabTitles().isEmpty());
        QCOMPARE(m_page->title(), QStringLiteral("Savdo paneli"));
    }

    void gridColumns_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("699") << 699 << 1;
        QTest::newRow("700") << 700 << 3;
        QTest::newRow("1199") << 1199 << 3;
        QTest::newRow("1200") << 1200 << 5;
    }
    void gridColumns() {
        QFETCH(int, width);
        QFETCH(int, columns);
        QCOMPARE(TraderDashboardPage::gridColumns(width), columns);
        auto* grid = m_page->findChild<TraderMenuGrid*>();
        grid->resize(width, grid->heightForWidth(width));
        QCOMPARE(grid->columns(), columns);
        // 1.45 times as wide as high, 24 from the edge.
        const QRect first = grid->cards().first()->geometry();
        QCOMPARE(first.topLeft(), QPoint(24, 24));
        QVERIFY(std::abs(first.width() / 1.45 - first.height()) < 1.0);
    }

    void signOutFromTheAppBar() {
        QTest::mouseClick(m_page->findChild<QToolButton*>(QStringLiteral("signOutButton")), Qt::LeftButton);
        QCOMPARE(m_signOuts, 0);
        answerSignOutQuestion(QStringLiteral("confirmDialogAccept"));
        QCOMPARE(m_signOuts, 1);
    }

    void signOutCancelledStaysSignedIn() {
        QTest::mouseClick(m_page->findChild<QToolButton*>(QStringLiteral("signOutButton")), Qt::LeftButton);
        answerSignOutQuestion(QStringLiteral("confirmDialogCancel"));
        QCOMPARE(m_signOuts, 0);
    }

    void signOutFromTheDrawer() {
        QTest::mouseClick(m_page->findChild<QToolButton*>(QStringLiteral("drawerButton")), Qt::LeftButton);
        QVERIFY(m_page->findChild<QWidget*>(QStringLiteral("traderDrawer"))->isVisible());
        QVERIFY(m_page->findChild<kavsar::LanguageSelector*>()->isVisible());
        QTest::mouseClick(m_page->findChild<QPushButton*>(QStringLiteral("drawerSignOut")), Qt::LeftButton);
        QCOMPARE(m_signOuts, 0);
        answerSignOutQuestion(QStringLiteral("confirmDialogAccept"));
        QCOMPARE(m_signOuts, 1);
    }

    void notificationsFromTheServerAndLive() {
        QTRY_COMPARE(m_page->notifications().size(), qsizetype(2));
        QCOMPARE(m_page->findChild<NotificationCenterWidget*>()->unreadCount(), 1);
    }

    void languageChoice() {
        Tr& tr = *m_fixture->tr;
        tr.setLanguage(QStringLiteral("uz"));
        kavsar::LanguageSelector selector(tr);
        selector.show();
        QCOMPARE(selector.offered(), (QStringList{"ru", "en"}));
        QTest::mouseClick(selector.findChild<QPushButton*>(QStringLiteral("languageCurrent")), Qt::LeftButton);
        QVERIFY(selector.expanded());
        QTest::mouseClick(selector.findChild<QPushButton*>(QStringLiteral("languageChoice_en")), Qt::LeftButton);
        QCOMPARE(tr.language(), QStringLiteral("en"));
        QCOMPARE(ApiClient::preferences()->value(Tr::kLocaleKey).toString(), QStringLiteral("en"));
        QVERIFY(!selector.expanded());
        QCOMPARE(selector.offered(), (QStringList{"uz", "ru"}));
        QCOMPARE(selector.findChild<QLabel*>(QStringLiteral("languageNotice"))->text(),
                 QStringLiteral("Language changed: English"));
        tr.setLanguage(QStringLiteral("uz"));
    }

    void everyImageExists_data() {
        QTest::addColumn<QString>("path");
        for (const char* name :
             {"point_of_sale", "inventory_box", "people", "receipt_long", "undo", "assignment", "logout", "login",
              "qr_code_scanner", "location_off", "check_circle", "running_with_errors", "schedule", "menu", "close",
              "add", "check", "expand_more", "expand_less"})
            QTest::newRow(name) << QStringLiteral(":/icons/%1.svg").arg(QString::fromUtf8(name));
        for (const QString& language :
             {QStringLiteral("uz"), QStringLiteral("ru"), QStringLiteral("en"), QStringLiteral("xx")})
            QTest::newRow(qPrintable(language)) << kavsar::LanguageSelector::flagOf(language);
    }
    void everyImageExists() {
        QFETCH(QString, path);
        if (path.endsWith(u".svg"))
            QVERIFY2(QSvgRenderer(path).isValid(), qPrintable(path));
        else
            QVERIFY2(!QPixmap(path).isNull(), qPrintable(path));
    }

private:
    // Sign-out asks first; the question opens over the page's window.
    void answerSignOutQuestion(const QString& button) {
        QDialog* question = m_page->window()->findChild<QDialog*>(QStringLiteral("confirmDialog"));
        QVERIFY(question);
        QVERIFY(question->isVisible());
        QTest::mouseClick(question->findChild<QPushButton*>(button), Qt::LeftButton);
    }

    TraderDashboardServices services() {
        TraderDashboardServices services{
            *m_fixture->client,
            *m_provider,
            *m_fixture->tr,
            *m_formats,
            [this] { ++m_signOuts; },
            [this](const QString& location) { m_locations << location; },
            [this](std::function<void()> onOrderTaken, std::function<void()> onOpenOrders) -> std::unique_ptr<QWidget> {
                m_builds << QStringLiteral("TradeWindowPage");
                return std::make_unique<FakeCounter>(std::move(onOrderTaken), std::move(onOpenOrders));
            },
            [this](const QString& pageName, const QString& title) -> std::unique_ptr<QWidget> {
                m_builds << pageName;
                auto page = std::make_unique<QLabel>(title);
                page->setObjectName(pageName);
                return page;
            },
        };
        services.checkIn = m_fakes.environment();
        services.liveNotifications = false;
        return services;
    }

    // The cards are on the home view: go there first, as the "+" does.
    void clickCard(const char* title) {
        if (m_page->activeIndex() >= 0)
            m_page->showHome();
        for (TraderMenuCard* card : m_page->findChildren<TraderMenuCard*>()) {
            if (card->title() == QString::fromUtf8(title)) {
                QTest::mouseClick(card, Qt::LeftButton);
                return;
            }
        }
        QFAIL(title);
    }
    void clickDrawerItem(const char* title) {
        for (QPushButton* line : m_page->findChildren<QPushButton*>(QStringLiteral("drawerItem"))) {
            if (line->text() == QString::fromUtf8(title)) {
                QTest::mouseClick(line, Qt::LeftButton);
                return;
            }
        }
        QFAIL(title);
    }

    std::unique_ptr<testing::ShellFixture> m_fixture;
    std::unique_ptr<NotificationProvider> m_provider;
    std::unique_ptr<NumberFormatStore> m_formats;
    testing::CheckInFakes m_fakes;
    std::unique_ptr<TraderDashboardPage> m_page;
    QStringList m_builds;
    int m_signOuts = 0;
    QStringList m_locations;
};

KAVSAR_TEST_MAIN(TestTraderDashboardPage)
#include "test_trader_dashboard_page.moc"

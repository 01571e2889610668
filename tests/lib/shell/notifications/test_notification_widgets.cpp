// The bell and its sheet, offscreen, over a provider fed by the fake HTTP server.

#include "core/translation/tr.h"
#include "shell/notifications/notification_provider.h"
#include "shell/notifications/widgets/modal_sheet.h"
#include "shell/notifications/widgets/notification_bottom_sheet.h"
#include "shell/notifications/widgets/notification_center_widget.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "lib/shell/notifications/notification_testing.h"

#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;
using namespace kavsar::testing;

namespace {

QList<AppNotification> notifications(const char* json) {
    return toolkit::json::readList<AppNotification>(toolkit::json::parse(std::string_view(json)), "list");
}

const char* kMixed = R"([
    {"id":"t1","name":"Yangi task","type":"NEW_TASK","relatedId":"t-1","createdAt":1700000000000},
    {"id":"w1","name":"Buyurtma","type":"WAITING","relatedId":"w-1","createdAt":1690000000000,"read":true},
    {"id":"p1","name":"Kam","type":"LESS_PRODUCT","relatedId":"prod/1","extraInfo":"Mahsulot: Olma",
     "message":"Olma maxsulotdan 3 ta qoldi","createdAt":1680000000000},
    {"id":"p2","name":"Kam","type":"LESS_PRODUCT","message":"Nok maxsulotdan 2 ta qoldi","createdAt":1670000000000},
    {"id":"<b>x</b>","name":"<b>Qalin</b>","type":"OTHER","createdAt":1660000000000}
])";

}  // namespace

class TestNotificationWidgets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ClientFixture>();
        m_fixture->signIn(QStringLiteral("t"));
        m_window = std::make_unique<QWidget>();
        m_window->resize(800, 600);
        m_window->show();
        m_taps.clear();
        m_tabs.clear();
        m_locations.clear();
        m_markAll = m_clear = 0;
    }
    void cleanup() {
        m_window.reset();
        m_provider.reset();
        m_fixture.reset();
    }

    void badgeCountsUnread_data() {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<int>("unread");
        QTest::newRow("three of four") << QByteArray(R"([{"id":"1"},{"id":"2"},{"id":"3"},{"id":"4","read":true}])")
                                       << 3;
        QTest::newRow("all read") << QByteArray(R"([{"id":"1","read":true}])") << 0;
        QTest::newRow("empty") << QByteArray("[]") << 0;
        QTest::newRow("no upper limit") << QByteArray(R"([)" + repeated(120) + R"(])") << 120;
    }
    void badgeCountsUnread() {
        QFETCH(QByteArray, list);
        QFETCH(int, unread);
        makeProvider("[]");
        NotificationCenterWidget bell(*m_provider, notifications(list.constData()), callbacks(), m_window.get());
        bell.show();
        QCOMPARE(bell.unreadCount(), unread);
        auto* badge = bell.findChild<QLabel*>(QStringLiteral("notificationBadge"));
        QVERIFY(badge);
        QCOMPARE(badge->isVisible(), unread > 0);
        if (unread > 0)
            QCOMPARE(badge->text(), QString::number(unread));
        bell.setNotifications({});
        QVERIFY(!badge->isVisible());
    }

    void pressReloadsThenOpensTheSheet() {
        makeProvider("[]");
        NotificationCenterWidget bell(*m_provider, {}, callbacks(), m_window.get());
        bell.show();
        server().clearRequests();
        server().on("GET", "/api/enriched-notification", FakeResponse::json(200, notificationPage(kMixed)));
        QSignalSpy opened(&bell, &NotificationCenterWidget::sheetOpened);
        QTest::mouseClick(bell.findChild<QWidget*>(QStringLiteral("notificationBellButton")), Qt::LeftButton);
        QVERIFY(opened.wait());
        QCOMPARE(server().requestCount(), 1);
        QCOMPARE(server().lastRequest().target, QByteArray("/api/enriched-notification?page=0&size=100"));
        NotificationBottomSheet* sheet = bell.sheet();
        QVERIFY(sheet);
        QVERIFY(sheet->isVisible());
        QCOMPARE(sheet->height(), 450);  // 75 % of the window
        QCOMPARE(sheet->rows().size(), 5);
        // A second press while the sheet is open opens no second one.
        bell.open();
        QCOMPARE(m_window->findChildren<ModalSheet*>().size(), 1);
    }

    void sheetRows() {
        makeProvider(kMixed);
        NotificationBottomSheet sheet(*m_provider, callbacks());
        auto* tabs = sheet.findChild<QTabBar*>(QStringLiteral("notificationTabs"));
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Barchasi (5)"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Tasklar (1)"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("Buyurtmalar (1)"));
        const QList<NotificationRow*> rows = sheet.rows();
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows[0]->titleText(), QStringLiteral("Yangi task"));
        QCOMPARE(rows[0]->subtitleText(), QStringLiteral("14.11.2023 22:13"));
        QCOMPARE(rows[2]->titleText(), QStringLiteral("Oz qolgan maxsulotlar"));
        QCOMPARE(rows[2]->subtitleText(), QStringLiteral("Olma — 3.0 ta qoldi"));
        QCOMPARE(rows[3]->subtitleText(), QStringLiteral("Nok — 2.0 ta qoldi"));
        // Server texts are shown as they are, never as markup.
        auto* title = rows[4]->findChild<QLabel*>(QStringLiteral("rowTitle"));
        QCOMPARE(title->textFormat(), Qt::PlainText);
        QCOMPARE(title->text(), QStringLiteral("<b>Qalin</b>"));
        QVERIFY(rows[0]->palette().color(QPalette::Window) != rows[1]->palette().color(QPalette::Window));
        QCOMPARE(sheet.findChildren<QFrame*>(QStringLiteral("rowDivider")).size(), 4);
    }

    // The sheet's own words are in the interface language; the server's title and the figures
    // stay as they came.
    void sheetTextsInTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QStringList>("lowStock");
        QTest::addColumn<QString>("empty");
        QTest::newRow("uz") << "uz" << QStringList{"Barchasi (5)", "Tasklar (1)", "Buyurtmalar (1)"}
                            << QStringList{"Hammasi o'qildi", "Tozalash"}
                            << QStringList{"Oz qolgan maxsulotlar", "Olma — 3.0 ta qoldi"} << "Bildirishnoma yo'q";
        QTest::newRow("ru") << "ru" << QStringList{"Все (5)", "Задачи (1)", "Заказы (1)"}
                            << QStringList{"Прочитать все", "Очистить"}
                            << QStringList{"Заканчивающиеся товары", "Olma — осталось 3.0"} << "Нет уведомлений";
        QTest::newRow("en") << "en" << QStringList{"All (5)", "Tasks (1)", "Orders (1)"}
                            << QStringList{"Mark all read", "Clear"}
                            << QStringList{"Low-stock products", "Olma — 3.0 left"} << "No notifications";
    }
    void sheetTextsInTheLanguage() {
        QFETCH(QString, language);
        QFETCH(QStringList, tabs);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, lowStock);
        QFETCH(QString, empty);
        QTemporaryDir dir;
        QSettings preferences(dir.filePath(QStringLiteral("language.ini")), QSettings::IniFormat);
        Tr tr(preferences, QStringLiteral("uz_UZ"));
        QVERIFY(tr.setLanguage(language));
        NotificationSheetCallbacks translated = callbacks();
        translated.translate = [&tr](const QString& key) { return tr.text(key); };
        makeProvider(kMixed);
        NotificationBottomSheet sheet(*m_provider, translated);
        auto* tabBar = sheet.findChild<QTabBar*>(QStringLiteral("notificationTabs"));
        QCOMPARE((QStringList{tabBar->tabText(0), tabBar->tabText(1), tabBar->tabText(2)}), tabs);
        QCOMPARE((QStringList{sheet.findChild<QPushButton*>(QStringLiteral("markAllReadButton"))->text(),
                              sheet.findChild<QPushButton*>(QStringLiteral("clearAllButton"))->text()}),
                 buttons);
        const QList<NotificationRow*> rows = sheet.rows();
        QCOMPARE(rows[0]->titleText(), QStringLiteral("Yangi task"));
        QCOMPARE((QStringList{rows[2]->titleText(), rows[2]->subtitleText()}), lowStock);
        makeProvider(R"([])");
        NotificationBottomSheet none(*m_provider, translated);
        QCOMPARE(none.findChild<QLabel*>(QStringLiteral("emptyLabel"))->text(), empty);
    }

    void tabsFilterRowsAndReportOnce() {
        makeProvider(kMixed);
        NotificationBottomSheet sheet(*m_provider, callbacks());
        // The provider notifying (here: reloads) does not report a tab change.
        for (int i = 0; i < 3; ++i) {
            server().on("GET", "/api/enriched-notification", FakeResponse::json(200, notificationPage(kMixed)));
            runTask(m_provider->loadNotifications());
        }
        QVERIFY(m_tabs.isEmpty());
        sheet.setCurrentTab(2);
        QCOMPARE(m_tabs, QList<int>{2});
        QCOMPARE(sheet.rows().size(), 1);
        QCOMPARE(sheet.rows().first()->notification().id, QStringLiteral("w1"));
        sheet.setCurrentTab(1);
        QCOMPARE(m_tabs, (QList<int>{2, 1}));
        QCOMPARE(sheet.rows().first()->notification().id, QStringLiteral("t1"));
    }

    void emptyTab() {
        makeProvider(R"([{"id":"1","type":"NEW_TASK"}])");
        NotificationBottomSheet sheet(*m_provider, callbacks());
        sheet.setCurrentTab(2);
        QVERIFY(sheet.rows().isEmpty());
        auto* empty = sheet.findChild<QLabel*>(QStringLiteral("emptyLabel"));
        QVERIFY(empty);
        QCOMPARE(empty->text(), QStringLiteral("Bildirishnoma yo'q"));
    }

    void buttonsReport() {
        makeProvider(kMixed);
        NotificationBottomSheet sheet(*m_provider, callbacks());
        auto* markAll = sheet.findChild<QPushButton*>(QStringLiteral("markAllReadButton"));
        auto* clear = sheet.findChild<QPushButton*>(QStringLiteral("clearAllButton"));
        QCOMPARE(markAll->text(), QStringLiteral("Hammasi o'qildi"));
        QCOMPARE(clear->text(), QStringLiteral("Tozalash"));
        QTest::mouseClick(markAll, Qt::LeftButton);
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(m_markAll, 1);
        QCOMPARE(m_clear, 1);
    }

    void tapsRows_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("location");  // empty: the tap is reported instead
        QTest::newRow("product card") << "p1"
                                      << "/info-product?productId=prod%2F1";
        QTest::newRow("low stock without product") << "p2"
                                                   << "";
        QTest::newRow("task") << "t1"
                              << "";
    }
    void tapsRows() {
        QFETCH(QString, id);
        QFETCH(QString, location);
        makeProvider(kMixed);
        auto* content = new NotificationBottomSheet(*m_provider, callbacks());
        QPointer<ModalSheet> host = ModalSheet::open(m_window.get(), content, 0.75);
        connect(content, &NotificationBottomSheet::closeRequested, host, &ModalSheet::dismiss);
        NotificationRow* row = nullptr;
        for (NotificationRow* candidate : content->rows()) {
            if (candidate->notification().id == id)
                row = candidate;
        }
        QVERIFY(row);
        QTest::mouseClick(row, Qt::LeftButton);
        QTRY_VERIFY(!host);
        if (location.isEmpty()) {
            QCOMPARE(m_taps, QStringList{id});
            QVERIFY(m_locations.isEmpty());
        } else {
            QVERIFY(m_taps.isEmpty());
            QCOMPARE(m_locations, QStringList{location});
        }
    }

    void sheetFollowsTheProvider() {
        makeProvider(R"([{"id":"1"}])");
        NotificationBottomSheet sheet(*m_provider, callbacks());
        QCOMPARE(sheet.rows().size(), 1);
        server().on("GET", "/api/enriched-notification",
                    FakeResponse::json(200, notificationPage(R"([{"id":"1"},{"id":"2"}])")));
        runTask(m_provider->loadNotifications());
        QCOMPARE(sheet.rows().size(), 2);
    }

private:
    static QByteArray repeated(int count) {
        QByteArrayList items;
        for (int i = 0; i < count; ++i)
            items.append(R"({"id":")" + QByteArray::number(i) + R"("})");
        return items.join(',');
    }

    FakeHttpServer& server() { return m_fixture->server; }

    void makeProvider(const char* content) {
        server().on("GET", "/api/enriched-notification", FakeResponse::json(200, notificationPage(content)));
        m_provider = std::make_unique<NotificationProvider>(*m_fixture->client);
        QSignalSpy changed(m_provider.get(), &NotificationProvider::changed);
        QVERIFY(changed.wait());
    }

    NotificationSheetCallbacks callbacks() {
        NotificationSheetCallbacks result;
        result.onNotificationTap = [this](const AppNotification& notification) { m_taps.append(notification.id); };
        result.onMarkAllRead = [this] { ++m_markAll; };
        result.onClearAll = [this] { ++m_clear; };
        result.onTabChanged = [this](int index) { m_tabs.append(index); };
        result.openLocation = [this](const QString& location) { m_locations.append(location); };
        return result;
    }

    std::unique_ptr<ClientFixture> m_fixture;
    std::unique_ptr<NotificationProvider> m_provider;
    std::unique_ptr<QWidget> m_window;
    QStringList m_taps;
    QList<int> m_tabs;
    QStringList m_locations;
    int m_markAll = 0;
    int m_clear = 0;
};

KAVSAR_TEST_MAIN(TestNotificationWidgets)
#include "test_notification_widgets.moc"

// The title-bar buttons by path, the notification tap, the branch QR button and the
// customer quick actions, offscreen against the fake HTTP server.

#include "core/translation/tr.h"
#include "shell/notifications/notification_provider.h"
#include "shell/notifications/widgets/modal_sheet.h"
#include "shell/notifications/widgets/notification_center_widget.h"
#include "shell/title_bar/customer_quick_actions.h"
#include "shell/title_bar/notification_tap.h"
#include "shell/title_bar/title_bar_actions.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "lib/shell/notifications/notification_testing.h"
#include "lib/shell/shell_testing.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::testing;

namespace {

QStringList names(const QList<QWidget*>& widgets) {
    QStringList result;
    for (const QWidget* widget : widgets)
        result.append(widget->objectName());
    return result;
}

// A task that has already finished with `value`.
template <typename T>
QCoro::Task<T> ready(T value) {
    co_return value;
}
QCoro::Task<void> done() {
    co_return;
}

}  // namespace

class TestTitleBarActions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<ClientFixture>();
        m_fixture->signIn(QStringLiteral("t"));
        server().on("GET", "/api/enriched-notification", FakeResponse::json(200, notificationPage("[]")));
        m_provider = std::make_unique<NotificationProvider>(*m_fixture->client);
        QSignalSpy changed(m_provider.get(), &NotificationProvider::changed);
        QVERIFY(changed.wait());
        server().clearRequests();
        server().clearRoutes();
        m_window = std::make_unique<QWidget>();
        m_window->resize(800, 600);
        m_window->show();
        m_log.clear();
        runTask(m_fixture->userStorage->setBranches({}));
        runTask(m_fixture->userStorage->setPermissions({}));
    }
    void cleanup() {
        m_window.reset();
        m_provider.reset();
        m_fixture.reset();
    }

    void buttonsByPath_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("home") << "/a" << QStringList{"homeMenuVisibilityButton", "notificationBell", "signOutButton"};
        QTest::newRow("agent dashboard") << "/agent-dashboard" << QStringList{"notificationBell", "signOutButton"};
        QTest::newRow("customers") << "/c"
                                   << QStringList{"refreshCustomersButton", "branchQrButton",
                                                  "customerQuickActionsButton"};
        QTest::newRow("customers with a query")
            << "/c?tab=2" << QStringList{"refreshCustomersButton", "branchQrButton", "customerQuickActionsButton"};
        QTest::newRow("customer groups") << "/customer-groups" << QStringList{"addCustomerGroupButton"};
        QTest::newRow("task management") << "/taskManagement" << QStringList{};
        QTest::newRow("task detail") << "/taskDetail" << QStringList{};
        QTest::newRow("unlisted") << "/products" << QStringList{};
        QTest::newRow("prefix only") << "/cx" << QStringList{};
    }
    void buttonsByPath() {
        QFETCH(QString, path);
        QFETCH(QStringList, buttons);
        TitleBarActions actions(*m_fixture->client, *m_provider, hooks());
        const QList<QWidget*> made = actions.buildAppBarActions(m_window.get(), path);
        QCOMPARE(names(made), buttons);
        for (QWidget* widget : made)
            QCOMPARE(widget->parentWidget(), m_window.get());
    }

    void quickActionsTooltip() {
        TitleBarActions actions(*m_fixture->client, *m_provider, hooks());
        const QList<QWidget*> made = actions.buildAppBarActions(m_window.get(), QStringLiteral("/c"));
        QCOMPARE(made.last()->toolTip(), QStringLiteral("Tezkor amallar"));
    }

    // The customers' quick actions and the bell's sheet that the title bar opens speak the
    // interface language.
    void textsInTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("tiles");
        QTest::addColumn<QString>("allTab");
        QTest::newRow("uz") << "uz"
                            << "Tezkor amallar"
                            << "Mijozlar bo‘yicha tezkor amallar"
                            << QStringList{"Mijoz qo‘shish", "Mijoz import", "Mijoz export", "Shablon yuklash"}
                            << "Barchasi (0)";
        QTest::newRow("ru") << "ru"
                            << "Быстрые действия"
                            << "Быстрые действия с клиентами"
                            << QStringList{"Добавить клиента", "Импорт клиентов", "Экспорт клиентов", "Скачать шаблон"}
                            << "Все (0)";
        QTest::newRow("en") << "en"
                            << "Quick actions"
                            << "Customer quick actions"
                            << QStringList{"Add customer", "Import customers", "Export customers", "Download template"}
                            << "All (0)";
    }
    void textsInTheLanguage() {
        QFETCH(QString, language);
        QTemporaryDir dir;
        QSettings preferences(dir.filePath(QStringLiteral("language.ini")), QSettings::IniFormat);
        Tr tr(preferences, QStringLiteral("uz_UZ"));
        QVERIFY(tr.setLanguage(language));
        TitleBarHooks translated = hooks();
        translated.translate = [&tr](const QString& key) { return tr.text(key); };
        TitleBarActions actions(*m_fixture->client, *m_provider, translated);

        runTask(
            m_fixture->userStorage->setPermissions({QStringLiteral("ADD_CUSTOMER"), QStringLiteral("VIEW_CUSTOMER")}));
        auto* quick =
            qobject_cast<QToolButton*>(actions.buildAppBarActions(m_window.get(), QStringLiteral("/c")).last());
        QVERIFY(quick);
        QTEST(quick->toolTip(), "toolTip");
        QTest::mouseClick(quick, Qt::LeftButton);
        QTRY_VERIFY(m_window->findChild<ModalSheet*>());
        auto* sheet = m_window->findChild<ModalSheet*>();
        QTEST(sheet->findChild<QLabel*>(QStringLiteral("quickActionsTitle"))->text(), "title");
        QStringList shown;
        for (const QuickActionTile* tile : sheet->findChildren<QuickActionTile*>())
            shown.append(tile->label());
        QTEST(shown, "tiles");
        delete sheet;

        auto* bell = qobject_cast<NotificationCenterWidget*>(
            actions.buildAppBarActions(m_window.get(), QStringLiteral("/agent-dashboard")).first());
        server().on("GET", "/api/enriched-notification", FakeResponse::json(200, notificationPage("[]")));
        QSignalSpy opened(bell, &NotificationCenterWidget::sheetOpened);
        bell->open();
        QVERIFY(opened.wait());
        QTEST(bell->sheet()->findChild<QTabBar*>(QStringLiteral("notificationTabs"))->tabText(0), "allTab");
    }

    void signOutAsksFirst_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("confirmed") << "confirmDialogAccept" << QStringList{"signOut"};
        QTest::newRow("cancelled") << "confirmDialogCancel" << QStringList{};
    }

    void signOutAsksFirst() {
        QFETCH(QString, answer);
        QFETCH(QStringList, log);
        TitleBarActions actions(*m_fixture->client, *m_provider, hooks());
        const QList<QWidget*> made = actions.buildAppBarActions(m_window.get(), QStringLiteral("/agent-dashboard"));
        QTest::mouseClick(made.last(), Qt::LeftButton);
        QVERIFY(m_log.isEmpty());
        QPointer<QDialog> question = m_window->findChild<QDialog*>(QStringLiteral("confirmDialog"));
        QVERIFY(question);
        QVERIFY(question->isVisible());
        QTest::mouseClick(question->findChild<QPushButton*>(answer), Qt::LeftButton);
        QCOMPARE(m_log, log);
        QTRY_VERIFY(!question);
    }

    void refreshSendsReload() {
        TitleBarActions actions(*m_fixture->client, *m_provider, hooks());
        QTest::mouseClick(actions.buildAppBarActions(m_window.get(), QStringLiteral("/c")).first(), Qt::LeftButton);
        QCOMPARE(m_log, QStringList{"refreshCustomers"});
    }

    void bellFollowsTheProvider() {
        TitleBarActions actions(*m_fixture->client, *m_provider, hooks());
        auto* bell = qobject_cast<NotificationCenterWidget*>(
            actions.buildAppBarActions(m_window.get(), QStringLiteral("/agent-dashboard")).first());
        QVERIFY(bell);
        QCOMPARE(bell->unreadCount(), 0);
        server().on("GET", "/api/enriched-notification",
                    FakeResponse::json(200, notificationPage(R"([{"id":"1"},{"id":"2"},{"id":"3","read":true}])")));
        runTask(m_provider->loadNotifications());
        QCOMPARE(bell->unreadCount(), 2);
    }

    void bellTabsReloadByType() {
        TitleBarActions actions(*m_fixture->client, *m_provider, hooks());
        auto* bell = qobject_cast<NotificationCenterWidget*>(
            actions.buildAppBarActions(m_window.get(), QStringLiteral("/a"))[1]);
        server().on("GET", "/api/enriched-notification", FakeResponse::json(200, notificationPage("[]")));
        QSignalSpy opened(bell, &NotificationCenterWidget::sheetOpened);
        bell->open();
        QVERIFY(opened.wait());
        server().clearRequests();
        bell->sheet()->setCurrentTab(2);
        QVERIFY(server().waitForRequests(1));
        QCOMPARE(server().lastRequest().queryValue("type"), QStringLiteral("WAITING"));
        bell->sheet()->setCurrentTab(1);
        QVERIFY(server().waitForRequests(2));
        QCOMPARE(server().lastRequest().queryValue("type"), QStringLiteral("NEW_TASK"));
        bell->sheet()->setCurrentTab(0);
        QVERIFY(server().waitForRequests(3));
        QVERIFY(server().lastRequest().queryValue("type").isEmpty());
    }

    void tapLocations_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<std::optional<QString>>("location");
        QTest::newRow("order") << QByteArray(R"({"type":"WAITING","relatedId":"w 1&x"})")
                               << std::optional<QString>("/waitingDetail?waitingId=w%201%26x");
        QTest::newRow("task") << QByteArray(R"({"type":"NEW_TASK","relatedId":42})")
                              << std::optional<QString>("/taskDetail?taskId=42");
        QTest::newRow("task without id") << QByteArray(R"({"type":"TASK"})") << std::optional<QString>();
        QTest::newRow("task with empty id")
            << QByteArray(R"({"type":"TASK","relatedId":""})") << std::optional<QString>();
        QTest::newRow("messenger with id") << QByteArray(R"({"type":"TELEGRAM_INBOUND","objectId":"c/7"})")
                                           << std::optional<QString>("/tgchat?objectId=c%2F7");
        QTest::newRow("messenger without id")
            << QByteArray(R"({"type":"TELEGRAM","relatedId":7})") << std::optional<QString>("/tgchat");
        QTest::newRow("low stock") << QByteArray(R"({"type":"LESS_PRODUCT"})") << std::optional<QString>();
        QTest::newRow("unknown") << QByteArray(R"({"type":"OTHER","relatedId":1})") << std::optional<QString>();
    }
    void tapLocations() {
        QFETCH(QByteArray, json);
        QTEST(notificationLocation(readNotification(json.constData())), "location");
    }

    void tapMarksReadThenOpens_data() {
        QTest::addColumn<int>("markStatus");
        QTest::newRow("marked") << 200;
        QTest::newRow("mark failed") << 500;
    }
    void tapMarksReadThenOpens() {
        QFETCH(int, markStatus);
        server().route("GET", Match::Prefix, "/api/notification/", FakeResponse::json(markStatus, QByteArray("{}")));
        runTask(openTappedNotification(*m_provider, *m_fixture->userStorage,
                                       readNotification(R"({"id":"n1","type":"TASK","relatedId":"t1"})"), targets(),
                                       {}));
        QCOMPARE(server().requestCount(), 1);
        QCOMPARE(server().lastRequest().rawPath, QByteArray("/api/notification/n1"));
        QCOMPARE(m_log, QStringList{"go /taskDetail?taskId=t1"});
    }

    void taskWithoutIdIsOnlyMarked() {
        server().route("GET", Match::Prefix, "/api/notification/", FakeResponse::json(200, QByteArray("{}")));
        runTask(openTappedNotification(*m_provider, *m_fixture->userStorage,
                                       readNotification(R"({"id":"n1","type":"TASK"})"), targets(), {}));
        QCOMPARE(server().requestCount(), 1);
        QVERIFY(m_log.isEmpty());
    }

    void supportOpensInboxOrChat_data() {
        QTest::addColumn<QByteArray>("user");  // empty: no stored user
        QTest::addColumn<QString>("supportAccountId");
        QTest::addColumn<QString>("opened");
        QTest::newRow("super admin") << QByteArray(R"({"id":"u1","role":{"name":"Super Admin"}})") << ""
                                     << "inbox";
        QTest::newRow("support account") << QByteArray(R"({"id":"s9","role":{"name":"Kassir"}})") << "s9"
                                         << "inbox";
        QTest::newRow("other user") << QByteArray(R"({"id":"u1","role":{"name":"Kassir"}})") << "s9"
                                    << "chat";
        QTest::newRow("no support account set") << QByteArray(R"({"id":"","role":{"name":"Kassir"}})") << ""
                                                << "chat";
        QTest::newRow("no stored user") << QByteArray() << "s9"
                                        << "chat";
    }
    void supportOpensInboxOrChat() {
        QFETCH(QByteArray, user);
        QFETCH(QString, supportAccountId);
        QFETCH(QString, opened);
        if (user.isEmpty())
            ApiClient::preferences()->remove(QLatin1String(UserStorage::kUserData));
        else
            runTask(m_fixture->userStorage->setUser(UserModel::fromJson(toolkit::json::parse(user))));
        server().route("GET", Match::Prefix, "/api/notification/", FakeResponse::json(200, QByteArray("{}")));
        runTask(openTappedNotification(*m_provider, *m_fixture->userStorage,
                                       readNotification(R"({"id":"n1","type":"SUPPORT_MESSAGE"})"), targets(),
                                       supportAccountId));
        QCOMPARE(m_log, QStringList{opened});
    }

    void branchQrWithoutBranchesDoesNothing() {
        TitleBarActions actions(*m_fixture->client, *m_provider, hooks());
        runTask(actions.showBranchQr(m_window.get()));
        QCOMPARE(server().requestCount(), 0);
        QVERIFY(m_log.isEmpty());
    }

    void branchQrReadsTheBusiness() {
        runTask(m_fixture->userStorage->setBranches(
            {BranchModel::fromJson(toolkit::json::parse(std::string_view(R"({"id":"b1"})")))}));
        runTask(m_fixture->userStorage->setBusinessId(QStringLiteral("biz 1")));
        server().on("GET", "/api/business/biz%201",
                    FakeResponse::json(200, QByteArray(R"({"object":{"id":"biz 1","name":"Dokon"}})")));
        TitleBarActions actions(*m_fixture->client, *m_provider, hooks());
        runTask(actions.showBranchQr(m_window.get()));
        QCOMPARE(m_log, QStringList{"qr 1 Dokon"});
    }

    void branchQrBusinessFailureOpensNothing_data() {
        QTest::addColumn<FakeResponse>("response");
        QTest::newRow("server error") << FakeResponse::json(500, QByteArray("{}"));
        QTest::newRow("refused") << FakeResponse::json(404, QByteArray("{}"));
        QTest::newRow("dropped") << FakeResponse::drop();
    }
    void branchQrBusinessFailureOpensNothing() {
        QFETCH(FakeResponse, response);
        runTask(m_fixture->userStorage->setBranches(
            {BranchModel::fromJson(toolkit::json::parse(std::string_view(R"({"id":"b1"})")))}));
        runTask(m_fixture->userStorage->setBusinessId(QStringLiteral("biz")));
        server().on("GET", "/api/business/biz", response);
        TitleBarActions actions(*m_fixture->client, *m_provider, hooks());
        runTask(actions.showBranchQr(m_window.get()));
        QVERIFY(m_log.isEmpty());
    }

    void addGroupReloadsOnlyWhenSaved_data() {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("saved") << true << QStringList{"addCustomerGroup", "reloadCustomerGroups"};
        QTest::newRow("closed") << false << QStringList{"addCustomerGroup"};
    }
    void addGroupReloadsOnlyWhenSaved() {
        QFETCH(bool, saved);
        m_groupSaved = saved;
        TitleBarActions actions(*m_fixture->client, *m_provider, hooks());
        QTest::mouseClick(actions.buildAppBarActions(m_window.get(), QStringLiteral("/customer-groups")).first(),
                          Qt::LeftButton);
        QTEST(m_log, "log");
    }

    void quickActionTiles_data() {
        QTest::addColumn<QStringList>("permissions");
        QTest::addColumn<QStringList>("tiles");
        const QString add = QStringLiteral("Mijoz qo‘shish");
        const QString import = QStringLiteral("Mijoz import");
        const QString exportTile = QStringLiteral("Mijoz export");
        const QString templateTile = QStringLiteral("Shablon yuklash");
        QTest::newRow("none") << QStringList{} << QStringList{templateTile};
        QTest::newRow("view only") << QStringList{"VIEW_CUSTOMER"} << QStringList{exportTile, templateTile};
        QTest::newRow("add only") << QStringList{"ADD_CUSTOMER"} << QStringList{add, import, templateTile};
        QTest::newRow("create") << QStringList{"CREATE_CUSTOMER"} << QStringList{add, templateTile};
        QTest::newRow("import") << QStringList{"IMPORT_CUSTOMER"} << QStringList{import, templateTile};
        QTest::newRow("all") << QStringList{"EXPORT_CUSTOMER", "CREATE_CUSTOMER", "IMPORT_CUSTOMER"}
                             << QStringList{add, import, exportTile, templateTile};
        QTest::newRow("lower case") << QStringList{"add_customer"} << QStringList{templateTile};
    }
    void quickActionTiles() {
        QFETCH(QStringList, permissions);
        QFETCH(QStringList, tiles);
        QCOMPARE(customerQuickActionLabels(permissions), tiles);
        runTask(m_fixture->userStorage->setPermissions(permissions));
        runTask(showCustomerQuickActions(m_window.get(), *m_fixture->userStorage, quickHandlers(), {}));
        auto* sheet = m_window->findChild<ModalSheet*>();
        QVERIFY(sheet);
        QStringList shown;
        for (const QuickActionTile* tile : sheet->findChildren<QuickActionTile*>())
            shown.append(tile->label());
        QCOMPARE(shown, tiles);
        QCOMPARE(sheet->findChild<QLabel*>(QStringLiteral("quickActionsTitle"))->text(),
                 QStringLiteral("Mijozlar bo‘yicha tezkor amallar"));
    }

    void quickActionTaps_data() {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QStringList>("log");
        QTest::newRow("add saved") << QStringLiteral("Mijoz qo‘shish") << QStringList{"addCustomer", "reloadCustomers"};
        QTest::newRow("import with a branch")
            << QStringLiteral("Mijoz import") << QStringList{"selectImportBranch", "import b2", "reloadCustomers"};
        QTest::newRow("import cancelled") << QStringLiteral("Mijoz import") << QStringList{"selectImportBranch"};
        QTest::newRow("export") << QStringLiteral("Mijoz export") << QStringList{"exportCustomers"};
        QTest::newRow("template") << QStringLiteral("Shablon yuklash") << QStringList{"downloadTemplate"};
    }
    void quickActionTaps() {
        QFETCH(QString, tile);
        m_importBranch = QByteArray(QTest::currentDataTag()) == "import cancelled" ? std::optional<QString>()
                                                                                   : std::optional<QString>("b2");
        runTask(
            m_fixture->userStorage->setPermissions({QStringLiteral("ADD_CUSTOMER"), QStringLiteral("VIEW_CUSTOMER")}));
        runTask(showCustomerQuickActions(m_window.get(), *m_fixture->userStorage, quickHandlers(), {}));
        QPointer<ModalSheet> sheet = m_window->findChild<ModalSheet*>();
        QVERIFY(sheet);
        QuickActionTile* target = nullptr;
        for (QuickActionTile* candidate : sheet->findChildren<QuickActionTile*>()) {
            if (candidate->label() == tile)
                target = candidate;
        }
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton);
        QTRY_VERIFY(!sheet);
        QTEST(m_log, "log");
    }

private:
    FakeHttpServer& server() { return m_fixture->server; }

    TitleBarHooks hooks() {
        TitleBarHooks result;
        result.go = [this](const QString& location) { m_log.append(QStringLiteral("go ") + location); };
        result.signOut = [this] { m_log.append(QStringLiteral("signOut")); };
        result.homeMenuVisibilityButton = [](QWidget* parent) {
            auto* button = new QToolButton(parent);
            button->setObjectName(QStringLiteral("homeMenuVisibilityButton"));
            return button;
        };
        result.refreshCustomers = [this] { m_log.append(QStringLiteral("refreshCustomers")); };
        result.showBranchQr = [this](QWidget*, QList<BranchModel> branches, BusinessModel business) {
            m_log.append(QStringLiteral("qr %1 %2").arg(branches.size()).arg(business.name));
        };
        result.addCustomerGroup = [this](QWidget*) {
            m_log.append(QStringLiteral("addCustomerGroup"));
            return ready(m_groupSaved);
        };
        result.reloadCustomerGroups = [this] { m_log.append(QStringLiteral("reloadCustomerGroups")); };
        result.customerQuickActions = [this] { return quickHandlers(); };
        result.openSupportInbox = [this] { m_log.append(QStringLiteral("inbox")); };
        result.openSupportChat = [this] { m_log.append(QStringLiteral("chat")); };
        return result;
    }

    NotificationTapTargets targets() {
        const TitleBarHooks all = hooks();
        return {all.go, all.openSupportInbox, all.openSupportChat};
    }

    CustomerQuickActionHandlers quickHandlers() {
        CustomerQuickActionHandlers result;
        result.addCustomer = [this](QWidget*) {
            m_log.append(QStringLiteral("addCustomer"));
            return ready(true);
        };
        result.selectImportBranch = [this](QWidget*) {
            m_log.append(QStringLiteral("selectImportBranch"));
            return ready(m_importBranch);
        };
        result.importCustomers = [this](QString branchId) {
            m_log.append(QStringLiteral("import ") + branchId);
            return done();
        };
        result.exportCustomers = [this] {
            m_log.append(QStringLiteral("exportCustomers"));
            return done();
        };
        result.downloadTemplate = [this] {
            m_log.append(QStringLiteral("downloadTemplate"));
            return done();
        };
        result.reloadCustomers = [this] { m_log.append(QStringLiteral("reloadCustomers")); };
        return result;
    }

    std::unique_ptr<ClientFixture> m_fixture;
    std::unique_ptr<NotificationProvider> m_provider;
    std::unique_ptr<QWidget> m_window;
    QStringList m_log;
    bool m_groupSaved = false;
    std::optional<QString> m_importBranch;
};

KAVSAR_TEST_MAIN(TestTitleBarActions)
#include "test_title_bar_actions.moc"

#include "core/api_client/api_client.h"
#include "core/translation/tr.h"
#include "shell/menus/service/menu_service.h"
#include "shell/sidebar/profile_editor_dialog.h"
#include "shell/sidebar/qirra_sidebar.h"
#include "support/http/fake_http_server.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include "lib/shell/shell_testing.h"

#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;
using namespace kavsar;
using kavsar::testing::FakeHttpServer;
using kavsar::testing::FakeResponse;
using kavsar::testing::Match;
using kavsar::testing::RecordedRequest;
using kavsar::testing::runTask;
using kavsar::testing::translated;

namespace {

QList<QPushButton*> rows(QWidget* sidebar, const QString& name) {
    // Rows added to a shown layout are shown on the next turn of the event loop.
    QCoreApplication::processEvents();
    QList<QPushButton*> found;
    for (QPushButton* row : sidebar->findChildren<QPushButton*>(name)) {
        if (row->isVisibleTo(sidebar)) {
            found.append(row);
        }
    }
    std::sort(found.begin(), found.end(),
              [](QPushButton* a, QPushButton* b) { return a->property("code").toInt() < b->property("code").toInt(); });
    return found;
}

QPushButton* rowOf(QWidget* sidebar, int code) {
    for (const QString& name : {QStringLiteral("sidebarMenuRow"), QStringLiteral("sidebarSubMenuRow")}) {
        for (QPushButton* row : rows(sidebar, name)) {
            if (row->property("code").toInt() == code) {
                return row;
            }
        }
    }
    return nullptr;
}

QStringList actionKeys(QWidget* sidebar) {
    QStringList keys;
    for (QPushButton* cell : rows(sidebar, QStringLiteral("sidebarAction"))) {
        keys.append(cell->property("key").toString());
    }
    return keys;
}

QString badgeOf(QWidget* sidebar, const QString& key) {
    for (QPushButton* cell : rows(sidebar, QStringLiteral("sidebarAction"))) {
        if (cell->property("key").toString() == key) {
            auto* badge = cell->findChild<QLabel*>(QStringLiteral("sidebarBadge"));
            return badge ? badge->text() : QString();
        }
    }
    return QStringLiteral("no cell");
}

}  // namespace

class TestNavigationSidebar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        m_preferences =
            std::make_shared<QSettings>(m_dir.filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat);
        ApiClient::init(m_preferences, toolkit::protect::DataProtector(m_dir.filePath(QStringLiteral("protect.key"))));
        m_storage.emplace(PersistentStorage(m_preferences));
        QVERIFY(m_server.listen());
        ApiClientSettings settings;
        settings.http.baseUrl = m_server.url(QStringLiteral("/api/"));
        settings.checker = std::make_shared<ReachabilityChecker>(
            QList<ProbeTarget>{{QStringLiteral("127.0.0.1"), m_server.port()}}, std::chrono::seconds(2));
        m_client.emplace(*m_storage, settings);
        AccessToken token;
        token.accessToken = QStringLiteral("tok-1");
        token.tokenType = QStringLiteral("bearer");
        runTask(ApiClient::customStorage().write(token));
        UserModel user;
        user.id = QStringLiteral("u-1");
        runTask(m_storage->setUser(user));
    }

    void init() {
        m_server.clearRoutes();
        m_server.clearRequests();
        runTask(m_storage->setPermissions({}));
        answerProfile(R"({"firstName":"Ali","lastName":"Valiyev","username":"ali","phoneNumber":"+998901234567",
                         "role":{"name":"Sotuvchi"}})");
        m_server.on("GET", QStringLiteral("/api/chat/my-support-unread-count"),
                    FakeResponse::json(200, QByteArray("3")));
        m_server.on("GET", QStringLiteral("/api/chat/support-unread-counts"),
                    FakeResponse::json(200, QByteArray(R"([{"unreadCount":2},{"unreadCount":5}])")));
        m_server.route("GET", Match::Prefix, QStringLiteral("/api/attachment/download/"), FakeResponse::empty(404));
    }

    void cleanup() { m_sidebar.reset(); }

    // --- menu ---

    void menuRowsFollowThePermissionCodes_data() {
        QTest::addColumn<QStringList>("permissions");
        QTest::newRow("none") << QStringList{};
        QTest::newRow("customers") << QStringList{"VIEW_CUSTOMER"};
        QTest::newRow("sales and products") << QStringList{"VIEW_MY_TRADE", "ADD_TRADE", "VIEW_PRODUCT"};
        QTest::newRow("a code not stored exactly") << QStringList{"view_customer", "VIEW_CUSTOMER_", "VIEW"};
    }

    void menuRowsFollowThePermissionCodes() {
        QFETCH(QStringList, permissions);
        runTask(m_storage->setPermissions(permissions));
        QirraSidebar* sidebar = makeSidebar();
        QTRY_VERIFY(!sidebar->menu().isEmpty());
        QList<kavsar::MenuCategory> expected =
            kavsar::translateMenuTitles(kavsar::MenuServices::buildMenuCategories(permissions), translated);
        QStringList titles{QStringLiteral("tr:home_page_label")};
        for (const kavsar::MenuCategory& entry : expected) {
            titles.append(entry.title);
        }
        QStringList shown;
        for (QPushButton* row : rows(sidebar, QStringLiteral("sidebarMenuRow"))) {
            shown.append(row->text().remove(QStringLiteral("  ▲")).remove(QStringLiteral("  ▼")));
        }
        QCOMPARE(shown, titles);
        for (QWidget* loading : sidebar->findChildren<QWidget*>(QStringLiteral("sidebarMenuLoading"))) {
            QVERIFY(!loading->isVisibleTo(sidebar));
        }
        // No sub-entries until a group is expanded.
        QVERIFY(rows(sidebar, QStringLiteral("sidebarSubMenuRow")).isEmpty());
    }

    void groupsExpandOneAtATimeAndLeavesReportTheirCodes() {
        runTask(m_storage->setPermissions({QStringLiteral("VIEW_CUSTOMER"), QStringLiteral("VIEW_MY_TRADE")}));
        QirraSidebar* sidebar = makeSidebar();
        QTRY_VERIFY(!sidebar->menu().isEmpty());
        QSignalSpy selected(sidebar, &QirraSidebar::itemSelected);
        // 0 home, 1 workflow settings, 2 customers, ... sales further down.
        const int customers = 2;
        int sales = -1;
        for (int i = customers + 1; i < sidebar->menu().size(); ++i) {
            if (sidebar->menu().at(i).title == QStringLiteral("tr:sales2")) {
                sales = i;
            }
        }
        QVERIFY(sales > customers);

        QTest::mouseClick(rowOf(sidebar, customers), Qt::LeftButton);
        QCOMPARE(sidebar->expandedIndex(), std::optional<int>(customers));
        QCOMPARE(rows(sidebar, QStringLiteral("sidebarSubMenuRow")).size(),
                 sidebar->menu().at(customers).subMenu.size());
        QVERIFY(rowOf(sidebar, customers * 100 + 1));
        QTest::mouseClick(rowOf(sidebar, sales), Qt::LeftButton);
        QCOMPARE(sidebar->expandedIndex(), std::optional<int>(sales));
        QVERIFY(!rowOf(sidebar, customers * 100));
        QVERIFY(rowOf(sidebar, sales * 100));
        QTest::mouseClick(rowOf(sidebar, sales), Qt::LeftButton);
        QCOMPARE(sidebar->expandedIndex(), std::nullopt);
        QVERIFY(selected.isEmpty());

        QTest::mouseClick(rowOf(sidebar, 0), Qt::LeftButton);
        QTest::mouseClick(rowOf(sidebar, customers), Qt::LeftButton);
        QTest::mouseClick(rowOf(sidebar, customers * 100 + 1), Qt::LeftButton);
        QCOMPARE(selected.size(), 2);
        QCOMPARE(selected.at(0).at(0).toInt(), 0);
        QCOMPARE(selected.at(1).at(0).toInt(), customers * 100 + 1);
    }

    void highlightFollowsTheSelectedCode() {
        runTask(m_storage->setPermissions({QStringLiteral("VIEW_CUSTOMER")}));
        QirraSidebar* sidebar = makeSidebar();
        QTRY_VERIFY(!sidebar->menu().isEmpty());
        sidebar->setSelectedCode(203);
        QTest::mouseClick(rowOf(sidebar, 2), Qt::LeftButton);
        for (QPushButton* row : rows(sidebar, QStringLiteral("sidebarMenuRow"))) {
            QVERIFY2(!row->property("highlighted").toBool(), qPrintable(row->text()));
        }
        for (QPushButton* row : rows(sidebar, QStringLiteral("sidebarSubMenuRow"))) {
            QCOMPARE(row->property("highlighted").toBool(), row->property("code").toInt() == 203);
        }
        sidebar->setSelectedCode(1);
        QVERIFY(rowOf(sidebar, 1)->property("highlighted").toBool());
    }

    // --- user card and counts ---

    void userCard_data() {
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("photo");
        QTest::newRow("full")
            << QByteArray(R"({"firstName":"Ali","lastName":"Valiyev","role":{"name":"Sotuvchi"},"photo":{"id":"p"}})")
            << "Ali Valiyev"
            << "Sotuvchi" << true;
        QTest::newRow("no first name") << QByteArray(R"({"lastName":"Valiyev"})") << "Noma’lum Valiyev"
                                       << "" << false;
        QTest::newRow("null photo") << QByteArray(R"({"firstName":"Ali","photo":null})") << "Ali "
                                    << "" << false;
    }

    void userCard() {
        QFETCH(QByteArray, profile);
        QFETCH(QString, name);
        QFETCH(QString, role);
        QFETCH(bool, photo);
        answerProfile(profile);
        QirraSidebar* sidebar = makeSidebar();
        QTRY_COMPARE(sidebar->findChild<QLabel*>(QStringLiteral("sidebarName"))->text(), name);
        QCOMPARE(sidebar->findChild<QLabel*>(QStringLiteral("sidebarRole"))->text(), role);
        QTRY_COMPARE(sidebar->mySupportUnread(), 3);
        const auto downloads = [this] {
            int count = 0;
            for (const RecordedRequest& request : m_server.requests()) {
                count += request.path.startsWith(QStringLiteral("/api/attachment/download/")) ? 1 : 0;
            }
            return count;
        };
        if (photo) {
            QTRY_VERIFY(downloads() > 0);
        } else {
            QTest::qWait(50);
            QCOMPARE(downloads(), 0);
        }
        QWidget* avatar = sidebar->findChild<QLabel*>(QStringLiteral("sidebarName"))->parentWidget();
        bool showsPhoto = false;
        for (QWidget* box : avatar->findChildren<QWidget*>()) {
            showsPhoto = showsPhoto || box->property("showsPhoto").toBool();
        }
        QCOMPARE(showsPhoto, photo);
        if (photo) {
            QVERIFY(sidebar->user().photoUrl.startsWith(m_server.url(QStringLiteral("/api/")).toString()));
        }
    }

    void profileFailureKeepsTheCardAndStillAsksForTheCount() {
        m_server.on("GET", QStringLiteral("/api/user/userMe"),
                    FakeResponse::json(500, QByteArray(R"({"message":"down"})")));
        QirraSidebar* sidebar = makeSidebar();
        QTRY_COMPARE(sidebar->mySupportUnread(), 3);
        QCOMPARE(sidebar->user().firstName, QString());
        QCOMPARE(sidebar->findChild<QLabel*>(QStringLiteral("sidebarRole"))->text(), QString());
    }

    void unreadCounts_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("supportBadge");
        QTest::addColumn<QString>("inboxBadge");
        const QStringList everyone{"support", "downloads", "logout", "settings"};
        const QStringList admin{"support", "supportInbox", "downloads", "logout", "settings"};
        QTest::newRow("seller") << "Sotuvchi" << everyone << "/api/chat/my-support-unread-count"
                                << "3"
                                << "no cell";
        QTest::newRow("super admin") << "super admin" << admin << "/api/chat/support-unread-counts"
                                     << ""
                                     << "7";
        QTest::newRow("super admin in other letters") << "Super ADMIN" << admin << "/api/chat/support-unread-counts"
                                                      << ""
                                                      << "7";
    }

    void unreadCounts() {
        QFETCH(QString, role);
        QFETCH(QStringList, actions);
        QFETCH(QString, path);
        QFETCH(QString, supportBadge);
        QFETCH(QString, inboxBadge);
        answerProfile(QStringLiteral(R"({"firstName":"Ali","role":{"name":"%1"}})").arg(role).toUtf8());
        QirraSidebar* sidebar = makeSidebar();
        QTRY_COMPARE(m_server.requestCount(), 2);
        const RecordedRequest count = m_server.lastRequest();
        QCOMPARE(count.path, path);
        QCOMPARE(count.header("Authorization"), QByteArray("Bearer tok-1"));
        if (path.endsWith(QStringLiteral("my-support-unread-count"))) {
            QCOMPARE(count.queryValue(QStringLiteral("userId")), QStringLiteral("u-1"));
        }
        QTRY_COMPARE(badgeOf(sidebar, QStringLiteral("support")) + "|" + badgeOf(sidebar, "supportInbox"),
                     supportBadge + "|" + inboxBadge);
        QCOMPARE(actionKeys(sidebar), actions);
    }

    void aBadCountAnswerShowsNoBadge_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("not a list") << QByteArray(R"({"unreadCount":4})");
        QTest::newRow("an element without a count") << QByteArray(R"([{"unreadCount":4},{}])");
        QTest::newRow("a count as text") << QByteArray(R"([{"unreadCount":"4"}])");
    }

    void aBadCountAnswerShowsNoBadge() {
        QFETCH(QByteArray, body);
        answerProfile(R"({"firstName":"Ali","role":{"name":"super admin"}})");
        m_server.on("GET", QStringLiteral("/api/chat/support-unread-counts"), FakeResponse::json(200, body));
        QirraSidebar* sidebar = makeSidebar();
        QTRY_COMPARE(m_server.requestCount(), 2);
        QTest::qWait(30);
        QCOMPARE(sidebar->supportUnreadTotal(), 0);
        QCOMPARE(badgeOf(sidebar, QStringLiteral("supportInbox")), QString());
    }

    void actionsReachTheirHooks() {
        int signOuts = 0;
        int chats = 0;
        SidebarOptions options;
        options.hooks.signOut = [&signOuts] { ++signOuts; };
        options.hooks.openSupportChat = [&chats] { ++chats; };
        QList<QUrl> links;
        options.hooks.openLink = [&links](const QUrl& address) { links.append(address); };
        options.contacts.phoneNumber = QStringLiteral("+998711234567");
        options.contacts.siteText = QStringLiteral("site");
        options.contacts.siteBase = QUrl(QStringLiteral("https://maker.example/"));
        QirraSidebar* sidebar = makeSidebar(std::move(options));
        // Its profile read ends here: one still on its way would reach the next test's server.
        QTRY_COMPARE(sidebar->user().firstName, QStringLiteral("Ali"));
        for (QPushButton* cell : rows(sidebar, QStringLiteral("sidebarAction"))) {
            QTest::mouseClick(cell, Qt::LeftButton);
        }
        // Signing out asks first.
        QCOMPARE(signOuts, 0);
        auto* question = sidebar->window()->findChild<QDialog*>(QStringLiteral("confirmDialog"));
        QVERIFY(question);
        QTest::mouseClick(question->findChild<QPushButton*>(QStringLiteral("confirmDialogAccept")), Qt::LeftButton);
        QCOMPARE(signOuts, 1);
        QCOMPARE(chats, 1);
        for (QPushButton* link : rows(sidebar, QStringLiteral("sidebarLink"))) {
            QTest::mouseClick(link, Qt::LeftButton);
        }
        QCOMPARE(links,
                 (QList<QUrl>{QUrl(QStringLiteral("tel:+998711234567")), QUrl(QStringLiteral("https://maker.example/")),
                              QUrl(QStringLiteral("https://maker.example/terms")),
                              QUrl(QStringLiteral("https://maker.example/privacypolicy"))}));
    }

    void onlyTheNewestProfileReadIsShown() {
        int reads = 0;
        m_server.on("GET", QStringLiteral("/api/user/userMe"), [&reads](const RecordedRequest&) {
            ++reads;
            if (reads == 1) {
                return FakeResponse::json(200, QByteArray(R"({"firstName":"Old"})"))
                    .withDelay(std::chrono::milliseconds(400));
            }
            return FakeResponse::json(200, QByteArray(R"({"firstName":"New"})"));
        });
        QirraSidebar* sidebar = makeSidebar();
        QTRY_COMPARE(reads, 1);
        runTask(sidebar->fetchUserData());
        QCOMPARE(sidebar->user().firstName, QStringLiteral("New"));
        // The first read answers last and is dropped.
        QTest::qWait(600);
        QCOMPARE(sidebar->user().firstName, QStringLiteral("New"));
        QCOMPARE(sidebar->findChild<QLabel*>(QStringLiteral("sidebarName"))->text(), QStringLiteral("New "));
    }

    // --- profile editor ---

    void saveWaitsForTwoEqualPasswords_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<bool>("canSave");
        QTest::addColumn<bool>("mismatchShown");
        QTest::newRow("nothing typed") << ""
                                       << "" << false << false;
        QTest::newRow("only the first") << "abc"
                                        << "" << false << false;
        QTest::newRow("different") << "abc"
                                   << "abd" << false << true;
        QTest::newRow("equal") << "abc"
                               << "abc" << true << false;
        QTest::newRow("equal but for a trailing space") << "abc "
                                                        << "abc" << true << false;
        QTest::newRow("only blanks") << "  "
                                     << "  " << false << false;
    }

    void saveWaitsForTwoEqualPasswords() {
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(bool, canSave);
        QFETCH(bool, mismatchShown);
        ProfileEditorDialog* dialog = openEditor();
        QVERIFY(dialog);
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("saveButton"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("firstNameField")), QStringLiteral("x"));
        QVERIFY(!save->isEnabled());
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("newPasswordField")), password);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("confirmPasswordField")), confirmation);
        QCOMPARE(save->isEnabled(), canSave);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("passwordMismatch"))->isVisible(), mismatchShown);
        QVERIFY(dialog->findChild<QLineEdit*>(QStringLiteral("loginField"))->isReadOnly());
        // Clearing the confirmation hides the mismatch while the passwords still differ.
        dialog->findChild<QLineEdit*>(QStringLiteral("confirmPasswordField"))->clear();
        QVERIFY(!dialog->findChild<QLabel*>(QStringLiteral("passwordMismatch"))->isVisible());
    }

    void saveAnswers_data() {
        QTest::addColumn<int>("status");  // 0: the connection drops
        QTest::addColumn<bool>("closed");
        QTest::newRow("200: saved, the card is read again") << 200 << true;
        QTest::newRow("refused") << 400 << false;
        QTest::newRow("offline") << 0 << false;
    }

    void saveAnswers() {
        QFETCH(int, status);
        QFETCH(bool, closed);
        m_server.on("PUT", QStringLiteral("/api/user"),
                    status == 0 ? FakeResponse::drop() : FakeResponse::json(status, QByteArray(R"({"message":"no"})")));
        ProfileEditorDialog* dialog = openEditor();
        QVERIFY(dialog);
        const QPointer<ProfileEditorDialog> alive(dialog);
        QSignalSpy failed(dialog, &ProfileEditorDialog::saveFailed);
        auto* first = dialog->findChild<QLineEdit*>(QStringLiteral("firstNameField"));
        first->clear();
        QTest::keyClicks(first, QStringLiteral(" Vali "));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("newPasswordField")), QStringLiteral("pw-1 "));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("confirmPasswordField")), QStringLiteral("pw-1"));
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("saveButton"));
        const qsizetype before = m_server.requestCount();
        QTest::mouseClick(save, Qt::LeftButton);
        // One submit at a time.
        QVERIFY(!save->isEnabled());
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(m_server.requestCount() > before);
        const RecordedRequest put = m_server.requests().at(before);
        QCOMPARE(put.method + ' ' + put.path.toUtf8(), QByteArray("PUT /api/user"));
        QCOMPARE(put.header("Authorization"), QByteArray("Bearer tok-1"));
        QCOMPARE(put.body, QByteArray(R"({"firstName":" Vali ","lastName":"Valiyev","password":"pw-1 ",)"
                                      R"("prePassword":"pw-1","photoId":null,"username":"ali"})"));
        if (closed) {
            QTRY_VERIFY(!alive || !alive->isVisible());
            QTRY_COMPARE(m_server.requestCount(), before + 2);
            QCOMPARE(m_server.lastRequest().path, QStringLiteral("/api/user/userMe"));
            QVERIFY(failed.isEmpty());
            return;
        }
        QTRY_COMPARE(failed.size(), 1);
        QVERIFY(alive && alive->isVisible());
        QVERIFY(save->isEnabled());
        QCOMPARE(first->text(), QStringLiteral(" Vali "));
        // Nothing is read back after a save the server did not take.
        for (qsizetype i = before; i < m_server.requestCount(); ++i) {
            QCOMPARE(m_server.requests().at(i).method + ' ' + m_server.requests().at(i).path.toUtf8(),
                     QByteArray("PUT /api/user"));
        }
    }

    void savedProfileIsToldInTheInterfaceLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("told");
        QTest::newRow("uz") << QStringLiteral("uz") << QStringLiteral("Profil muvaffaqiyatli tahrirlandi");
        QTest::newRow("ru") << QStringLiteral("ru") << QStringLiteral("Профиль успешно изменён");
        QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("The profile was saved");
    }
    void savedProfileIsToldInTheInterfaceLanguage() {
        QFETCH(QString, language);
        m_server.on("PUT", QStringLiteral("/api/user"), FakeResponse::json(200, QByteArray(R"({"success":true})")));
        Tr tr(*m_preferences, language);
        // The side-bar asks `tr` for its texts: it goes first.
        const auto dropSidebar = qScopeGuard([this] { m_sidebar.reset(); });
        SidebarOptions options;
        options.translate = [&tr](const QString& key) { return tr.text(key); };
        options.language = &tr;
        // Opened in another language than the one chosen before the save is told.
        QVERIFY(tr.setLanguage(language == u"uz" ? QStringLiteral("en") : QStringLiteral("uz")));
        QirraSidebar* sidebar = makeSidebar(std::move(options));
        QTRY_COMPARE(sidebar->user().username, QStringLiteral("ali"));
        sidebar->showEditProfileDialog();
        ProfileEditorDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = sidebar->findChild<ProfileEditorDialog*>()) && dialog->isVisible());
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("newPasswordField")), QStringLiteral("pw-1"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("confirmPasswordField")), QStringLiteral("pw-1"));
        QVERIFY(tr.setLanguage(language));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
        QLabel* toast = nullptr;
        QTRY_VERIFY((toast = sidebar->findChild<QLabel*>(QStringLiteral("appToastMessage"))));
        QTEST(toast->text(), "told");
    }

    // A save the server did not take is told by the phrase and the server's message, else its
    // status, else the plain word for a server out of reach, in the language of the moment.
    void aRefusedSaveTellsWhatTheServerSaid_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("status");  // 0: the connection drops
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("told");
        const QByteArray message = R"({"success":false,"message":"Eski parol noto'g'ri"})";
        QTest::newRow("uz, 400 with a message")
            << "uz" << 400 << message << "Profilni yangilashda xato: Eski parol noto'g'ri";
        QTest::newRow("ru, 400 with a message")
            << "ru" << 400 << message << QString::fromUtf8("Ошибка обновления профиля: Eski parol noto'g'ri");
        QTest::newRow("en, 500 without a body") << "en" << 500 << QByteArray() << "The profile could not be updated: 500";
        QTest::newRow("uz, 500 without a body") << "uz" << 500 << QByteArray() << "Profilni yangilashda xato: 500";
        QTest::newRow("ru, connection dropped")
            << "ru" << 0 << QByteArray() << QString::fromUtf8("Ошибка обновления профиля: Нет связи с сервером");
    }
    void aRefusedSaveTellsWhatTheServerSaid() {
        QFETCH(QString, language);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, told);
        m_server.on("PUT", QStringLiteral("/api/user"),
                    status == 0      ? FakeResponse::drop()
                    : body.isEmpty() ? FakeResponse::empty(status)
                                     : FakeResponse::json(status, body));
        Tr tr(*m_preferences, language);
        const auto dropSidebar = qScopeGuard([this] { m_sidebar.reset(); });
        SidebarOptions options;
        options.translate = [&tr](const QString& key) { return tr.text(key); };
        options.language = &tr;
        QVERIFY(tr.setLanguage(language));
        QirraSidebar* sidebar = makeSidebar(std::move(options));
        QTRY_COMPARE(sidebar->user().username, QStringLiteral("ali"));
        sidebar->showEditProfileDialog();
        ProfileEditorDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = sidebar->findChild<ProfileEditorDialog*>()) && dialog->isVisible());
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("newPasswordField")), QStringLiteral("pw-1"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("confirmPasswordField")), QStringLiteral("pw-1"));
        QSignalSpy failed(dialog, &ProfileEditorDialog::saveFailed);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), told);
        QVERIFY(dialog->isVisible());
        QStringList toasts;
        for (QLabel* toast : dialog->findChildren<QLabel*>(QStringLiteral("appToastMessage")))
            toasts.append(toast->text());
        QVERIFY2(toasts.contains(told), qPrintable(toasts.join(u'|')));
    }

    // The owner's role, which the server names "admin", reads as on the staff pages; another role
    // keeps the business's name; the support actions are named in the language chosen, also after
    // a change of language.
    void roleAndSupportActionsFollowTheLanguage_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("shownRole");
        QTest::addColumn<QString>("support");
        QTest::addColumn<QString>("inbox");
        QTest::newRow("owner, uz") << "admin"
                                   << "uz"
                                   << "Administrator"
                                   << "Support"
                                   << "no cell";
        QTest::newRow("owner, ru") << "Admin"
                                   << "ru"
                                   << "Администратор"
                                   << "Поддержка"
                                   << "no cell";
        QTest::newRow("owner, en") << "ADMIN"
                                   << "en"
                                   << "Administrator"
                                   << "Support"
                                   << "no cell";
        QTest::newRow("seller, ru") << "Sotuvchi"
                                    << "ru"
                                    << "Sotuvchi"
                                    << "Поддержка"
                                    << "no cell";
        QTest::newRow("super admin, ru") << "super admin"
                                         << "ru"
                                         << "super admin"
                                         << "Поддержка"
                                         << "Сообщения поддержки";
        QTest::newRow("super admin, en") << "super admin"
                                         << "en"
                                         << "super admin"
                                         << "Support"
                                         << "Support messages";
    }
    void roleAndSupportActionsFollowTheLanguage() {
        QFETCH(QString, role);
        QFETCH(QString, language);
        QFETCH(QString, shownRole);
        QFETCH(QString, support);
        QFETCH(QString, inbox);
        answerProfile(QStringLiteral(R"({"firstName":"Ali","role":{"name":"%1"}})").arg(role).toUtf8());
        Tr tr(*m_preferences, language);
        const auto dropSidebar = qScopeGuard([this] { m_sidebar.reset(); });
        SidebarOptions options;
        options.translate = [&tr](const QString& key) { return tr.text(key); };
        options.language = &tr;
        QVERIFY(tr.setLanguage(language == u"uz" ? QStringLiteral("en") : QStringLiteral("uz")));
        QirraSidebar* sidebar = makeSidebar(std::move(options));
        QTRY_COMPARE(sidebar->user().roleName, role);
        const auto actionText = [sidebar](const QString& key) {
            for (QPushButton* cell : rows(sidebar, QStringLiteral("sidebarAction"))) {
                if (cell->property("key").toString() == key)
                    return cell->text();
            }
            return QStringLiteral("no cell");
        };
        // The role's actions are laid out a turn after the profile is read; they must stand in
        // the other language before the change, so that what is judged is their following it.
        QTRY_VERIFY(actionText(QStringLiteral("support")) != u"no cell");
        QVERIFY(tr.setLanguage(language));
        QCOMPARE(sidebar->findChild<QLabel*>(QStringLiteral("sidebarRole"))->text(), shownRole);
        QCOMPARE(actionText(QStringLiteral("support")), support);
        QCOMPARE(actionText(QStringLiteral("supportInbox")), inbox);
    }

    void profileEditorFollowsTheLanguage_data() {
        QTest::addColumn<QString>("language");
        // The title, the five field labels, the mismatch note, cancel and save, then a refused save.
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("uz") << QStringLiteral("uz")
                            << QStringList{"Profilni tahrirlash", "Ism", "Familiya", "Login (o‘zgartirib bo‘lmaydi)",
                                           "Yangi parol", "Yangi parolni tasdiqlang", "Parollar mos emas",
                                           "Bekor qilish", "Saqlash", "Profilni yangilashda xato: no"};
        QTest::newRow("ru") << QStringLiteral("ru")
                            << QStringList{"Редактировать профиль", "Имя", "Фамилия", "Логин (изменить нельзя)",
                                           "Новый пароль", "Подтвердите новый пароль", "Пароли не совпадают",
                                           "Отмена", "Сохранить", "Ошибка обновления профиля: no"};
        QTest::newRow("en") << QStringLiteral("en")
                            << QStringList{"Edit profile", "First name", "Last name", "Login (cannot be changed)",
                                           "New password", "Confirm the new password", "The passwords do not match",
                                           "Cancel", "Save", "The profile could not be updated: no"};
    }
    void profileEditorFollowsTheLanguage() {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        m_server.on("PUT", QStringLiteral("/api/user"), FakeResponse::json(400, QByteArray(R"({"message":"no"})")));
        Tr tr(*m_preferences, language);
        const auto dropSidebar = qScopeGuard([this] { m_sidebar.reset(); });
        SidebarOptions options;
        options.translate = [&tr](const QString& key) { return tr.text(key); };
        options.language = &tr;
        QVERIFY(tr.setLanguage(language == u"uz" ? QStringLiteral("en") : QStringLiteral("uz")));
        QirraSidebar* sidebar = makeSidebar(std::move(options));
        QTRY_COMPARE(sidebar->user().username, QStringLiteral("ali"));
        sidebar->showEditProfileDialog();
        ProfileEditorDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = sidebar->findChild<ProfileEditorDialog*>()) && dialog->isVisible());
        // Chosen while the dialog is open: its texts follow at once.
        QVERIFY(tr.setLanguage(language));
        auto* form = dialog->findChild<QFormLayout*>();
        QVERIFY(form);
        QStringList shown{dialog->findChild<QLabel*>(QStringLiteral("profileEditorTitle"))->text()};
        for (const char* field :
             {"firstNameField", "lastNameField", "loginField", "newPasswordField", "confirmPasswordField"}) {
            auto* label =
                qobject_cast<QLabel*>(form->labelForField(dialog->findChild<QLineEdit*>(QString::fromLatin1(field))));
            shown.append(label ? label->text() : QString());
        }
        shown << dialog->findChild<QLabel*>(QStringLiteral("passwordMismatch"))->text()
              << dialog->findChild<QPushButton*>(QStringLiteral("cancelButton"))->text()
              << dialog->findChild<QPushButton*>(QStringLiteral("saveButton"))->text();
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("newPasswordField")), QStringLiteral("pw-1"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("confirmPasswordField")), QStringLiteral("pw-1"));
        QSignalSpy failed(dialog, &ProfileEditorDialog::saveFailed);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
        QTRY_COMPARE(failed.size(), 1);
        shown.append(failed.first().first().toString());
        QCOMPARE(shown, texts);
    }

    void uploadedPhotoIsSentWithTheSave() {
        m_server.on("PUT", QStringLiteral("/api/user"), FakeResponse::json(200, QByteArray(R"({"success":true})")));
        QirraSidebar* sidebar = makeSidebar();
        QTRY_COMPARE(sidebar->user().username, QStringLiteral("ali"));
        sidebar->setUploadedPhoto(QStringLiteral("ph-9"));
        QCOMPARE(sidebar->user().photoUrl, m_client->getImageUrl(QStringLiteral("ph-9")));
        sidebar->showEditProfileDialog();
        auto* dialog = sidebar->findChild<ProfileEditorDialog*>();
        QVERIFY(dialog);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("newPasswordField")), QStringLiteral("a"));
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("confirmPasswordField")), QStringLiteral("a"));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
        const auto puts = [this] {
            QList<RecordedRequest> found;
            for (const RecordedRequest& request : m_server.requests()) {
                if (request.method == "PUT") {
                    found.append(request);
                }
            }
            return found;
        };
        QTRY_COMPARE(puts().size(), 1);
        QCOMPARE(puts().first().json().as_object().at("photoId").as_string(), "ph-9");
    }

private:
    void answerProfile(const QByteArray& body) {
        m_server.on("GET", QStringLiteral("/api/user/userMe"), FakeResponse::json(200, body));
    }

    QirraSidebar* makeSidebar(SidebarOptions options = {}) {
        if (!options.translate)
            options.translate = translated;
        m_sidebar = std::make_unique<QirraSidebar>(*m_client, std::move(options));
        m_sidebar->resize(230, 900);
        m_sidebar->show();
        return m_sidebar.get();
    }

    ProfileEditorDialog* openEditor() {
        QirraSidebar* sidebar = makeSidebar();
        const bool loaded = QTest::qWaitFor(
            [&] { return sidebar->user().username == QStringLiteral("ali") && sidebar->mySupportUnread() == 3; });
        if (!loaded) {
            return nullptr;
        }
        QTest::mouseClick(sidebar->findChild<QWidget*>(QStringLiteral("editProfileButton")), Qt::LeftButton);
        auto* dialog = sidebar->findChild<ProfileEditorDialog*>();
        return dialog && QTest::qWaitFor([&] { return dialog->isVisible(); }) ? dialog : nullptr;
    }

    QTemporaryDir m_dir;
    std::shared_ptr<QSettings> m_preferences;
    std::optional<UserStorage> m_storage;
    FakeHttpServer m_server;
    std::optional<ApiClient> m_client;
    std::unique_ptr<QirraSidebar> m_sidebar;
};

KAVSAR_TEST_MAIN(TestNavigationSidebar)
#include "test_shell_sidebar.moc"

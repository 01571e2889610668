#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "shell/menus/card_visibility/home_menu_visibility.h"
#include "shell/menus/card_visibility/home_menu_visibility_dialog.h"
#include "shell/menus/service/menu_service.h"

#include "lib/shell/menus/menu_testing.h"

#include <QCheckBox>
#include <QLabel>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace kavsar;
using namespace kavsar;
using kavsar::testing::runTask;

namespace {

MenuCategory entryOf(const QString& title, const QString& route = {}, const QString& imagePath = {},
                     const QString& icon = {}) {
    MenuCategory entry;
    entry.title = title;
    entry.route = route;
    entry.imagePath = imagePath;
    entry.icon = icon;
    return entry;
}

QString stored(const QString& scope) {
    const std::optional<QString> text =
        runTask(PersistentStorage(ApiClient::preferences()).read(homeMenuHiddenCardsKey(scope)));
    return text.value_or(QStringLiteral("<absent>"));
}

}  // namespace

class TestCardVisibility : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<testing::ShellFixture>(); }

    void keyOfEntry_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("imagePath");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("key");
        QTest::newRow("route wins over picture and icon") << "Mahsulotlar"
                                                          << " /products "
                                                          << "assets/images/p.png"
                                                          << "inventory"
                                                          << "route:/products";
        QTest::newRow("route keeps its query") << "Yetkazish"
                                               << "/delivery-recommendations?tab=0"
                                               << ""
                                               << ""
                                               << "route:/delivery-recommendations?tab=0";
        QTest::newRow("group with picture") << "Savdo"
                                            << ""
                                            << "assets/images/savdo.png"
                                            << ""
                                            << "asset:assets/images/savdo.png";
        QTest::newRow("icon without route or picture") << "Faq"
                                                       << ""
                                                       << ""
                                                       << "help"
                                                       << "icon:help";
        QTest::newRow("title trimmed and lower-cased") << "  Mijozlar Bo'limi "
                                                       << ""
                                                       << ""
                                                       << ""
                                                       << "title:mijozlar bo'limi";
        QTest::newRow("blank route and picture fall through") << "Ombor"
                                                              << "  "
                                                              << " "
                                                              << ""
                                                              << "title:ombor";
    }
    void keyOfEntry() {
        QFETCH(QString, title);
        QFETCH(QString, route);
        QFETCH(QString, imagePath);
        QFETCH(QString, icon);
        QFETCH(QString, key);
        QCOMPARE(menuVisibilityKey(entryOf(title, route, imagePath, icon)), key);
    }

    void titlesDifferingInCaseShareOneKey() {
        QCOMPARE(menuVisibilityKey(entryOf(" Ombor")), menuVisibilityKey(entryOf("OMBOR  ")));
    }

    void firstTimeHidesTheDefaultThree() {
        HomeMenuVisibilityController controller(m_fixture->preferences());
        QVERIFY(controller.isVisible(entryOf("Analitika", "/analytics")));  // nothing loaded yet
        QSignalSpy changed(&controller, &HomeMenuVisibilityController::changed);
        runTask(controller.initialize(QStringLiteral("first-user")));
        QCOMPARE(changed.count(), 1);
        QVERIFY(controller.isInitialized());
        QVERIFY(!controller.isVisible(entryOf("Analitika", "/analytics")));
        QVERIFY(!controller.isVisible(entryOf("Workflow", "/workflow_config_screen")));
        QVERIFY(!controller.isVisible(entryOf("Boshqaruv", "/managment-home")));
        QVERIFY(controller.isVisible(entryOf("Mahsulotlar", "/products")));
        QCOMPARE(stored(QStringLiteral("first-user")), QStringLiteral("<absent>"));
    }

    void showingOneStoresTheRestSorted() {
        HomeMenuVisibilityController controller(m_fixture->preferences());
        runTask(controller.initialize(QStringLiteral("user-a")));
        QSignalSpy changed(&controller, &HomeMenuVisibilityController::changed);
        runTask(controller.setVisible(entryOf("Analitika", "/analytics"), true));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(stored(QStringLiteral("user-a")),
                 QStringLiteral("[\"route:/managment-home\",\"route:/workflow_config_screen\"]"));

        HomeMenuVisibilityController later(m_fixture->preferences());
        runTask(later.initialize(QStringLiteral("user-a")));
        QVERIFY(later.isVisible(entryOf("Analitika", "/analytics")));
        QVERIFY(!later.isVisible(entryOf("Boshqaruv", "/managment-home")));
    }

    void showingAllStoresAnEmptyList() {
        HomeMenuVisibilityController controller(m_fixture->preferences());
        runTask(controller.initialize(QStringLiteral("user-b")));
        for (const QString& route : {QStringLiteral("/analytics"), QStringLiteral("/workflow_config_screen"),
                                     QStringLiteral("/managment-home")})
            runTask(controller.setVisible(entryOf("x", route), true));
        QCOMPARE(stored(QStringLiteral("user-b")), QStringLiteral("[]"));
        HomeMenuVisibilityController later(m_fixture->preferences());
        runTask(later.initialize(QStringLiteral("user-b")));
        QVERIFY(later.hiddenKeys().isEmpty());
    }

    void usersKeepSeparateChoices() {
        HomeMenuVisibilityController controller(m_fixture->preferences());
        runTask(controller.initialize(QStringLiteral("user-c")));
        runTask(controller.setVisible(entryOf("Mahsulotlar", "/products"), false));
        runTask(controller.initialize(QStringLiteral("user-d")));
        QVERIFY(controller.isVisible(entryOf("Mahsulotlar", "/products")));
        QCOMPARE(controller.hiddenKeys(), defaultHiddenMenuKeys());
        runTask(controller.initialize(QStringLiteral("user-c")));
        QVERIFY(!controller.isVisible(entryOf("Mahsulotlar", "/products")));
    }

    void emptyUserIdUsesTheDefaultKey() {
        QCOMPARE(homeMenuHiddenCardsKey(QString()), QStringLiteral("home_menu_hidden_cards_default"));
        HomeMenuVisibilityController controller(m_fixture->preferences());
        runTask(controller.initialize(QString()));
        runTask(controller.setVisible(entryOf("Savdo", "/trades"), false));
        QVERIFY(stored(QStringLiteral("default")).contains(QStringLiteral("route:/trades")));
    }

    void loadingTheSameUserAgainChangesNothing() {
        HomeMenuVisibilityController controller(m_fixture->preferences());
        runTask(controller.initialize(QStringLiteral("user-e")));
        runTask(PersistentStorage(ApiClient::preferences())
                    .write(homeMenuHiddenCardsKey(QStringLiteral("user-e")), QStringLiteral("[\"route:/c\"]")));
        QSignalSpy changed(&controller, &HomeMenuVisibilityController::changed);
        runTask(controller.initialize(QStringLiteral("user-e")));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(controller.hiddenKeys(), defaultHiddenMenuKeys());
    }

    void unreadableStoredValueGivesTheDefaults() {
        runTask(PersistentStorage(ApiClient::preferences())
                    .write(homeMenuHiddenCardsKey(QStringLiteral("user-f")), QStringLiteral("{not json")));
        HomeMenuVisibilityController controller(m_fixture->preferences());
        runTask(controller.initialize(QStringLiteral("user-f")));
        QCOMPARE(controller.hiddenKeys(), defaultHiddenMenuKeys());
    }

    void dialogTogglesAndRedraws() {
        HomeMenuVisibilityController controller(m_fixture->preferences());
        runTask(controller.initialize(QStringLiteral("user-g")));
        const QList<MenuCategory> entries{entryOf("Mahsulotlar", "/products"), entryOf("Analitika", "/analytics")};
        HomeMenuVisibilityDialog dialog(*m_fixture->tr, controller, entries);
        QCOMPARE(dialog.checkBoxes().size(), 2);
        QVERIFY(dialog.checkBoxes()[0]->isChecked());
        QVERIFY(!dialog.checkBoxes()[1]->isChecked());
        QCOMPARE(dialog.statusLabels()[1]->text(), m_fixture->tr->text(QStringLiteral("menu_visibility.hidden")));

        QSignalSpy changed(&controller, &HomeMenuVisibilityController::changed);
        dialog.checkBoxes()[0]->click();
        QTRY_COMPARE(changed.count(), 1);
        QVERIFY(!controller.isVisible(entries[0]));
        QCOMPARE(dialog.statusLabels()[0]->text(), m_fixture->tr->text(QStringLiteral("menu_visibility.hidden")));
        QTRY_VERIFY(stored(QStringLiteral("user-g")).contains(QStringLiteral("route:/products")));

        // A change made elsewhere shows in the open dialog too.
        runTask(controller.setVisible(entries[1], true));
        QVERIFY(dialog.checkBoxes()[1]->isChecked());
    }

    void buttonOpensTheDialogWithTheUsersMenu() {
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("user-h"), {QStringLiteral("VIEW_PRODUCT")});
        HomeMenuVisibilityController controller(m_fixture->preferences());
        QWidget window;
        window.resize(900, 700);
        auto* button = new HomeMenuVisibilityButton(*m_fixture->client, *m_fixture->tr, &window, &controller);
        window.show();
        button->click();
        QTRY_VERIFY(button->dialog() != nullptr);
        QCOMPARE(controller.scope(), std::optional<QString>(QStringLiteral("user-h")));
        const QList<MenuCategory> menu = MenuServices::buildMenuCategories({QStringLiteral("VIEW_PRODUCT")});
        QCOMPARE(button->dialog()->checkBoxes().size(), menu.size());
        button->dialog()->accept();
        QTRY_VERIFY(button->dialog() == nullptr);
    }

    // A menu that cannot be read opens no dialog and says so in the interface language; a press
    // once the menu reads again opens the dialog.
    void unreadableMenuIsToldAndAnotherPressOpensTheDialog_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        QTest::newRow("uz") << "uz" << QString::fromUtf8("Menyuni o‘qib bo‘lmadi, qaytadan urinib ko‘ring");
        QTest::newRow("ru") << "ru" << QString::fromUtf8("Не удалось прочитать меню, попробуйте ещё раз");
        QTest::newRow("en") << "en" << QStringLiteral("The menu could not be read; try again");
    }
    void unreadableMenuIsToldAndAnotherPressOpensTheDialog() {
        QFETCH(QString, language);
        QFETCH(QString, message);
        QVERIFY(m_fixture->tr->setLanguage(language));
        const auto restore = qScopeGuard([this] { m_fixture->tr->setLanguage(QStringLiteral("uz")); });
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("user-u"), {QStringLiteral("VIEW_PRODUCT")});
        testing::makePermissionsUnreadable();
        HomeMenuVisibilityController controller(m_fixture->preferences());
        QWidget window;
        window.resize(900, 700);
        auto* button = new HomeMenuVisibilityButton(*m_fixture->client, *m_fixture->tr, &window, &controller);
        window.show();
        button->click();
        QTRY_COMPARE(testing::toastMessages(window), QStringList{message});
        QVERIFY(button->dialog() == nullptr);

        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("user-u"), {QStringLiteral("VIEW_PRODUCT")});
        button->click();
        QTRY_VERIFY(button->dialog() != nullptr);
        QCOMPARE(button->dialog()->checkBoxes().size(),
                 MenuServices::buildMenuCategories({QStringLiteral("VIEW_PRODUCT")}).size());
        button->dialog()->accept();
        QTRY_VERIFY(button->dialog() == nullptr);
    }

private:
    std::unique_ptr<testing::ShellFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestCardVisibility)
#include "test_card_visibility.moc"

#include "features/purchases/workspace/warehouse_workspace.h"
#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar::purchases;
using namespace kavsar::testing;

class TestWarehouseWorkspace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_built = 0;
        m_workspace = std::make_unique<RoravuzuDashboardScreen>(
            *m_shell.tr,
            [this](int section, const QString& title) -> std::unique_ptr<QWidget> {
                ++m_built;
                auto page = std::make_unique<QLineEdit>();
                page->setObjectName(QStringLiteral("section%1").arg(section));
                page->setPlaceholderText(title);
                return page;
            },
            nullptr);
        m_workspace->resize(1000, 700);
        m_workspace->show();
    }
    void cleanup() {
        m_workspace.reset();
        m_shell.tr->setLanguage(QStringLiteral("uz"));
    }

    void aCardOpensOneTab();
    void closingATabSelects_data();
    void closingATabSelects();
    void plusKeepsTheTabsAndWhatWasTyped();
    void hooksOpenOnceAndCloseOnlyATab();
    void refreshRenewsThePurchasesTab();
    void hooksAreEmptiedWithTheWorkspace();
    void textsFollowTheLanguage_data();
    void textsFollowTheLanguage();

private:
    void click(int section) {
        QTest::mouseClick(m_workspace->findChild<QWidget*>(QStringLiteral("warehouseCard%1").arg(section)),
                          Qt::LeftButton);
    }

    ShellFixture m_shell;
    std::unique_ptr<RoravuzuDashboardScreen> m_workspace;
    int m_built = 0;
};

void TestWarehouseWorkspace::aCardOpensOneTab() {
    QVERIFY(m_workspace->menuShown());
    click(0);
    QVERIFY(!m_workspace->menuShown());
    m_workspace->showMenu();
    click(0);
    QCOMPARE(m_workspace->tabCount(), 1);
    QCOMPARE(m_built, 1);
    QCOMPARE(m_workspace->selected(), 0);
}

void TestWarehouseWorkspace::closingATabSelects_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("closed");
    QTest::addColumn<int>("expected");

    QTest::newRow("the selected middle tab: the next one moves in") << 1 << 1 << 1;
    QTest::newRow("the selected last tab: the new last one") << 2 << 2 << 1;
    QTest::newRow("a tab before the selected one") << 2 << 0 << 1;
    QTest::newRow("a tab after the selected one") << 0 << 2 << 0;
}

void TestWarehouseWorkspace::closingATabSelects() {
    QFETCH(int, selected);
    QFETCH(int, closed);
    QFETCH(int, expected);
    for (int section : {0, 1, 2})
        click(section), m_workspace->showMenu();
    click(selected);
    const QString stays = m_workspace->tabTitle(selected == closed ? (closed + 1) % 3 : selected);
    m_workspace->closeTab(closed);
    QCOMPARE(m_workspace->tabCount(), 2);
    QCOMPARE(m_workspace->selected(), expected);
    if (selected != closed || closed < 2)
        QCOMPARE(m_workspace->tabTitle(m_workspace->selected()), stays);
}

void TestWarehouseWorkspace::plusKeepsTheTabsAndWhatWasTyped() {
    click(0);
    auto* page = qobject_cast<QLineEdit*>(m_workspace->tabPage(0));
    QVERIFY(page);
    QTest::keyClicks(page, QStringLiteral("yarim yozilgan"));
    QTest::mouseClick(m_workspace->findChild<QToolButton*>(QStringLiteral("warehouseAddTab")), Qt::LeftButton);
    QVERIFY(m_workspace->menuShown());
    QCOMPARE(m_workspace->tabCount(), 1);
    click(1);
    QCOMPARE(m_workspace->tabCount(), 2);
    m_workspace->showMenu();
    click(0);
    QCOMPARE(m_workspace->selected(), 0);
    QCOMPARE(m_workspace->tabPage(0), page);
    QCOMPARE(page->text(), QStringLiteral("yarim yozilgan"));
    QCOMPARE(m_built, 2);
}

void TestWarehouseWorkspace::hooksOpenOnceAndCloseOnlyATab() {
    QVERIFY(RoravuzuDashboardScreen::openTabHook);
    int made = 0;
    auto editor = [&made]() -> std::unique_ptr<QWidget> {
        ++made;
        return std::make_unique<QLineEdit>();
    };
    RoravuzuDashboardScreen::openTabHook(QStringLiteral("Xarid"), editor);
    RoravuzuDashboardScreen::openTabHook(QStringLiteral("Xarid"), editor);
    QCOMPARE(made, 1);
    QCOMPARE(m_workspace->tabCount(), 1);
    m_workspace->showMenu();
    RoravuzuDashboardScreen::closeTabHook();  // the menu is shown: nothing is selected
    QCOMPARE(m_workspace->tabCount(), 1);
    RoravuzuDashboardScreen::openTabHook(QStringLiteral("Xarid"), editor);
    RoravuzuDashboardScreen::closeTabHook();
    QCOMPARE(m_workspace->tabCount(), 0);
    QVERIFY(m_workspace->menuShown());
}

void TestWarehouseWorkspace::refreshRenewsThePurchasesTab() {
    click(0);
    QWidget* before = m_workspace->tabPage(0);
    m_workspace->showMenu();
    click(1);
    RoravuzuDashboardScreen::openTabHook(QStringLiteral("Xarid"), [] { return std::make_unique<QLineEdit>(); });
    QCOMPARE(m_workspace->tabCount(), 3);
    RoravuzuDashboardScreen::closeTabAndRefreshPurchasesHook();
    QCOMPARE(m_workspace->tabCount(), 2);
    QCOMPARE(m_workspace->selected(), 0);
    QVERIFY(m_workspace->tabPage(0) != before);
    QCOMPARE(m_built, 3);
}

void TestWarehouseWorkspace::hooksAreEmptiedWithTheWorkspace() {
    auto second = std::make_unique<RoravuzuDashboardScreen>(
        *m_shell.tr, [](int, const QString&) { return std::make_unique<QWidget>(); }, nullptr);
    // The earlier workspace going away leaves the later one's hooks.
    m_workspace.reset();
    QVERIFY(RoravuzuDashboardScreen::openTabHook);
    second.reset();
    QVERIFY(!RoravuzuDashboardScreen::openTabHook);
    QVERIFY(!RoravuzuDashboardScreen::closeTabHook);
    QVERIFY(!RoravuzuDashboardScreen::closeTabAndRefreshPurchasesHook);
}

void TestWarehouseWorkspace::textsFollowTheLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("purchases");
    QTest::addColumn<QString>("orders");
    QTest::addColumn<QString>("signOut");
    QTest::addColumn<QString>("photoSearch");

    QTest::newRow("uz") << "uz"
                        << "Ombor boshqaruvi"
                        << "Xaridlar"
                        << "Buyurtmalar"
                        << "Chiqish"
                        << "Rasm bilan izlash";
    QTest::newRow("ru") << "ru"
                        << "Управление складом"
                        << "Закупки"
                        << "Заказы"
                        << "Выйти"
                        << "Поиск по фото";
    QTest::newRow("en") << "en"
                        << "Warehouse"
                        << "Purchases"
                        << "Orders"
                        << "Log out"
                        << "Search by photo";
}

// Switched with the menu open: every text of the home changes at once, the photo search's too.
void TestWarehouseWorkspace::textsFollowTheLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, purchases);
    QFETCH(QString, orders);
    QFETCH(QString, signOut);
    QFETCH(QString, photoSearch);
    QVERIFY(m_shell.tr->setLanguage(language));
    const auto cardTitle = [this](int section) {
        QWidget* card = m_workspace->findChild<QWidget*>(QStringLiteral("warehouseCard%1").arg(section));
        const QLabel* label = card ? card->findChild<QLabel*>(QStringLiteral("traderMenuCardTitle")) : nullptr;
        return label ? label->text() : QString();
    };
    QCOMPARE(m_workspace->findChild<QLabel*>(QStringLiteral("warehouseTitle"))->text(), title);
    QCOMPARE(cardTitle(0), purchases);
    QCOMPARE(cardTitle(2), photoSearch);
    QCOMPARE(cardTitle(5), orders);
    QCOMPARE(m_workspace->findChild<QPushButton*>(QStringLiteral("signOutButton"))->text(), signOut);
    for (int section = 0; section < RoravuzuDashboardScreen::kSectionCount; ++section) {
        auto* card = m_workspace->findChild<QWidget*>(QStringLiteral("warehouseCard%1").arg(section));
        for (const QLabel* label : card->findChildren<QLabel*>())
            QVERIFY2(!label->text().contains(QLatin1String("warehouse.")), qPrintable(label->text()));
    }
    click(5);
    QCOMPARE(m_workspace->tabTitle(0), orders);
}

KAVSAR_TEST_MAIN(TestWarehouseWorkspace)
#include "test_warehouse_workspace.moc"

#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "shell/menus/page_search_dialog/page_search_dialog.h"
#include "shell/menus/service/menu_service.h"

#include "lib/shell/menus/menu_testing.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

using namespace kavsar;
using namespace kavsar;
using kavsar::testing::leaf;
using kavsar::testing::titles;

namespace {

QList<MenuCategory> sampleMenu() {
    MenuCategory commerce;
    commerce.title = QStringLiteral("Savdo");
    commerce.route = QStringLiteral("/group-route");
    commerce.subMenu = {leaf("Xaridlar", "/fetchPurchasesPage"), leaf("Savdo oynasi", "/trade-window"),
                        leaf("Ta’minotchilar", "/suppliers")};
    MenuCategory map;
    map.title = QStringLiteral("Mijozlar xaritasi");
    map.onTap = CustomersMapAction{};
    return {commerce, leaf("Mahsulotlar", "/products?tab=1"), map, leaf("Sozlamalar", "/settings")};
}

}  // namespace

class TestPageSearchDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<testing::ShellFixture>(); }

    void resultsFollowTheTypedQuery_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("empty query shows every page sorted")
            << "" << QStringList{"Mahsulotlar", "Mijozlar xaritasi", "Savdo oynasi",
                                 "Sozlamalar",  "Ta’minotchilar",    "Xaridlar"};
        QTest::newRow("blanks only count as empty")
            << "   " << QStringList{"Mahsulotlar", "Mijozlar xaritasi", "Savdo oynasi",
                                    "Sozlamalar",  "Ta’minotchilar",    "Xaridlar"};
        QTest::newRow("plain apostrophe meets the typographic one") << "ta'minotchi" << QStringList{"Ta’minotchilar"};
        QTest::newRow("Cyrillic synonym") << "Покупки" << QStringList{"Xaridlar"};
        QTest::newRow("route words") << "trade-window" << QStringList{"Savdo oynasi"};
        QTest::newRow("synonyms of a route with a query") << "tovar" << QStringList{"Mahsulotlar"};
        QTest::newRow("group title finds its pages, title start first")
            << "savdo" << QStringList{"Savdo oynasi", "Ta’minotchilar", "Xaridlar"};
    }
    void resultsFollowTheTypedQuery() {
        QFETCH(QString, query);
        QFETCH(QStringList, titles);
        GlobalPageSearchDialog dialog(*m_fixture->tr, buildPageSearchEntries(sampleMenu()));
        auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("searchField"));
        // Typed text: every change redraws the results (Cyrillic cannot go through key clicks).
        field->setText(query);
        QCOMPARE(testing::titles(dialog.results()), titles);
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("searchResults"));
        QCOMPARE(list->count(), titles.size());
        QCOMPARE(dialog.findChild<QToolButton*>(QStringLiteral("clearButton"))->isVisibleTo(&dialog), !query.isEmpty());
    }

    void groupIsNeverAResultButGivesThePathLabel() {
        const QList<PageSearchEntry> entries = buildPageSearchEntries(sampleMenu());
        QVERIFY(!titles(entries).contains(QStringLiteral("Savdo")));
        GlobalPageSearchDialog dialog(*m_fixture->tr, entries);
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("searchField")), QStringLiteral("xarid"));
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("searchResults"));
        QCOMPARE(list->item(0)->data(Qt::UserRole + 1).toString(), QString::fromUtf8("Savdo • Xaridlar"));
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("searchField")), QString());
        dialog.findChild<QToolButton*>(QStringLiteral("clearButton"))->click();
        QCOMPARE(dialog.results().size(), 6);
        // A top-level page shows no path label.
        const int row = static_cast<int>(titles(dialog.results()).indexOf(QStringLiteral("Sozlamalar")));
        QVERIFY(list->item(row)->data(Qt::UserRole + 1).toString().isEmpty());
    }

    void noMatchShowsTheQueryAsTyped() {
        GlobalPageSearchDialog dialog(*m_fixture->tr, buildPageSearchEntries(sampleMenu()));
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("searchField")), QStringLiteral("Qwerty  "));
        QVERIFY(dialog.results().isEmpty());
        auto* empty = dialog.findChild<QLabel*>(QStringLiteral("emptySearch"));
        QVERIFY(empty->isVisibleTo(&dialog));
        QCOMPARE(empty->text(), QString::fromUtf8("“Qwerty  ” bo‘yicha sahifa topilmadi"));
        QCOMPARE(dialog.title(), QStringLiteral("Global qidiruv"));
    }

    void buttonSearchesTheUsersMenuAndOpensTheChoice() {
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("user-1"), {QStringLiteral("VIEW_PRODUCT")});
        QStringList calls;
        MenuOpener opener;
        opener.navigate = [&calls](const QString& route) { calls.append("navigate:" + route); };
        opener.runAction = [&calls](QWidget*, const MenuCategory& entry) { calls.append("action:" + entry.title); };
        QWidget window;
        window.resize(1000, 700);
        auto* button = new GlobalPageSearchButton(*m_fixture->client, *m_fixture->tr, opener, &window);
        window.show();
        button->click();
        QTRY_VERIFY(button->dialog() != nullptr);
        const QList<PageSearchEntry> expected = buildPageSearchEntries(
            translateMenuTitles(MenuServices::buildMenuCategories({QStringLiteral("VIEW_PRODUCT")}),
                                [this](const QString& key) { return m_fixture->tr->text(key); }));
        QCOMPARE(button->dialog()->results().size(), std::min<qsizetype>(30, expected.size()));

        QTest::keyClicks(button->dialog()->findChild<QLineEdit*>(QStringLiteral("searchField")),
                         QStringLiteral("products"));
        QVERIFY(!button->dialog()->results().isEmpty());
        const QString route = button->dialog()->results().first().entry.route;
        QVERIFY(route.startsWith(QStringLiteral("/products")));
        button->dialog()->choose(0);
        QVERIFY(calls.isEmpty());  // only after the dialog has gone
        QTRY_COMPARE(calls, QStringList{"navigate:" + route});
        QTRY_VERIFY(button->dialog() == nullptr);
    }

    // A menu that cannot be read opens no search and says so in the interface language; the
    // button stays usable, and a press once the menu reads again opens the search.
    void unreadableMenuIsToldAndAnotherPressOpensTheSearch_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("message");
        QTest::newRow("uz") << "uz" << QString::fromUtf8("Menyuni o‘qib bo‘lmadi, qaytadan urinib ko‘ring");
        QTest::newRow("ru") << "ru" << QString::fromUtf8("Не удалось прочитать меню, попробуйте ещё раз");
        QTest::newRow("en") << "en" << QStringLiteral("The menu could not be read; try again");
    }
    void unreadableMenuIsToldAndAnotherPressOpensTheSearch() {
        QFETCH(QString, language);
        QFETCH(QString, message);
        QVERIFY(m_fixture->tr->setLanguage(language));
        const auto restore = qScopeGuard([this] { m_fixture->tr->setLanguage(QStringLiteral("uz")); });
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("user-1"), {QStringLiteral("VIEW_PRODUCT")});
        testing::makePermissionsUnreadable();
        QWidget window;
        window.resize(1000, 700);
        auto* button = new GlobalPageSearchButton(*m_fixture->client, *m_fixture->tr, MenuOpener{}, &window);
        window.show();
        testing::runTask(button->showSearch());
        QCOMPARE(testing::toastMessages(window), QStringList{message});
        QVERIFY(button->dialog() == nullptr);

        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("user-1"), {QStringLiteral("VIEW_PRODUCT")});
        testing::runTask(button->showSearch());
        QVERIFY(button->dialog() != nullptr);
        QVERIFY(!button->dialog()->results().isEmpty());
    }

    // The user's own menu in the interface language: a page is found by its title, by the titles
    // of the groups above it, by its route and by the synonyms of its route.
    void theUsersPagesAreFoundInEachLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("route");
        QTest::newRow("uz title") << "uz"
                                  << "xodim"
                                  << "/hr-manager";
        QTest::newRow("ru title") << "ru" << QString::fromUtf8("сотрудник") << "/hr-manager";
        QTest::newRow("en title") << "en"
                                  << "HR"
                                  << "/hr-manager";
        QTest::newRow("uz title word") << "uz"
                                       << "aylanma"
                                       << "/product-turnover";
        QTest::newRow("ru title word") << "ru" << QString::fromUtf8("Оборот") << "/product-turnover";
        QTest::newRow("en title word") << "en"
                                       << "turnover"
                                       << "/product-turnover";
        QTest::newRow("uz group title") << "uz"
                                        << "savdolar"
                                        << "/product-turnover";
        QTest::newRow("ru group title") << "ru" << QString::fromUtf8("продажи") << "/product-turnover";
        QTest::newRow("en group title") << "en"
                                        << "sales"
                                        << "/product-turnover";
        QTest::newRow("ru route") << "ru"
                                  << "trade-window"
                                  << "/trade-window";
        QTest::newRow("en route") << "en"
                                  << "nasiya"
                                  << "/nasiya-sales";
        QTest::newRow("uz synonym") << "uz"
                                    << "klient"
                                    << "/c";
        QTest::newRow("ru synonym") << "ru" << QString::fromUtf8("Покупки") << "/fetchPurchasesPage";
        QTest::newRow("en synonym") << "en"
                                    << "checkout"
                                    << "/trade-window";
    }
    void theUsersPagesAreFoundInEachLanguage() {
        QFETCH(QString, language);
        QFETCH(QString, query);
        QFETCH(QString, route);
        QVERIFY(m_fixture->tr->setLanguage(language));
        const auto restore = qScopeGuard([this] { m_fixture->tr->setLanguage(QStringLiteral("uz")); });
        m_fixture->setSession(
            QStringLiteral("biz-1"), QStringLiteral("user-1"),
            {QStringLiteral("ADD_ROLE"), QStringLiteral("VIEW_MY_TRADE"), QStringLiteral("ADD_TRADE"),
             QStringLiteral("VIEW_REPORT"), QStringLiteral("VIEW_PURCHASE"), QStringLiteral("VIEW_CUSTOMER")});
        QWidget window;
        window.resize(1000, 700);
        auto* button = new GlobalPageSearchButton(*m_fixture->client, *m_fixture->tr, MenuOpener{}, &window);
        window.show();
        button->click();
        QTRY_VERIFY(button->dialog() != nullptr);
        button->dialog()->findChild<QLineEdit*>(QStringLiteral("searchField"))->setText(query);
        QStringList routes;
        for (const PageSearchEntry& result : button->dialog()->results())
            routes.append(result.entry.route);
        QVERIFY2(routes.contains(route), qPrintable(routes.join(u' ')));
    }

    void chosenEntryOpensItsRouteElseItsAction_data() {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("withAction");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("route with query") << "/products?tab=2" << true << QStringList{"navigate:/products?tab=2"};
        QTest::newRow("action without route") << "" << true << QStringList{"action:P"};
        QTest::newRow("blank route counts as none") << "  " << true << QStringList{"action:P"};
        QTest::newRow("neither") << "" << false << QStringList{};
    }
    void chosenEntryOpensItsRouteElseItsAction() {
        QFETCH(QString, route);
        QFETCH(bool, withAction);
        QFETCH(QStringList, calls);
        QStringList made;
        MenuOpener opener;
        opener.navigate = [&made](const QString& to) { made.append("navigate:" + to); };
        opener.runAction = [&made](QWidget*, const MenuCategory& entry) { made.append("action:" + entry.title); };
        GlobalPageSearchButton button(*m_fixture->client, *m_fixture->tr, opener);
        MenuCategory entry;
        entry.title = QStringLiteral("P");
        entry.route = route;
        if (withAction)
            entry.onTap = CustomersMapAction{};
        button.open(entry);
        QCOMPARE(made, calls);
    }

    void choiceIsDroppedWhenTheButtonIsGone() {
        bool opened = false;
        MenuOpener opener;
        opener.navigate = [&opened](const QString&) { opened = true; };
        m_fixture->setSession(QStringLiteral("biz-1"), QStringLiteral("user-1"), {QStringLiteral("VIEW_PRODUCT")});
        QWidget window;
        auto* button = new GlobalPageSearchButton(*m_fixture->client, *m_fixture->tr, opener, &window);
        window.show();
        button->click();
        QTRY_VERIFY(button->dialog() != nullptr);
        QPointer<GlobalPageSearchDialog> dialog = button->dialog();
        dialog->choose(0);
        delete button;
        QTest::qWait(50);
        QVERIFY(!opened);
    }

private:
    std::unique_ptr<testing::ShellFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestPageSearchDialog)
#include "test_page_search_dialog.moc"

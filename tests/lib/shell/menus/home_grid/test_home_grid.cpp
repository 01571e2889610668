#include "support/http/client_fixture.h"
#include "support/main/test_main.h"

#include "lib/shell/menus/menu_testing.h"

#include "kit/style/app_colors.h"
#include "kit/style/app_style.h"
#include "shell/management/menu/management_menu.h"
#include "shell/menus/home_grid/menu_grid.h"
#include "shell/menus/home_grid/menu_opener.h"
#include "shell/menus/home_grid/menu_subcategory_page.h"
#include "shell/menus/service/menu_service.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

#include <functional>

using namespace kavsar;
using namespace kavsar;

namespace {

MenuCategory gridLeaf(const QString& title, const QString& route = {}, bool withAction = false) {
    MenuCategory entry;
    entry.title = title;
    entry.route = route;
    if (withAction)
        entry.onTap = NavigateAction{route.isEmpty() ? QStringLiteral("/elsewhere") : route};
    return entry;
}

MenuCategory group(const QString& title, int children) {
    MenuCategory entry;
    entry.title = title;
    for (int i = 0; i < children; ++i)
        entry.subMenu.append(gridLeaf(QString(QChar(u'A' + i)), QStringLiteral("/p%1").arg(i), true));
    return entry;
}

QStringList cardTitles(const MenuGrid& grid) {
    QStringList titles;
    for (const MenuGridCard* card : grid.cards())
        titles.append(card->findChild<QLabel*>(QStringLiteral("title"))->text());
    return titles;
}

// What an opener was asked to do, as text.
struct OpenLog {
    QStringList calls;
    MenuOpener opener() {
        MenuOpener opener;
        opener.runAction = [this](QWidget*, const MenuCategory& entry) { calls.append("action:" + entry.title); };
        opener.navigate = [this](const QString& route) { calls.append("navigate:" + route); };
        opener.openSubMenu = [this](QWidget*, const MenuCategory& entry) { calls.append("submenu:" + entry.title); };
        opener.showMessage = [this](QWidget*, const QString& text) { calls.append("message:" + text); };
        return opener;
    }
};

}  // namespace

class TestHomeGrid : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_fixture = std::make_unique<testing::ShellFixture>(); }

    void cardsForPermissionCodes_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("titles");
        const QStringList everyone{"workflow_settings", "customers", "Online market", "Ai yordam", "faq"};
        QTest::newRow("no codes") << QStringList{} << everyone;
        QTest::newRow("code in another case grants nothing") << QStringList{"view_report"} << everyone;
        QTest::newRow("seller") << QStringList{"TRADER", "VIEW_MY_TRADE", "ADD_TRADE"}
                                << QStringList{"workflow_settings", "customers", "sales2",
                                               "Online market",     "Ai yordam", "faq"};
        QTest::newRow("production") << QStringList{"GET_PRODUCTION"}
                                    << QStringList{"workflow_settings", "customers", "Online market",
                                                   "production3",       "Ai yordam", "faq"};
        QTest::newRow("staff admin") << QStringList{"VIEW_USER_ADMIN"}
                                     << QStringList{"workflow_settings", "customers", "Online market",
                                                    "hr_management",     "Ai yordam", "faq"};
    }
    void cardsForPermissionCodes() {
        QFETCH(QStringList, codes);
        QFETCH(QStringList, titles);
        OpenLog log;
        ResponsiveMenuGrid grid(*m_fixture->tr, log.opener());
        grid.setMenu(MenuServices::buildMenuCategories(codes));
        QVERIFY(!grid.isHidden());
        QCOMPARE(cardTitles(grid), titles);
    }

    void columnsByWidth_data() {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("cardHeight");
        QTest::newRow("1080") << 1080.0 << 3 << 170;
        QTest::newRow("1079.9") << 1079.9 << 2 << 170;
        QTest::newRow("660") << 660.0 << 2 << 170;
        QTest::newRow("659.9") << 659.9 << 1 << 148;
        QTest::newRow("320") << 320.0 << 1 << 148;
    }
    void columnsByWidth() {
        QFETCH(qreal, width);
        QFETCH(int, columns);
        QFETCH(int, cardHeight);
        QCOMPARE(menuGridColumns(width), columns);
        QCOMPARE(menuGridCardHeight(columns), cardHeight);
    }

    void cardsArePlacedRowByRow() {
        OpenLog log;
        MenuGrid grid(*m_fixture->tr, [](QWidget*, const MenuCategory&) {});
        QList<MenuCategory> entries;
        for (int i = 0; i < 7; ++i)
            entries.append(gridLeaf(QStringLiteral("Page %1").arg(i), QStringLiteral("/x%1").arg(i)));
        grid.setEntries(entries);
        grid.resize(700, grid.heightForWidth(700));
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(grid.columns(), 2);
        QCOMPARE(grid.heightForWidth(700), 4 * 170 + 3 * kMenuGridSpacing);
        QCOMPARE(grid.cards()[1]->geometry().top(), 0);
        QVERIFY(grid.cards()[1]->geometry().left() > grid.cards()[0]->geometry().right());
        QCOMPARE(grid.cards()[2]->geometry().top(), 170 + kMenuGridSpacing);
        QCOMPARE(grid.cards()[0]->height(), 170);
        // The seventh card starts the palettes again.
        QCOMPARE(grid.cards()[6]->palette(), menuPalette(0));
        QCOMPARE(grid.cards()[5]->palette(), menuPalette(5));
        QVERIFY(!(menuPalette(1) == menuPalette(0)));
    }

    void emptyGridTakesNoSpace() {
        OpenLog log;
        QWidget page;
        auto* grid = new ResponsiveMenuGrid(*m_fixture->tr, log.opener(), &page);
        grid->setMenu({gridLeaf("a", "/a")});
        grid->setMenu({});
        QVERIFY(grid->isHidden());
        QCOMPARE(grid->heightForWidth(800), 0);
        QVERIFY(grid->cards().isEmpty());
    }

    void summaryOfACard_data() {
        QTest::addColumn<int>("children");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("language");
        QTest::newRow("three sub-entries") << 3 << "G"
                                           << "A, B, C"
                                           << "uz";
        QTest::newRow("four sub-entries") << 4 << "G"
                                          << "A, B, C +1"
                                          << "uz";
        QTest::newRow("five sub-entries") << 5 << "G"
                                          << "A, B, C +2"
                                          << "uz";
        QTest::newRow("warehouse first") << 0 << "Ombor mahsulotlari"
                                         << "Mahsulot qoldig‘i, kirim-chiqim va ombor harakatlarini boshqaring."
                                         << "uz";
        QTest::newRow("sales before reports") << 0 << "Savdo HISOBOTI"
                                              << "Sotuvlar, mijozlar va savdo jarayonlarini boshqaring."
                                              << "uz";
        QTest::newRow("supplier with right quotation mark")
            << 0 << "Ta’minotchilar"
            << "Ta’minotchilar va ular bilan hisob-kitoblarni boshqaring."
            << "uz";
        QTest::newRow("settings") << 0 << "Settings"
                                  << "Tizim va biznes sozlamalarini moslang."
                                  << "uz";
        QTest::newRow("no row matches") << 0 << "Zakaz"
                                        << "“Zakaz” bo‘limidagi amallarni bajaring."
                                        << "uz";
        // In the other languages the sentences are theirs; the words are still looked for in
        // the title as shown.
        QTest::newRow("english settings") << 0 << "Settings"
                                          << "Adjust the system and business settings."
                                          << "en";
        QTest::newRow("english reports") << 0 << "Sales reports"
                                         << "Analyse sales, expenses and financial figures."
                                         << "en";
        QTest::newRow("english staff") << 0 << "Employees"
                                       << "Manage employees, pay and work processes."
                                       << "en";
        QTest::newRow("english employee scores") << 0 << "Employee scores"
                                                 << "Follow the employees' scores and ratings."
                                                 << "en";
        QTest::newRow("uzbek employee scores") << 0 << "Xodim ballari"
                                               << "Xodimlar ballari va baholarini kuzating."
                                               << "uz";
        QTest::newRow("russian employee scores") << 0 << "Баллы сотрудников"
                                                 << "Следите за баллами и оценками сотрудников."
                                                 << "ru";
        QTest::newRow("english, no row matches") << 0 << "Orders"
                                                 << "Work with the “Orders” section."
                                                 << "en";
        QTest::newRow("russian, no row matches") << 0 << "Заказы"
                                                 << "Работайте с разделом «Заказы»."
                                                 << "ru";
        QTest::newRow("russian sub-entries") << 2 << "Группа"
                                             << "A, B"
                                             << "ru";
    }
    void summaryOfACard() {
        QFETCH(int, children);
        QFETCH(QString, title);
        QFETCH(QString, summary);
        QFETCH(QString, language);
        Tr& tr = *m_fixture->tr;
        QVERIFY(tr.setLanguage(language));
        const auto restore = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        MenuCategory entry = children ? group(title, children) : gridLeaf(title, "/r");
        QCOMPARE(categorySummary(tr, entry), summary);
    }

    void openingAnEntry_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("call");
        QTest::newRow("group opens its sub-menu") << "group"
                                                  << "submenu:G";
        QTest::newRow("action wins over route") << "action+route"
                                                << "action:L";
        QTest::newRow("route alone is navigated to") << "route"
                                                     << "navigate:/only";
        QTest::newRow("nothing to open") << "nothing"
                                         << "message:menu_grid.unavailable";
        QTest::newRow("group without entries") << "empty group"
                                               << "message:menu_grid.unavailable";
    }
    void openingAnEntry() {
        QFETCH(QString, kind);
        QFETCH(QString, call);
        MenuCategory entry;
        if (kind == "group")
            entry = group("G", 2);
        else if (kind == "action+route")
            entry = gridLeaf("L", "/with-route", true);
        else if (kind == "route")
            entry = gridLeaf("R", "/only");
        else
            entry = gridLeaf("N");
        OpenLog log;
        openCategory(nullptr, entry, log.opener(), *m_fixture->tr);
        // A message is shown in the user's language.
        if (call.startsWith(u"message:"))
            call = QStringLiteral("message:") + m_fixture->tr->text(call.mid(8));
        QCOMPARE(log.calls, QStringList{call});
    }

    void tapOnACardOpensItsEntry() {
        OpenLog log;
        ResponsiveMenuGrid grid(*m_fixture->tr, log.opener());
        grid.setMenu({group("G", 4), gridLeaf("L", "/l", true)});
        grid.resize(700, 400);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(grid.cards()[0]->findChild<QLabel*>(QStringLiteral("footer"))->text(),
                 menuGridText(*m_fixture->tr, QStringLiteral("menu_grid.modules"), 4));
        QCOMPARE(grid.cards()[1]->findChild<QLabel*>(QStringLiteral("footer"))->text(),
                 m_fixture->tr->text(QStringLiteral("menu_grid.open")));
        QTest::mouseClick(grid.cards()[1], Qt::LeftButton);
        QTest::mouseClick(grid.cards()[0], Qt::LeftButton);
        QCOMPARE(log.calls, (QStringList{"action:L", "submenu:G"}));
    }

    void entranceFadesAndLifts_data() {
        QTest::addColumn<qreal>("value");
        QTest::addColumn<int>("top");
        QTest::addColumn<qreal>("opacity");
        QTest::newRow("start") << 0.0 << 24 << 0.0;
        QTest::newRow("half") << 0.5 << 12 << 0.5;
        QTest::newRow("overshoot clamps to 1") << 1.1 << 0 << 1.0;
    }
    void entranceFadesAndLifts() {
        QFETCH(qreal, value);
        QFETCH(int, top);
        QFETCH(qreal, opacity);
        MenuGrid grid(*m_fixture->tr, [](QWidget*, const MenuCategory&) {});
        grid.setEntries({gridLeaf("a", "/a")});
        grid.resize(500, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.setAnimationValue(value);
        QCOMPARE(grid.cards()[0]->geometry().top(), top);
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(grid.cards()[0]->graphicsEffect());
        if (opacity >= 1.0)
            QVERIFY(effect == nullptr);
        else
            QCOMPARE(effect->opacity(), opacity);
    }

    // An entry is drawn by its picture when it has one that loads (its shape kept in the box),
    // else by its icon, else by the generic one, each at its own size.
    void entryGlyphIsItsPictureElseItsIcon_data() {
        QTest::addColumn<QString>("imagePath");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("drawnIcon");
        QTest::addColumn<QSize>("size");
        QTest::newRow("square picture") << "assets/images/default.png"
                                        << ""
                                        << "" << QSize(40, 40);
        QTest::newRow("picture before icon") << "assets/images/default.png"
                                             << "search"
                                             << "" << QSize(40, 40);
        QTest::newRow("tall picture keeps its shape") << "assets/images/no_logo.png"
                                                      << ""
                                                      << "" << QSize(32, 40);
        QTest::newRow("icon") << ""
                              << "search"
                              << "search" << QSize(27, 27);
        QTest::newRow("neither") << ""
                                 << ""
                                 << "apps" << QSize(27, 27);
        QTest::newRow("picture that does not load") << "assets/images/absent.png"
                                                    << "search"
                                                    << "search" << QSize(27, 27);
    }
    void entryGlyphIsItsPictureElseItsIcon() {
        QFETCH(QString, imagePath);
        QFETCH(QString, icon);
        QFETCH(QString, drawnIcon);
        QFETCH(QSize, size);
        MenuCategory entry = gridLeaf(QStringLiteral("E"));
        entry.imagePath = imagePath;
        entry.icon = icon;
        const QPixmap glyph = menuEntryGlyph(entry, 40, AppColors::white, 27);
        QCOMPARE(glyph.deviceIndependentSize().toSize(), size);
        const QImage iconImage =
            AppStyle::icon(drawnIcon.isEmpty() ? QStringLiteral("apps") : drawnIcon, AppColors::white, 27)
                .pixmap(27, 27)
                .toImage();
        QCOMPARE(glyph.toImage() == iconImage, !drawnIcon.isEmpty());
    }

    // The pictures are compiled in: one missing leaves its card with its icon or the generic one.
    void everyPictureAMenuNamesIsCompiledIn() {
        QStringList missing;
        const std::function<void(const QList<MenuCategory>&)> visit = [&](const QList<MenuCategory>& entries) {
            for (const MenuCategory& entry : entries) {
                if (!entry.imagePath.isEmpty() && menuPicture(entry.imagePath).isNull())
                    missing.append(entry.imagePath);
                visit(entry.subMenu);
            }
        };
        visit(MenuServices::buildMenuCategories(testing::allCatalogueCodes()));
        visit(ManagementMenuServices::getManagementMenu());
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u", ")));
        QVERIFY(!menuPicture(QStringLiteral("assets/images/default.png")).isNull());
    }

    void subMenuPagesStackAndGoBack() {
        OpenLog log;
        auto* base = new QWidget;
        MenuPageStack stack(base);
        MenuOpener opener = log.opener();
        opener.openSubMenu = [&](QWidget*, const MenuCategory& entry) {
            stack.push(new MenuSubcategoryPage(*m_fixture->tr, entry, opener, &stack));
        };
        MenuCategory nested = group("Outer", 1);
        nested.subMenu.append(group("Inner", 2));
        openCategory(nullptr, nested, opener, *m_fixture->tr);
        QCOMPARE(stack.depth(), 1);
        auto* page = qobject_cast<MenuSubcategoryPage*>(stack.currentWidget());
        QVERIFY(page);
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("submenuTitle"))->text(), QStringLiteral("Outer"));
        QCOMPARE(page->findChild<QLabel*>(QStringLiteral("submenuDescription"))->text(),
                 menuGridText(*m_fixture->tr, QStringLiteral("menu_grid.section_description"), 2));
        QCOMPARE(cardTitles(*page->grid()), (QStringList{"A", "Inner"}));
        // No entrance on a sub-menu page.
        QVERIFY(page->grid()->cards()[0]->graphicsEffect() == nullptr);

        // A nested group opens a further page; a page entry runs its action.
        page->grid()->cards()[1]->tapped();
        QCOMPARE(stack.depth(), 2);
        page->grid()->cards()[0]->tapped();
        QCOMPARE(log.calls, QStringList{"action:A"});

        stack.currentWidget()->findChild<QToolButton*>(QStringLiteral("backButton"))->click();
        QCOMPARE(stack.depth(), 1);
        QCOMPARE(stack.currentWidget(), page);
        QVERIFY(stack.pop());
        QCOMPARE(stack.currentWidget(), base);
        QVERIFY(!stack.pop());
    }

private:
    std::unique_ptr<testing::ShellFixture> m_fixture;
};

KAVSAR_TEST_MAIN(TestHomeGrid)
#include "test_home_grid.moc"

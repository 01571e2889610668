#include "core/records/user/role_permissions.h"
#include "shell/menus/page_search/page_search.h"
#include "shell/menus/service/menu_service.h"
#include "support/main/test_main.h"

#include "lib/shell/menus/menu_testing.h"

#include <QTest>

using namespace kavsar;
using namespace kavsar;
using kavsar::testing::allCatalogueCodes;
using kavsar::testing::leaf;
using kavsar::testing::titles;
using kavsar::testing::u8;

namespace {

// The owner's menu, searched as it stands (keys and literal titles).
const QList<PageSearchEntry>& ownerEntries() {
    static const QList<PageSearchEntry> entries =
        buildPageSearchEntries(MenuServices::buildMenuCategories(allCatalogueCodes()));
    return entries;
}

}  // namespace

class TestPageSearch : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void normalisation_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("case") << "Mijozlar RO'YXATI"
                              << "mijozlar royxati";
        QTest::newRow("plain apostrophe") << "ta'minotchi"
                                          << "taminotchi";
        QTest::newRow("right quote") << u8("ta’minotchi") << "taminotchi";
        QTest::newRow("left quote in o and g") << u8("Mijozlarni uyg‘otish ro‘yxati") << "mijozlarni uygotish royxati";
        QTest::newRow("modifier letters and grave") << u8("oʻgʼ`x") << "ogx";
        QTest::newRow("separator runs") << "/trade-window"
                                        << "trade window";
        QTest::newRow("mixed separator run") << "a-_/.:b"
                                             << "a b";
        QTest::newRow("apostrophe inside a separator run") << "a-'-b"
                                                           << "a b";
        QTest::newRow("white space") << "  a \t\n b  "
                                     << "a b";
        QTest::newRow("cyrillic lower-cased, not transliterated") << u8("Покупки") << u8("покупки");
        QTest::newRow("blanks only") << "   "
                                     << "";
    }

    void normalisation() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(normalizePageSearch(text), expected);
    }

    void entriesAreLeavesWithPathsAndSynonyms() {
        MenuCategory group;
        group.title = "Ombor";
        group.route = "/warehouse";  // a group is never an entry, even with a route
        group.subMenu = {leaf("Maxsulotlar", "/products?tab=2"), leaf("Bo'sh", "")};
        MenuCategory emptyGroup;
        emptyGroup.title = "Bo'sh guruh";
        MenuCategory action = leaf("Xarita", "");
        action.onTap = CustomersMapAction{};
        const QList<PageSearchEntry> entries = buildPageSearchEntries({group, emptyGroup, action, leaf("alfa", "/a")});

        QCOMPARE(titles(entries), QStringList({"alfa", "Maxsulotlar", "Xarita"}));
        QCOMPARE(entries.at(0).pathLabel, "alfa");
        QCOMPARE(entries.at(1).pathLabel, u8("Ombor • Maxsulotlar"));
        QCOMPARE(entries.at(1).searchText,
                 u8("maxsulotlar ombor products?tab=2 mahsulot maxsulot tovar product товар"));
        QCOMPARE(entries.at(2).searchText, "xarita");
    }

    void results_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("prefix before contains before synonym")
            << "sales"
            << QStringList({"sales_list", "sales_report", "sales_window", "partial_sales", "Maxsulot aylanmasi",
                            "Nasiya savdolari", "Nasiya savdolari", u8("Savdolar ro‘yxati"), "tutorial_video"});
        QTest::newRow("upper case") << "MAXSULOT"
                                    << QStringList({"Maxsulot aylanmasi", "Maxsulot yoqotish", "Maxsulotlar"});
        QTest::newRow("apostrophe forms meet") << u8("Mijozlarni uyg'otish") << QStringList{u8("Mijozlarni uyg‘otish")};
        QTest::newRow("without the apostrophe")
            << "royxati" << QStringList({u8("Mijozlar ro‘yxati"), u8("Savdolar ro‘yxati"), u8("Savollar ro‘yxati")});
        QTest::newRow("cyrillic synonym") << u8("Покупки") << QStringList{"purchases_list"};
        QTest::newRow("route words") << "trade-window" << QStringList{"sales_window"};
        QTest::newRow("every word must occur") << "market support" << QStringList{"Market support"};
        QTest::newRow("group title in the path") << "ombor tarozi" << QStringList{"Tarozi sozlash"};
        // The products tabs carry no route of their own, so only "/products" has the synonyms.
        QTest::newRow("synonym of the products page") << "tovar" << QStringList{"Maxsulotlar"};
        QTest::newRow("no page") << "qwertyuiop" << QStringList{};
        QTest::newRow("x and h stay apart")
            << "mahsulotlar"
            << QStringList({"Oz qolgan mahsulotlar", "Qaytarilgan mahsulotlar", "Sotilmagan mahsulotlar"});
        QTest::newRow("spelling variant through a synonym") << "xisobot" << QStringList{"reports3"};
    }

    void results() {
        QFETCH(QString, query);
        QFETCH(QStringList, expected);
        QCOMPARE(titles(pageSearchResults(ownerEntries(), query)), expected);
    }

    void emptyQueryShowsTheFirstThirty_data() {
        QTest::addColumn<QString>("query");
        QTest::newRow("empty") << "";
        QTest::newRow("blanks") << "   ";
        QTest::newRow("apostrophes and separators") << "' - /";
    }

    void emptyQueryShowsTheFirstThirty() {
        QFETCH(QString, query);
        QVERIFY(ownerEntries().size() > 50);
        QCOMPARE(pageSearchResults(ownerEntries(), query), ownerEntries().first(30));
    }

    void atMostFiftyResults() {
        QList<MenuCategory> menu;
        for (int i = 0; i < 60; ++i)
            menu.append(leaf(QStringLiteral("sahifa %1").arg(i, 2, 10, QChar(u'0')), QStringLiteral("/p%1").arg(i)));
        const QList<PageSearchEntry> results = pageSearchResults(buildPageSearchEntries(menu), "sahifa");
        QCOMPARE(results.size(), 50);
        QCOMPARE(results.front().entry.title, "sahifa 00");
        QCOMPARE(results.back().entry.title, "sahifa 49");
    }

    void ownerEntriesAreSortedByLowerCasedTitle() {
        QStringList lowered;
        for (const PageSearchEntry& e : ownerEntries())
            lowered.append(e.entry.title.toLower());
        QStringList sorted = lowered;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(lowered, sorted);
        // Every leaf of the owner's menu is there, groups are not.
        QCOMPARE(ownerEntries().size(), 84);
    }

    void interfaceLanguageChoosesTheText_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("russian") << "ru" << u8("Поиск страниц");
        QTest::newRow("english") << "en"
                                 << "Search pages";
        QTest::newRow("uzbek") << "uz"
                               << "Sahifalarni qidirish";
        QTest::newRow("anything else") << "de"
                                       << "Sahifalarni qidirish";
    }

    void interfaceLanguageChoosesTheText() {
        QFETCH(QString, code);
        QFETCH(QString, expected);
        QCOMPARE(pageSearchText(code, "Search pages", u8("Поиск страниц"), "Sahifalarni qidirish"), expected);
    }
};

KAVSAR_TEST_GUILESS_MAIN(TestPageSearch)
#include "test_page_search.moc"

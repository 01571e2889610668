#include "stock_pages_test_types.h"
#include "support/main/test_main.h"

#include "features/stock_pages/low_stock/low_stock_items.h"
#include "features/stock_pages/low_stock/shopping_list.h"
#include "features/stock_pages/models/stock_values.h"
#include "toolkit/json/json.h"

#include <QTest>

#include <boost/json.hpp>

using namespace kavsar;
using namespace kavsar::stock_pages;

namespace {

boost::json::object valuesItem(std::string_view json) {
    return toolkit::json::parse(json).as_object();
}

}  // namespace

// The stock reports' own number writing and the low-stock items' keys, starting quantities
// and shopping-list lines.
class TestStockValues : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fixedRoundsHalvesAwayOnTheExactValue_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 84.0 << 2 << "84.00";
        QTest::newRow("exact half up") << 0.125 << 2 << "0.13";
        QTest::newRow("exact half down side") << -0.125 << 2 << "-0.13";
        QTest::newRow("stored below the half") << 1.005 << 2 << "1.00";
        QTest::newRow("stored above the half") << 0.135 << 2 << "0.14";
        QTest::newRow("carry into the whole") << 9.999 << 2 << "10.00";
        QTest::newRow("no decimals half") << 2.5 << 0 << "3";
        QTest::newRow("no decimals negative") << -1234.5 << 0 << "-1235";
        QTest::newRow("no negative zero") << -0.001 << 2 << "0.00";
        QTest::newRow("one decimal") << 12.25 << 1 << "12.3";
        QTest::newRow("large") << 123456789012.0 << 0 << "123456789012";
        QTest::newRow("not a number") << std::nan("") << 1 << "0.0";
    }
    void fixedRoundsHalvesAwayOnTheExactValue() {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(fixedHalfAway(value, decimals), text);
    }

    // As received: integers without a fraction, decimals in their shortest form, texts as
    // themselves; numbers that are not numbers count as 0 where a figure is read.
    void valuesAreReadAsTheServerSentThem_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("received");
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << R"({"v": 12})"
                                 << "12" << 12.0 << "12";
        QTest::newRow("decimal") << R"({"v": 2.5})"
                                 << "2.5" << 2.5 << "2.5";
        QTest::newRow("whole decimal") << R"({"v": 4500.0})"
                                       << "4500.0" << 4500.0 << "4500.0";
        QTest::newRow("text") << R"({"v": "7"})"
                              << "7" << 0.0 << "7";
        QTest::newRow("null") << R"({"v": null})"
                              << "fb" << 0.0 << "fb";
        QTest::newRow("absent") << R"({})"
                                << "fb" << 0.0 << "fb";
        QTest::newRow("boolean") << R"({"v": true})"
                                 << "true" << 0.0 << "true";
    }
    void valuesAreReadAsTheServerSentThem() {
        QFETCH(QString, json);
        QFETCH(QString, received);
        QFETCH(double, number);
        QFETCH(QString, text);
        const boost::json::object item = valuesItem(json.toStdString());
        QCOMPARE(asReceived(item, "v", QStringLiteral("fb")), received);
        QCOMPARE(numberAt(item, "v"), number);
        QCOMPARE(textAt(item, "v", QStringLiteral("fb")), text);
    }

    // The quantity's key keeps the barcode and the branch apart: glued together, these two
    // items would share one quantity.
    void keysKeepBarcodeAndBranchApart() {
        const auto first = valuesItem(R"({"barcode": "12", "branchName": "3A"})");
        const auto second = valuesItem(R"({"barcode": "123", "branchName": "A"})");
        QVERIFY(!(lowStockKey(first) == lowStockKey(second)));
        PurchaseQuantities quantities;
        quantities.insert(lowStockKey(first), QStringLiteral("5"));
        quantities.insert(lowStockKey(second), QStringLiteral("9"));
        QCOMPARE(quantities.size(), 2);
        QCOMPARE(quantities.value(lowStockKey(first)), QStringLiteral("5"));
        // The same product and branch is one item.
        QCOMPARE(lowStockKey(first), lowStockKey(valuesItem(R"({"barcode": "12", "branchName": "3A", "amount": 1})")));
    }

    void startingQuantityScalesTheRecommendation_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("quantity");
        QTest::newRow("a week of 12") << R"({"recommendedBuyQuantity": 12})" << 7 << "84.00";
        QTest::newRow("a month of 2.5") << R"({"recommendedBuyQuantity": 2.5})" << 30 << "75.00";
        QTest::newRow("absent") << R"({})" << 180 << "0.00";
        QTest::newRow("a text") << R"({"recommendedBuyQuantity": "4"})" << 7 << "0.00";
        QTest::newRow("a day of a third") << R"({"recommendedBuyQuantity": 0.335})" << 1 << "0.34";
    }
    void startingQuantityScalesTheRecommendation() {
        QFETCH(QString, json);
        QFETCH(int, days);
        QFETCH(QString, quantity);
        QCOMPARE(startingQuantity(valuesItem(json.toStdString()), days), quantity);
    }

    // Lines above 0 in list order, the quantity as typed; an item without a box counts as
    // "0"; a text that does not read stops the list before anything could be sent.
    void shoppingListKeepsWhatIsToBeBought() {
        const QList<boost::json::object> items{
            valuesItem(R"({"name": "Non", "barcode": "1", "branchName": "A", "measurementName": "kg"})"),
            valuesItem(R"({"name": "Sut", "barcode": "2", "branchName": "A"})"),
            valuesItem(R"({"name": "Choy", "barcode": "3", "branchName": "A"})"),
            valuesItem(R"({"name": "Tuz", "barcode": "4", "branchName": "A"})"),
        };
        PurchaseQuantities quantities;
        quantities.insert(lowStockKey(items[0]), QStringLiteral("84.00"));
        quantities.insert(lowStockKey(items[1]), QStringLiteral("-3"));
        quantities.insert(lowStockKey(items[3]), QStringLiteral(" 2.5 "));
        const boost::json::array lines = shoppingListLines(items, quantities);
        QCOMPARE(QString::fromStdString(toolkit::json::toText(lines)),
                 QStringLiteral(R"([{"name":"Non","barcode":"1","quantity":"84.00","unit":"kg"},)"
                                R"({"name":"Tuz","barcode":"4","quantity":" 2.5 ","unit":"dona"}])"));
    }

    void unreadableQuantitiesStopTheList_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("emptied") << "";
        QTest::newRow("decimal comma") << "1,5";
        QTest::newRow("words") << "ikki";
        QTest::newRow("not a number") << "nan";
        QTest::newRow("infinity") << "inf";
    }
    void unreadableQuantitiesStopTheList() {
        QFETCH(QString, typed);
        const QList<boost::json::object> items{valuesItem(R"({"name": "Non", "barcode": "1", "branchName": "A"})")};
        PurchaseQuantities quantities;
        quantities.insert(lowStockKey(items[0]), typed);
        try {
            shoppingListLines(items, quantities);
            QFAIL("an unreadable quantity made a list");
        } catch (const UnreadableQuantity& error) {
            QCOMPARE(error.text, typed);
        }
    }

    // The server's file name proposes one file: no folders, no characters a name may not
    // hold, never a name of dots; always a PDF.
    void fileNamesAreCleaned_data() {
        QTest::addColumn<std::optional<QString>>("server");
        QTest::addColumn<QString>("name");
        QTest::newRow("none") << std::optional<QString>() << "bozorlik-royxati.pdf";
        QTest::newRow("plain") << std::optional<QString>("royxat-12.pdf") << "royxat-12.pdf";
        QTest::newRow("folders") << std::optional<QString>("../../etc/passwd") << "passwd.pdf";
        QTest::newRow("windows folders") << std::optional<QString>("..\\..\\boot.ini") << "boot.ini.pdf";
        QTest::newRow("dots") << std::optional<QString>("..") << "bozorlik-royxati.pdf";
        QTest::newRow("controls") << std::optional<QString>(QStringLiteral("a\nb\u0001c?.pdf")) << "a_b_c_.pdf";
        QTest::newRow("empty") << std::optional<QString>("  ") << "bozorlik-royxati.pdf";
        QTest::newRow("no suffix") << std::optional<QString>("list") << "list.pdf";
    }
    void fileNamesAreCleaned() {
        QFETCH(std::optional<QString>, server);
        QFETCH(QString, name);
        QCOMPARE(shoppingListFileName(server), name);
    }
};

KAVSAR_TEST_APPLESS_MAIN(TestStockValues)
#include "test_stock_values.moc"

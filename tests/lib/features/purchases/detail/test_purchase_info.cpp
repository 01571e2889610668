#include "../purchase_fixture.h"
#include "features/purchases/detail/purchase_info_dialog.h"
#include "support/main/test_main.h"

#include "features/transfers/transfer_document.h"
#include "features/transfers/view/new_exchange_screen.h"
#include "features/transfers/view/transfer_list_page.h"
#include "kit/style/app_style.h"
#include "kit/widgets/sub_line_delegate.h"
#include "toolkit/json/json.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;
using namespace kavsar::purchases;
using namespace kavsar::testing;

namespace {

// Two lines bought in dollars (2 x 3 and 1.5 x 4), one in so'm with no buy price.
const QByteArray kDollarView = R"({"success":true,"object":{
 "purchase":{"id":"p-7","branch":{"id":"b-1","name":"Markaz"},"totalSum":151800,"paidSum":50000,"debtSum":101800},
 "purchaseProductGetDtoList":[
  {"productId":"pr-1","name":"Choy","measurement":"dona","quantity":3,"buyPrice":25300,"salePrice":31625,
   "totalSum":75900,"buyPriceDollar":2,"salePriceDollar":2.5,"buyPriceDollarCheck":true,"salePriceDollarCheck":true},
  {"productId":"pr-2","name":"Kofe","measurement":"kg","quantity":4,"buyPrice":18975,"salePrice":25000,
   "totalSum":75900,"buyPriceDollar":1.5,"buyPriceDollarCheck":true},
  {"productId":"pr-3","name":"Sovga","measurement":"dona","quantity":1,"buyPrice":0,"salePrice":5000,"totalSum":0}]}})";
// One line bought in dollars among lines bought in so'm.
const QByteArray kMixedView = R"({"success":true,"object":{
 "purchase":{"id":"p-6","branch":{"id":"b-1"},"totalSum":160500,"paidSum":0,"debtSum":160500},
 "purchaseProductGetDtoList":[
  {"productId":"pr-1","name":"Choy","measurement":"dona","quantity":20,"buyPrice":3700,"salePrice":4200,
   "totalSum":74000,"buyPriceDollar":0.29249,"buyPriceDollarCheck":true},
  {"productId":"pr-2","name":"Non","measurement":"dona","quantity":25,"buyPrice":3460,"salePrice":4000,
   "totalSum":86500}]}})";
const QByteArray kSomView = R"({"success":true,"object":{
 "purchase":{"id":"p-8","branch":{"id":"b-1"},"totalSum":100000,"paidSum":100000,"debtSum":0},
 "purchaseProductGetDtoList":[
  {"productId":"pr-1","name":"Non","measurement":"dona","quantity":10,"buyPrice":10000,"salePrice":12500,
   "totalSum":100000}]}})";

const QByteArray kNoLinesView = R"({"success":true,"object":{
 "purchase":{"id":"p-9","branch":{"id":"b-1"},"totalSum":0,"paidSum":0,"debtSum":0},
 "purchaseProductGetDtoList":[]}})";
const QByteArray kTransferBranches =
    R"({"success":true,"object":[{"id":"b-1","name":"Markaz"},{"id":"b-2","name":"Chilonzor"}]})";
const QByteArray kTransferStatuses = R"({"success":true,"object":[{"id":1,"status":"KUTILMOQDA"}]})";

QString somLine(const QTableWidget* lines, int row, int column) {
    return lines->item(row, column)->data(SubLineDelegate::SubLineRole).toString();
}

QStringList tileValues(QWidget& dialog) {
    QStringList values;
    for (QFrame* tile : dialog.findChildren<QFrame*>(QStringLiteral("purchaseInfoTile")))
        values.append(tile->findChild<QLabel*>(QStringLiteral("purchaseInfoTileValue"))->text());
    return values;
}

}  // namespace

class TestPurchaseInfo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_fixture = std::make_unique<PurchaseFixture>();
        m_window = std::make_unique<QWidget>();
        m_window->resize(1200, 900);
        m_window->show();
    }
    void cleanup() {
        m_window.reset();
        m_fixture.reset();
    }

    void marginFromSomPrices_data() {
        QTest::addColumn<double>("buy");
        QTest::addColumn<double>("sale");
        QTest::addColumn<QString>("margin");
        QTest::newRow("quarter") << 10000.0 << 12500.0 << QStringLiteral("25.0%");
        QTest::newRow("no buy price") << 0.0 << 5000.0 << QStringLiteral("0%");
        QTest::newRow("negative buy price") << -5.0 << 5000.0 << QStringLiteral("0%");
        QTest::newRow("below cost") << 300.0 << 200.0 << QStringLiteral("-33.3%");
    }
    void marginFromSomPrices() {
        QFETCH(double, buy);
        QFETCH(double, sale);
        QTEST(purchaseLineMargin(buy, sale), "margin");
    }

    void withoutThePermissionNothingIsAsked() {
        m_fixture->shell.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {QStringLiteral("EDIT_PURCHASE")},
                                    {});
        runTask(showPurchaseInfoDialog(*m_fixture->shell.client, *m_fixture->purchases, *m_fixture->shell.tr,
                                       m_fixture->formats->formatter(), m_window.get(), QStringLiteral("p-7")));
        QVERIFY(!m_window->findChild<PurchaseInfoDialog*>());
        QCOMPARE(m_fixture->count("GET", QStringLiteral("/api/purchase/view/p-7")), 0);
        QCOMPARE(toastTexts(), QStringList{QStringLiteral("Hisobotni ko'rish uchun ruxsat yo'q")});
    }

    void dollarLinesShowTheirDollarTotals() {
        m_fixture->server().on("GET", QStringLiteral("/api/purchase/view/p-7"), FakeResponse::json(200, kDollarView));
        PurchaseInfoDialog& dialog = opened(QStringLiteral("p-7"));
        QTRY_VERIFY(
            std::holds_alternative<kavsar::purchases::purchase_info_state::PurchaseInfoSuccess>(dialog.bloc().state()));
        QTRY_COMPARE(tileValues(dialog).size(), 4);
        const QStringList values = tileValues(dialog);
        QCOMPARE(values.at(0), QStringLiteral("$12.00"));
        // One line of three sold in dollars: the sale tile shows the whole in so'm, not $7.50.
        QVERIFY2(!values.at(1).contains(u'$'), qPrintable(values.at(1)));
        QVERIFY2(values.at(1).startsWith(QStringLiteral("199")), qPrintable(values.at(1)));
        QVERIFY(!values.at(2).contains(u'$'));
        auto* lines = dialog.findChild<QTableWidget*>(QStringLiteral("purchaseInfoLines"));
        QCOMPARE(lines->rowCount(), 3);
        QCOMPARE(lines->item(0, 1)->text(), QStringLiteral("3.0 dona"));
        // A dollar price reads "$" and its dollar figure, with its so'm figure on the small line
        // under it; a so'm price has no small line.
        QCOMPARE(lines->item(0, 2)->text(), QStringLiteral("$2.00"));
        QVERIFY(somLine(lines, 0, 2).startsWith(QStringLiteral("25")));
        QCOMPARE(lines->item(0, 3)->text(), QStringLiteral("$2.50"));
        QVERIFY(somLine(lines, 0, 3).startsWith(QStringLiteral("31")));
        QVERIFY(somLine(lines, 1, 3).isEmpty());
        QCOMPARE(lines->item(1, 5)->text(), QStringLiteral("$6.00"));
        QVERIFY(somLine(lines, 1, 5).startsWith(QStringLiteral("75")));
        QCOMPARE(lines->item(1, 5)->foreground().color(), QColor(0xef, 0x6c, 0x00));
        QCOMPARE(lines->item(2, 4)->text(), QStringLiteral("0%"));
        QVERIFY(!lines->item(2, 2)->text().contains(u'$'));
        QVERIFY(somLine(lines, 2, 2).isEmpty() && somLine(lines, 2, 5).isEmpty());
    }

    // Every sum, in dollars as in so'm, is written in the chosen number format.
    void theSumsAreInTheChosenFormat_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<QString>("buyTile");
        QTest::addColumn<QString>("buyTileSom");
        QTest::addColumn<QString>("paidTile");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("priceSom");
        QTest::newRow("space dot") << NumberFormatOption::spaceDot2 << "$12.00"
                                   << "151 800.00"
                                   << "50 000.00"
                                   << "$2.50"
                                   << "31 625.00";
        QTest::newRow("dot comma") << NumberFormatOption::dotComma2 << "$12,00"
                                   << "151.800,00"
                                   << "50.000,00"
                                   << "$2,50"
                                   << "31.625,00";
        QTest::newRow("comma dot") << NumberFormatOption::commaDot2 << "$12.00"
                                   << "151,800.00"
                                   << "50,000.00"
                                   << "$2.50"
                                   << "31,625.00";
        QTest::newRow("no decimals") << NumberFormatOption::space0 << "$12"
                                     << "151 800"
                                     << "50 000"
                                     << "$3"
                                     << "31 625";
    }
    void theSumsAreInTheChosenFormat() {
        QFETCH(NumberFormatOption, option);
        runTask(m_fixture->formats->setOption(option));
        m_fixture->server().on("GET", QStringLiteral("/api/purchase/view/p-7"), FakeResponse::json(200, kDollarView));
        PurchaseInfoDialog& dialog = opened(QStringLiteral("p-7"));
        QTRY_COMPARE(tileValues(dialog).size(), 4);
        const QStringList values = tileValues(dialog);
        QTEST(values.at(0), "buyTile");
        QTEST(dialog.findChild<QLabel*>(QStringLiteral("purchaseInfoTileSum"))->text(), "buyTileSom");
        QTEST(values.at(2), "paidTile");
        auto* lines = dialog.findChild<QTableWidget*>(QStringLiteral("purchaseInfoLines"));
        QTEST(lines->item(0, 3)->text(), "price");
        QTEST(somLine(lines, 0, 3), "priceSom");
    }

    // A purchase with one line of two bought in dollars shows its whole so'm total in the buy
    // tile, not the $5.85 of that line as if it were the total.
    void aPartInDollarsIsNoTotalInDollars() {
        m_fixture->server().on("GET", QStringLiteral("/api/purchase/view/p-6"), FakeResponse::json(200, kMixedView));
        PurchaseInfoDialog& dialog = opened(QStringLiteral("p-6"));
        QTRY_COMPARE(tileValues(dialog).size(), 4);
        const QStringList values = tileValues(dialog);
        QVERIFY2(values.at(0).startsWith(QStringLiteral("160")), qPrintable(values.at(0)));
        QVERIFY(!values.join(u' ').contains(u'$'));
        QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("purchaseInfoTileSum")));
    }

    // The four figures stand 200 wide in one row of a wide dialog and one under another, as
    // wide as their box, in a narrow one.
    void figuresWrapWithTheWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("fullWidth");
        QTest::newRow("wide") << 950 << 1 << false;
        QTest::newRow("narrow") << 500 << 4 << true;
    }
    void figuresWrapWithTheWidth() {
        QFETCH(int, width);
        QFETCH(int, rows);
        QFETCH(bool, fullWidth);
        m_fixture->server().on("GET", QStringLiteral("/api/purchase/view/p-8"), FakeResponse::json(200, kSomView));
        PurchaseInfoDialog& dialog = opened(QStringLiteral("p-8"));
        QTRY_COMPARE(tileValues(dialog).size(), 4);
        dialog.resize(width, 700);
        auto* box = dialog.findChild<QFrame*>(QStringLiteral("purchaseInfoSummary"));
        QTRY_VERIFY(box->isVisible());
        QTRY_VERIFY([&] {
            QSet<int> tops;
            for (QFrame* tile : box->findChildren<QFrame*>(QStringLiteral("purchaseInfoTile"))) {
                tops.insert(tile->y());
                const bool spans = tile->width() > 200;
                if (spans != fullWidth || (!fullWidth && tile->width() != 200))
                    return false;
            }
            return tops.size() == rows;
        }());
    }

    // The detail sits in the application's dialog frame: one title, and Escape closes it.
    void theDetailUsesTheDialogFrame() {
        m_fixture->server().on("GET", QStringLiteral("/api/purchase/view/p-8"), FakeResponse::json(200, kSomView));
        PurchaseInfoDialog& dialog = opened(QStringLiteral("p-8"));
        QTRY_COMPARE(tileValues(dialog).size(), 4);
        QCOMPARE(dialog.title(), m_fixture->shell.tr->text(QStringLiteral("purchase.header_title")));
        QCOMPARE(dialog.findChildren<QLabel*>(QStringLiteral("appDialogTitle")).size(), 1);
        // The actions read as their labels, each beside its icon.
        auto* transfer = dialog.findChild<QPushButton*>(QStringLiteral("purchaseInfoTransfer"));
        auto* print = dialog.findChild<QPushButton*>(QStringLiteral("purchaseInfoPrint"));
        QCOMPARE(transfer->text(), m_fixture->shell.tr->text(QStringLiteral("purchase.transfer_to_branch")));
        QCOMPARE(print->text(), QStringLiteral("Chop etish"));
        QVERIFY(!transfer->icon().isNull() && !print->icon().isNull());
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("purchaseInfoClose"))->text(), QStringLiteral("Yopish"));
        QTRY_VERIFY(dialog.isVisible());
        QPointer<PurchaseInfoDialog> shown(&dialog);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QTRY_VERIFY(!shown || !shown->isVisible());
    }

    // In the other languages the detail reads in them, and no header of its table is cut.
    void theDetailReadsInTheLanguage_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("firstTile");
        QTest::addColumn<QString>("close");
        QTest::newRow("ru") << QStringLiteral("ru") << QString::fromUtf8("Всего закуплено") << QString::fromUtf8("Закрыть");
        QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("Total bought") << QStringLiteral("Close");
    }
    void theDetailReadsInTheLanguage() {
        QFETCH(QString, language);
        // Drawn as the application draws it: headers in a heavier font with room around.
        qApp->setStyleSheet(AppStyle::styleSheet());
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        Tr& tr = *m_fixture->shell.tr;
        const auto backToUzbek = qScopeGuard([&tr] { tr.setLanguage(QStringLiteral("uz")); });
        QVERIFY(tr.setLanguage(language));
        m_fixture->server().on("GET", QStringLiteral("/api/purchase/view/p-8"), FakeResponse::json(200, kSomView));
        PurchaseInfoDialog& dialog = opened(QStringLiteral("p-8"));
        QTRY_COMPARE(tileValues(dialog).size(), 4);
        QTEST(dialog.findChild<QLabel*>(QStringLiteral("purchaseInfoTileTitle"))->text(), "firstTile");
        QTEST(dialog.findChild<QPushButton*>(QStringLiteral("purchaseInfoClose"))->text(), "close");
        auto* lines = dialog.findChild<QTableWidget*>(QStringLiteral("purchaseInfoLines"));
        QTRY_VERIFY(lines->isVisible());
        QFont heading = lines->horizontalHeader()->font();
        heading.setWeight(QFont::DemiBold);
        const QFontMetrics metrics(heading);
        for (int column = 1; column < lines->columnCount(); ++column) {
            const QString title = lines->horizontalHeaderItem(column)->text();
            // The sheet's padding is 8 on either side.
            QVERIFY2(lines->horizontalHeader()->sectionSize(column) >= metrics.horizontalAdvance(title) + 16,
                     qPrintable(title));
        }
    }

    void somPurchaseShowsNoDollars() {
        m_fixture->server().on("GET", QStringLiteral("/api/purchase/view/p-8"), FakeResponse::json(200, kSomView));
        PurchaseInfoDialog& dialog = opened(QStringLiteral("p-8"));
        QTRY_COMPARE(tileValues(dialog).size(), 4);
        for (const QString& value : tileValues(dialog))
            QVERIFY2(!value.contains(u'$'), qPrintable(value));
        // The sale figure is what the lines sell for: 10 at 12 500.
        QCOMPARE(tileValues(dialog).at(1), QStringLiteral("125 000.00"));
        auto* lines = dialog.findChild<QTableWidget*>(QStringLiteral("purchaseInfoLines"));
        QCOMPARE(lines->item(0, 4)->text(), QStringLiteral("25.0%"));
        for (int column = 0; column < lines->columnCount(); ++column)
            QVERIFY(!lines->item(0, column)->text().contains(u'$'));
    }

    void failedLoadEndsWithAToast_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("refused") << 404 << QByteArray(R"({"success":false})");
        // An answer without its lines: the load ends too instead of spinning on.
        QTest::newRow("unreadable") << 200 << QByteArray(R"({"success":true,"object":{"purchase":{}}})");
    }
    void failedLoadEndsWithAToast() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_fixture->server().on("GET", QStringLiteral("/api/purchase/view/p-7"), FakeResponse::json(status, body));
        PurchaseInfoDialog& dialog = opened(QStringLiteral("p-7"));
        QTRY_VERIFY(
            std::holds_alternative<kavsar::purchases::purchase_info_state::PurchaseInfoFailure>(dialog.bloc().state()));
        QTRY_COMPARE(toastTexts().size(), 1);
        QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("purchaseInfoPrint"))->isVisible());
        QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("purchaseInfoClose"))->isVisible());
    }

    void emptyPdfIsAnError() {
        m_fixture->server().on("GET", QStringLiteral("/api/purchase/view/p-8"), FakeResponse::json(200, kSomView));
        m_fixture->server().on("GET", QStringLiteral("/api/purchase/p-8/pdf"), FakeResponse::empty(200));
        PurchaseInfoDialog& dialog = opened(QStringLiteral("p-8"));
        auto* print = dialog.findChild<QPushButton*>(QStringLiteral("purchaseInfoPrint"));
        QTRY_VERIFY(print->isVisible());
        print->click();
        QTRY_COMPARE(toastTexts(), QStringList{QStringLiteral("PDF xatosi: PDF bo'sh qaytdi")});
        QVERIFY(!dialog.findChild<QFileDialog*>());
    }

    void pdfIsSavedWhereChosen() {
        m_fixture->server().on("GET", QStringLiteral("/api/purchase/view/p-8"), FakeResponse::json(200, kSomView));
        m_fixture->server().on("GET", QStringLiteral("/api/purchase/p-8/pdf"),
                               FakeResponse::text(200, QByteArray("%PDF-1.4 x"), "application/pdf"));
        PurchaseInfoDialog& dialog = opened(QStringLiteral("p-8"));
        auto* print = dialog.findChild<QPushButton*>(QStringLiteral("purchaseInfoPrint"));
        QTRY_VERIFY(print->isVisible());
        print->click();
        QFileDialog* chooser = nullptr;
        QTRY_VERIFY((chooser = dialog.findChild<QFileDialog*>(QStringLiteral("purchaseInfoSaveDialog"))));
        QVERIFY(chooser->selectedFiles().value(0).endsWith(QStringLiteral("harid_p-8.pdf")));
        QTemporaryDir folder;
        const QString path = QDir(folder.path()).filePath(QStringLiteral("harid_p-8.pdf"));
        chooser->selectFile(path);
        static_cast<QDialog*>(chooser)->accept();
        QTRY_COMPARE(toastTexts(), QStringList{QStringLiteral("PDF fayl saqlandi")});
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("%PDF-1.4 x"));
    }

    void cancelledSaveSaysNothing() {
        m_fixture->server().on("GET", QStringLiteral("/api/purchase/view/p-8"), FakeResponse::json(200, kSomView));
        m_fixture->server().on("GET", QStringLiteral("/api/purchase/p-8/pdf"),
                               FakeResponse::text(200, QByteArray("%PDF-1.4 x"), "application/pdf"));
        PurchaseInfoDialog& dialog = opened(QStringLiteral("p-8"));
        auto* print = dialog.findChild<QPushButton*>(QStringLiteral("purchaseInfoPrint"));
        QTRY_VERIFY(print->isVisible());
        print->click();
        QFileDialog* chooser = nullptr;
        QTRY_VERIFY((chooser = dialog.findChild<QFileDialog*>(QStringLiteral("purchaseInfoSaveDialog"))));
        chooser->reject();
        QTRY_VERIFY(!dialog.findChild<QFileDialog*>(QStringLiteral("purchaseInfoSaveDialog")));
        QTest::qWait(50);
        QVERIFY(toastTexts().isEmpty());
    }

    void aPurchasedLineBecomesATransferLine() {
        PurchaseProductGetDtoList line;
        line.productId = QStringLiteral("pr-2");
        line.productTypePriceId = QStringLiteral("v-4");
        line.name = QStringLiteral("Kofe");
        line.measurement = QStringLiteral("kg");
        line.quantity = 2.5;
        line.buyPrice = 18975;
        line.salePrice = 25000;
        line.buyPriceDollar = 1.5;
        line.buyPriceDollarCheck = true;
        kavsar::transfers::TransferLine expected;
        expected.productId = QStringLiteral("pr-2");
        expected.productTypePriceId = QStringLiteral("v-4");
        expected.name = QStringLiteral("Kofe");
        expected.measurementName = QStringLiteral("kg");
        expected.amount = 2.5;
        expected.buyPrice = 18975;
        expected.salePrice = 25000;
        expected.distributedPrice = 18975;
        expected.quantityText = QStringLiteral("2.5");
        QCOMPARE(purchaseTransferLine(line), expected);
    }

    void aPurchaseWithoutLinesCannotBeMoved() {
        m_fixture->server().on("GET", QStringLiteral("/api/purchase/view/p-9"), FakeResponse::json(200, kNoLinesView));
        PurchaseInfoDialog& dialog = opened(QStringLiteral("p-9"));
        auto* transfer = dialog.findChild<QPushButton*>(QStringLiteral("purchaseInfoTransfer"));
        QTRY_VERIFY(transfer->isVisible());
        transfer->click();
        QTRY_COMPARE(
            toastTexts(),
            QStringList{QStringLiteral("O‘tkazma uchun mahsulotlarni olishda xatolik: Harid mahsulotlari topilmadi")});
        QTRY_VERIFY(!m_window->findChild<QDialog*>(QStringLiteral("purchaseTransferProgress")));
        QVERIFY(dialog.isVisible());
        QVERIFY(!m_window->findChild<kavsar::transfers::NewExchangeScreen*>());
    }

    // The goods go from the purchase's branch, though the user's first branch is another; the
    // lines are the purchase's and no other can be searched for; the saved transfer leads to
    // the transfers page.
    void theGoodsMoveOnFromThePurchasesBranch() {
        m_fixture->server().on("GET", QStringLiteral("/api/purchase/view/p-7"), FakeResponse::json(200, kDollarView));
        m_fixture->server().on("GET", QStringLiteral("/api/branch/get-by-business/biz-1"),
                               FakeResponse::json(200, kTransferBranches));
        m_fixture->server().on("GET", QStringLiteral("/api/exchange/status/getAllStatus"),
                               FakeResponse::json(200, kTransferStatuses));
        m_fixture->server().on("POST", QStringLiteral("/api/exchange-product-branch"),
                               FakeResponse::json(200, QByteArray(R"({"success":true,"object":null})")));
        m_fixture->shell.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {QStringLiteral("VIEW_PURCHASE")},
                                    {branch(QStringLiteral("b-2"), QStringLiteral("Chilonzor")),
                                     branch(QStringLiteral("b-1"), QStringLiteral("Markaz"))});
        showPurchaseInfoDialog(*m_fixture->shell.client, *m_fixture->purchases, *m_fixture->shell.tr,
                               m_fixture->formats->formatter(), m_window.get(), QStringLiteral("p-7"));
        PurchaseInfoDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = m_window->findChild<PurchaseInfoDialog*>()));
        auto* transfer = dialog->findChild<QPushButton*>(QStringLiteral("purchaseInfoTransfer"));
        QTRY_VERIFY(transfer->isVisible());
        transfer->click();

        kavsar::transfers::NewExchangeScreen* editor = nullptr;
        QTRY_VERIFY((editor = m_window->findChild<kavsar::transfers::NewExchangeScreen*>()));
        QTRY_VERIFY(!m_window->findChild<PurchaseInfoDialog*>());
        QVERIFY(editor->isWindow());
        QVERIFY(!editor->findChild<QLineEdit*>(QStringLiteral("newExchangeSearch"))->isVisibleTo(editor));
        QTRY_VERIFY(editor->bloc().state().loaded);
        QCOMPARE(editor->bloc().state().document.senderId, std::optional<QString>(QStringLiteral("b-1")));
        QCOMPARE(editor->bloc().state().document.receiverId, std::optional<QString>(QStringLiteral("b-2")));

        editor->findChild<QPushButton*>(QStringLiteral("newExchangeSave"))->click();
        QTRY_COMPARE(m_fixture->count("POST", QStringLiteral("/api/exchange-product-branch")), 1);
        const boost::json::object body =
            m_fixture->lastRequest("POST", QStringLiteral("/api/exchange-product-branch"))->json().as_object();
        QCOMPARE(toolkit::json::toText(body.at("shippedBranchId")), std::string(R"("b-1")"));
        QCOMPARE(toolkit::json::toText(body.at("exchangeProductDTOS")),
                 std::string("[{\"productExchangeId\":\"pr-1\",\"productTypePriceId\":null,\"name\":\"Choy\","
                             "\"buyPrice\":25300.0,\"distributedPrice\":25300.0,\"exchangeProductQuantity\":3.0},"
                             "{\"productExchangeId\":\"pr-2\",\"productTypePriceId\":null,\"name\":\"Kofe\","
                             "\"buyPrice\":18975.0,\"distributedPrice\":18975.0,\"exchangeProductQuantity\":4.0},"
                             "{\"productExchangeId\":\"pr-3\",\"productTypePriceId\":null,\"name\":\"Sovga\","
                             "\"buyPrice\":0.0,\"distributedPrice\":0.0,\"exchangeProductQuantity\":1.0}]"));
        QTRY_VERIFY_WITH_TIMEOUT(m_window->findChild<kavsar::transfers::BarzadanBazagaScreen*>(), 5000);
        QVERIFY(!m_window->findChild<kavsar::transfers::NewExchangeScreen*>());
    }

    void anEditorLeftUnsavedLeadsNowhere() {
        m_fixture->server().on("GET", QStringLiteral("/api/purchase/view/p-8"), FakeResponse::json(200, kSomView));
        PurchaseInfoDialog& dialog = opened(QStringLiteral("p-8"));
        auto* transfer = dialog.findChild<QPushButton*>(QStringLiteral("purchaseInfoTransfer"));
        QTRY_VERIFY(transfer->isVisible());
        transfer->click();
        kavsar::transfers::NewExchangeScreen* editor = nullptr;
        QTRY_VERIFY((editor = m_window->findChild<kavsar::transfers::NewExchangeScreen*>()));
        editor->findChild<QPushButton*>(QStringLiteral("newExchangeBack"))->click();
        QTRY_VERIFY(!m_window->findChild<kavsar::transfers::NewExchangeScreen*>());
        QTest::qWait(50);
        QVERIFY(!m_window->findChild<kavsar::transfers::BarzadanBazagaScreen*>());
    }

private:
    PurchaseInfoDialog& opened(const QString& id) {
        m_fixture->shell.setSession(QStringLiteral("biz-1"), QStringLiteral("u-1"), {QStringLiteral("VIEW_PURCHASE")},
                                    {});
        showPurchaseInfoDialog(*m_fixture->shell.client, *m_fixture->purchases, *m_fixture->shell.tr,
                               m_fixture->formats->formatter(), m_window.get(), id);
        PurchaseInfoDialog* dialog = nullptr;
        [&] { QTRY_VERIFY((dialog = m_window->findChild<PurchaseInfoDialog*>())); }();
        return *dialog;
    }
    QStringList toastTexts() const {
        QStringList texts;
        for (QFrame* toast : m_window->findChildren<QFrame*>(QStringLiteral("appToast"))) {
            if (auto* message = toast->findChild<QLabel*>(QStringLiteral("appToastMessage")))
                texts.append(message->text());
        }
        return texts;
    }

    std::unique_ptr<PurchaseFixture> m_fixture;
    std::unique_ptr<QWidget> m_window;
};

KAVSAR_TEST_MAIN(TestPurchaseInfo)
#include "test_purchase_info.moc"

#include "core/formats/number_format.h"
#include "core/storage/persistent_storage.h"
#include "core/translation/tr.h"
#include "features/purchases/editor/bloc/edit_purchase_state.h"
#include "features/purchases/editor/view/purchase_totals.h"
#include "features/settings/scales/scale_product_sync.h"
#include "kit/style/app_icons.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar;
using namespace kavsar::purchases;

namespace {

struct TotalsLine {
    bool dollar;
    double buyPrice;
    double buyPriceDollar;
    double quantity;
};
struct TotalsPayment {
    double paid;
    bool dollar;
};

EditPurchaseState totalsState(double rate, const QList<TotalsLine>& lines, const QList<TotalsPayment>& payments) {
    EditPurchaseState state;
    state.currency = rate;
    for (const TotalsLine& l : lines) {
        PurchaseProductsDto line;
        line.isBuyPriceDollar = l.dollar;
        line.buyPrice = l.buyPrice;
        line.buyPriceDollar = l.buyPriceDollar;
        line.purchasedQuantity = l.quantity;
        state.purchaseUploadModel.purchaseProductsDto.append(line);
    }
    for (const TotalsPayment& p : payments) {
        PaymentPurchaseDto payment;
        payment.paidSum = p.paid;
        payment.isDollar = p.dollar;
        state.purchaseUploadModel.paymentPurchaseDtoList.append(payment);
    }
    return state;
}

}  // namespace

Q_DECLARE_METATYPE(EditPurchaseState)

class TestPurchaseTotals : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_settings = std::make_unique<QSettings>(m_dir.filePath(QStringLiteral("p.ini")), QSettings::IniFormat);
        m_tr = std::make_unique<Tr>(*m_settings, QStringLiteral("uz_UZ"));
        m_formats = std::make_unique<NumberFormatStore>(PersistentStorage(
            std::make_shared<QSettings>(m_dir.filePath(QStringLiteral("f.ini")), QSettings::IniFormat)));
    }
    void cleanup() { runTask(m_formats->setOption(NumberFormatOption::spaceDot2)); }

    void iconsExist();
    void displaySums_data();
    void displaySums();
    void widgetsShowTheDisplaySums();
    void sumsAreInTheChosenFormat_data();
    void sumsAreInTheChosenFormat();
    void savedMessageTellsTheScales_data();
    void savedMessageTellsTheScales();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<Tr> m_tr;
    std::unique_ptr<NumberFormatStore> m_formats;
};

void TestPurchaseTotals::iconsExist() {
    for (const char* name :
         {"shopping_cart", "payments", "hourglass_empty", "account_balance_wallet", "cleaning_services"})
        QVERIFY2(AppIcons::exists(QString::fromLatin1(name)), name);
}

void TestPurchaseTotals::displaySums_data() {
    QTest::addColumn<EditPurchaseState>("state");
    QTest::addColumn<double>("goods");
    QTest::addColumn<double>("paid");
    QTest::newRow("so'm lines and payments")
        << totalsState(12500, {{false, 1000, 0, 4}, {false, 250.5, 0, 2}}, {{3000, false}}) << 4501.0 << 3000.0;
    QTest::newRow("dollars at the rate") << totalsState(12500, {{true, 125000, 10, 3}, {false, 1000, 0, 1}},
                                                        {{2, true}, {1000, false}})
                                         << 376000.0 << 26000.0;
    QTest::newRow("no rate known: 12800 a dollar")
        << totalsState(0, {{true, 0, 10, 2}}, {{1, true}}) << 256000.0 << 12800.0;
    QTest::newRow("a dollar line without a dollar price counts its so'm price")
        << totalsState(12500, {{true, 90000, 0, 2}}, {}) << 180000.0 << 0.0;
    QTest::newRow("paid more than the goods cost")
        << totalsState(12500, {{false, 1000, 0, 1}}, {{1500, false}}) << 1000.0 << 1500.0;
}

void TestPurchaseTotals::displaySums() {
    QFETCH(EditPurchaseState, state);
    QFETCH(double, goods);
    QFETCH(double, paid);
    QCOMPARE(purchaseDisplayGoodsSum(state), goods);
    QCOMPARE(purchaseDisplayPaidSum(state), paid);
}

void TestPurchaseTotals::widgetsShowTheDisplaySums() {
    EditPurchaseState state = totalsState(0, {{true, 0, 10, 2}, {false, 1000, 0, 1.5}}, {{300000, false}});
    state.totalOutlaySum = 5000;
    PurchaseTotalsBox box(*m_tr, *m_formats);
    box.render(state);
    const QStringList lines = box.lines();
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines[0], m_tr->text(QStringLiteral("purchase_form.total_products")) + QStringLiteral(": 3"));
    QVERIFY2(lines[1].endsWith(QStringLiteral(": 257 500.00 So'm")), qPrintable(lines[1]));
    QVERIFY2(lines[3].endsWith(QStringLiteral(": 262 500.00 So'm")), qPrintable(lines[3]));
    // 257500 so'm at 12800 so'm a dollar.
    QVERIFY2(lines[4].endsWith(QStringLiteral(": $20.12")), qPrintable(lines[4]));

    PurchaseSummaryGrid grid(*m_tr, *m_formats);
    grid.render(state);
    const QStringList cells = grid.cells();
    QCOMPARE(cells.size(), 4);
    const QString rest = QStringLiteral(": -42 500.00");
    // Remaining and debt are the same amount, negative when more was paid than the goods cost.
    QCOMPARE(cells[2], m_tr->text(QStringLiteral("purchase_summary.remaining")) + rest);
    QCOMPARE(cells[3], m_tr->text(QStringLiteral("purchase_summary.debt")) + rest);
}

void TestPurchaseTotals::sumsAreInTheChosenFormat_data() {
    QTest::addColumn<NumberFormatOption>("option");
    QTest::addColumn<QStringList>("values");  // goods, costs, both, dollars; then the summary's total and rest
    QTest::newRow("space dot") << NumberFormatOption::spaceDot2
                               << QStringList{"1 605 000.50 So'm", "12 500.00 So'm", "1 617 500.50 So'm", "$128.40",
                                              "1 605 000.50", "-394 999.50"};
    QTest::newRow("dot comma") << NumberFormatOption::dotComma2
                               << QStringList{"1.605.000,50 So'm", "12.500,00 So'm", "1.617.500,50 So'm", "$128,40",
                                              "1.605.000,50", "-394.999,50"};
    QTest::newRow("comma dot") << NumberFormatOption::commaDot2
                               << QStringList{"1,605,000.50 So'm", "12,500.00 So'm", "1,617,500.50 So'm", "$128.40",
                                              "1,605,000.50", "-394,999.50"};
    QTest::newRow("no decimals") << NumberFormatOption::space0
                                 << QStringList{"1 605 001 So'm", "12 500 So'm", "1 617 501 So'm", "$128", "1 605 001",
                                                "-395 000"};
}

void TestPurchaseTotals::sumsAreInTheChosenFormat() {
    QFETCH(NumberFormatOption, option);
    QFETCH(QStringList, values);
    // 10 at 160 500.05 is 1 605 000.50 so'm, $128.40 at 12 500; 2 000 000 paid.
    EditPurchaseState state = totalsState(12500, {{false, 160500.05, 0, 10}}, {{2000000, false}});
    state.totalOutlaySum = 12500;
    runTask(m_formats->setOption(option));
    PurchaseTotalsBox box(*m_tr, *m_formats);
    box.render(state);
    PurchaseSummaryGrid grid(*m_tr, *m_formats);
    grid.render(state);
    QStringList shown;
    for (const QString& line : box.lines().mid(1))
        shown << line.section(QStringLiteral(": "), 1);
    shown << grid.cells()[0].section(QStringLiteral(": "), 1) << grid.cells()[2].section(QStringLiteral(": "), 1);
    QCOMPARE(shown, values);
}

void TestPurchaseTotals::savedMessageTellsTheScales_data() {
    QTest::addColumn<int>("matched");
    QTest::addColumn<int>("written");
    QTest::addColumn<bool>("deferred");
    QTest::addColumn<QString>("message");
    QTest::newRow("none on a scale") << 0 << 0 << false << QStringLiteral("<done>");
    QTest::newRow("all written") << 4 << 4 << false
                                 << QStringLiteral("Xarid saqlandi va 4 ta tarozi yozuvi yangilandi.");
    QTest::newRow("three of four") << 4 << 3 << false
                                   << QStringLiteral("Xarid saqlandi. 3/4 ta tarozi yozuvi yangilandi.");
    QTest::newRow("put off") << 0 << 0 << true
                             << QStringLiteral("Xarid saqlandi. Tarozi bilan sinxronlash keyinga qoldi.");
}

void TestPurchaseTotals::savedMessageTellsTheScales() {
    QFETCH(int, matched);
    QFETCH(int, written);
    QFETCH(bool, deferred);
    QFETCH(QString, message);
    if (message == QStringLiteral("<done>"))
        message = m_tr->text(QStringLiteral("Muvaffaqiyatli amalga oshdi"));
    QCOMPARE(purchaseSavedMessage(kavsar::settings::ScaleProductSyncResult{matched, written, deferred}, *m_tr),
             message);
}

KAVSAR_TEST_MAIN(TestPurchaseTotals)
#include "test_purchase_totals.moc"

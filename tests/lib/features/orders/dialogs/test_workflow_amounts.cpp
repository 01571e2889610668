#include "lib/features/orders/dialogs/optional_metatypes.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "core/translation/tr.h"
#include "features/orders/dialogs/workflow_amounts.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace kavsar::orders;

namespace {

WaitingProductUpdate line(double quantity, double salePrice, std::optional<double> available = std::nullopt,
                          std::optional<double> amount = std::nullopt) {
    WaitingProductUpdate made;
    made.productId = QStringLiteral("p-1");
    made.quantity = quantity;
    made.salePrice = salePrice;
    made.totalPrice = quantity * salePrice;
    made.availableAmount = available;
    made.amount = amount;
    return made;
}

using Value = WorkflowAmountInputFormatter::Value;

}  // namespace

Q_DECLARE_METATYPE(WorkflowProductLines)

class TestWorkflowAmounts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void numbersAreGroupedWithDecimalsOnlyWhenNotWhole_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 4321.0 << QStringLiteral("4 321");
        QTest::newRow("fraction") << 4321.5 << QStringLiteral("4 321.50");
        QTest::newRow("negative") << -9876543.0 << QStringLiteral("-9 876 543");
        QTest::newRow("below one") << 0.25 << QStringLiteral("0.25");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0");
        QTest::newRow("three digits") << 999.0 << QStringLiteral("999");
        QTest::newRow("millions and a half") << 1500000.5 << QStringLiteral("1 500 000.50");
        QTest::newRow("rounds up into a new group") << 999.999 << QStringLiteral("1 000.00");
        QTest::newRow("negative fraction") << -1234.5 << QStringLiteral("-1 234.50");
    }
    void numbersAreGroupedWithDecimalsOnlyWhenNotWhole() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(workflowNumber(value), text);
    }

    // A sum of money is written in the chosen number format, with the som in the interface
    // language after it.
    void sumsAreWrittenInTheChosenFormat_data() {
        QTest::addColumn<kavsar::NumberFormatOption>("option");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        using kavsar::NumberFormatOption;
        QTest::newRow("space dot, whole") << NumberFormatOption::spaceDot2 << 4321.0 << QStringLiteral("4 321.00");
        QTest::newRow("dot comma") << NumberFormatOption::dotComma2 << 1500000.5 << QStringLiteral("1.500.000,50");
        QTest::newRow("comma dot, negative") << NumberFormatOption::commaDot2 << -9876543.0
                                             << QStringLiteral("-9,876,543.00");
        QTest::newRow("no decimals, rounded") << NumberFormatOption::space0 << 1234.5 << QStringLiteral("1 235");
        QTest::newRow("below one") << NumberFormatOption::dotComma2 << 0.25 << QStringLiteral("0,25");
    }
    void sumsAreWrittenInTheChosenFormat() {
        QFETCH(kavsar::NumberFormatOption, option);
        QFETCH(double, value);
        QFETCH(QString, text);
        const kavsar::AppNumberFormatter money(kavsar::configOf(option));
        QTemporaryDir dir;
        QSettings preferences(dir.filePath(QStringLiteral("p.ini")), QSettings::IniFormat);
        kavsar::Tr tr(preferences, QStringLiteral("uz"));
        QCOMPARE(workflowMoney(tr, money, value), text + QStringLiteral(" so‘m"));
        QVERIFY(tr.setLanguage(QStringLiteral("ru")));
        QCOMPARE(workflowMoney(tr, money, value), text + QStringLiteral(" сум"));
    }

    void typedAmountsAreRead_data() {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<std::optional<double>>("number");
        QTest::newRow("none") << std::optional<QString>() << std::optional<double>();
        QTest::newRow("empty") << std::optional<QString>(QString()) << std::optional<double>();
        QTest::newRow("spaces only") << std::optional<QString>(QStringLiteral("   ")) << std::optional<double>();
        QTest::newRow("grouped") << std::optional<QString>(QStringLiteral("1 500 000.50"))
                                 << std::optional<double>(1500000.5);
        QTest::newRow("comma") << std::optional<QString>(QStringLiteral("12,5")) << std::optional<double>(12.5);
        QTest::newRow("leading point") << std::optional<QString>(QStringLiteral(".5")) << std::optional<double>(0.5);
        QTest::newRow("trailing point") << std::optional<QString>(QStringLiteral("5.")) << std::optional<double>(5.0);
        QTest::newRow("negative") << std::optional<QString>(QStringLiteral("-3")) << std::optional<double>(-3.0);
        QTest::newRow("letters") << std::optional<QString>(QStringLiteral("12a")) << std::optional<double>();
        QTest::newRow("two points") << std::optional<QString>(QStringLiteral("1.2.3")) << std::optional<double>();
        QTest::newRow("nan") << std::optional<QString>(QStringLiteral("nan")) << std::optional<double>();
        QTest::newRow("infinity") << std::optional<QString>(QStringLiteral("inf")) << std::optional<double>();
        QTest::newRow("overflow") << std::optional<QString>(QStringLiteral("1") + QString(400, u'0'))
                                  << std::optional<double>();
    }
    void typedAmountsAreRead() {
        QFETCH(std::optional<QString>, text);
        QFETCH(std::optional<double>, number);
        QCOMPARE(parseWorkflowNumber(text), number);
    }

    void theAmountFieldFormatsAsTheUserTypes_data() {
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("shownCursor");
        QTest::newRow("empty stays empty") << QStringLiteral("1") << QString() << 0 << QString() << 0;
        QTest::newRow("grouped") << QStringLiteral("987 654") << QStringLiteral("987 6543") << 8
                                 << QStringLiteral("9 876 543") << 9;
        QTest::newRow("comma is a point")
            << QStringLiteral("12") << QStringLiteral("12,") << 3 << QStringLiteral("12.") << 3;
        QTest::newRow("comma with decimals")
            << QStringLiteral("12.") << QStringLiteral("12.5") << 4 << QStringLiteral("12.5") << 4;
        QTest::newRow("leading point") << QString() << QStringLiteral(".") << 1 << QStringLiteral("0.") << 1;
        QTest::newRow("letter refused") << QStringLiteral("12") << QStringLiteral("12a") << 3 << QStringLiteral("12")
                                        << 2;
        QTest::newRow("second point refused")
            << QStringLiteral("1.2") << QStringLiteral("1.2.") << 4 << QStringLiteral("1.2") << 3;
        QTest::newRow("minus refused") << QStringLiteral("5") << QStringLiteral("-5") << 1 << QStringLiteral("5") << 1;
        QTest::newRow("leading zeros stay")
            << QStringLiteral("00") << QStringLiteral("007") << 3 << QStringLiteral("007") << 3;
        QTest::newRow("typed space vanishes")
            << QStringLiteral("1 234") << QStringLiteral("1 2 34") << 4 << QStringLiteral("1 234") << 3;
        // A digit put after the first one: the cursor stays right after it.
        QTest::newRow("inside the number")
            << QStringLiteral("1 234") << QStringLiteral("15 234") << 2 << QStringLiteral("15 234") << 2;
        QTest::newRow("cursor beyond the text")
            << QStringLiteral("12") << QStringLiteral("123") << 99 << QStringLiteral("123") << 3;
    }
    void theAmountFieldFormatsAsTheUserTypes() {
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(int, cursor);
        QFETCH(QString, shown);
        QFETCH(int, shownCursor);
        const Value old{oldText, int(oldText.size())};
        const Value result = WorkflowAmountInputFormatter().formatEditUpdate(old, {newText, cursor});
        QCOMPARE(result.text, shown);
        QCOMPARE(result.cursor, shownCursor);
    }

    void theRemainderIsTheLinesLessTheAdvanceInWholeTiyins_data() {
        QTest::addColumn<WorkflowProductLines>("lines");
        QTest::addColumn<double>("advance");
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("remaining");
        QTest::newRow("no lines") << WorkflowProductLines{} << 0.0 << 0.0 << 0.0;
        QTest::newRow("two lines") << WorkflowProductLines{line(2, 4000), line(1.5, 1000)} << 500.0 << 9500.0 << 9000.0;
        QTest::newRow("advance above the lines") << WorkflowProductLines{line(1, 100)} << 150.0 << 100.0 << 0.0;
        // 3 × 0.1 is 0.30000000000000004 in binary: unrounded, a payment of a fraction of a
        // tiyin would still be asked for.
        QTest::newRow("paid in full, binary fractions") << WorkflowProductLines{line(3, 0.1)} << 0.3 << 3 * 0.1 << 0.0;
        QTest::newRow("a fraction of a tiyin below the advance")
            << WorkflowProductLines{line(1, 1000.004)} << 1000.0 << 1000.004 << 0.0;
        QTest::newRow("rounded to the tiyin") << WorkflowProductLines{line(1, 1000.005)} << 0.0 << 1000.005 << 1000.01;
    }
    void theRemainderIsTheLinesLessTheAdvanceInWholeTiyins() {
        QFETCH(WorkflowProductLines, lines);
        QFETCH(double, advance);
        QFETCH(double, total);
        QFETCH(double, remaining);
        QCOMPARE(workflowProductsTotal(lines), total);
        // Exactly: QCOMPARE would take a leftover of 1e-17 for zero.
        const double left = workflowRemainingAfterProducts(lines, advance);
        QVERIFY2(left == remaining, qPrintable(QString::number(left, 'g', 17)));
    }

    void aLineIsShortOnlyAgainstItsAvailableAmount_data() {
        QTest::addColumn<WorkflowProductLines>("lines");
        QTest::addColumn<bool>("insufficient");
        QTest::newRow("no lines") << WorkflowProductLines{} << false;
        QTest::newRow("enough") << WorkflowProductLines{line(2, 10, 5)} << false;
        QTest::newRow("exactly the stock") << WorkflowProductLines{line(5, 10, 5)} << false;
        QTest::newRow("one line above") << WorkflowProductLines{line(1, 10, 5), line(3, 10, 2.5)} << true;
        QTest::newRow("none in stock") << WorkflowProductLines{line(0.5, 10, 0)} << true;
        QTest::newRow("no stock figure") << WorkflowProductLines{line(100, 10)} << false;
        // "amount" counts in the product dialog, never here.
        QTest::newRow("amount only") << WorkflowProductLines{line(9, 10, std::nullopt, 1)} << false;
    }
    void aLineIsShortOnlyAgainstItsAvailableAmount() {
        QFETCH(WorkflowProductLines, lines);
        QFETCH(bool, insufficient);
        QCOMPARE(workflowHasInsufficientProduct(lines), insufficient);
    }
};

KAVSAR_TEST_MAIN(TestWorkflowAmounts)
#include "test_workflow_amounts.moc"

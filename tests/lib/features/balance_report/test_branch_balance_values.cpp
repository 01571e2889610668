#include "core/formats/number_format.h"
#include "features/balance_report/branch_balances/branch_balance.h"
#include "number_format_option_metatype.h"
#include "support/main/test_main.h"
#include "toolkit/json/json.h"

#include <QTest>

#include <boost/json/parse.hpp>

#include <optional>

using namespace kavsar;
using namespace kavsar::balance_report;

Q_DECLARE_METATYPE(std::optional<double>)

namespace {

const char* const kBalanceAnswerWithOddRows =
    "{\"success\": true, \"object\": [{\"branchId\": 7, \"branchName\": \"Markaz\", \"somBalance\": \"250.5\","
    " \"dollarBalance\": -20.5, \"description\": \"kassa\"}, 5, {\"somBalance\": \"abc\"}]}";

}  // namespace

class TestBranchBalanceValues : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void amountsAreShownWithTwoDecimalsInGroups_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("shown");
        QTest::newRow("groups of three") << 7654321.456 << QStringLiteral("7 654 321.46");
        QTest::newRow("negative") << -1234.5 << QStringLiteral("-1 234.50");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0.00");
        QTest::newRow("tiny negative is no -0.00") << -0.004 << QStringLiteral("0.00");
        QTest::newRow("half a cent rounds away") << 0.005 << QStringLiteral("0.01");
        QTest::newRow("millions") << 1500000.0 << QStringLiteral("1 500 000.00");
    }
    void amountsAreShownWithTwoDecimalsInGroups() {
        QFETCH(double, amount);
        QFETCH(QString, shown);
        QCOMPARE(balanceMoneyText(amount), shown);
    }

    void balancesAreReadFromNumbersAndNumberTexts_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<double>("read");
        QTest::newRow("number") << QByteArray("1500000") << 1500000.0;
        QTest::newRow("decimal") << QByteArray("-20.5") << -20.5;
        QTest::newRow("text") << QByteArray("\"250.5\"") << 250.5;
        QTest::newRow("not a number") << QByteArray("\"abc\"") << 0.0;
        QTest::newRow("nan text") << QByteArray("\"nan\"") << 0.0;
        QTest::newRow("decimal comma") << QByteArray("\"1,5\"") << 0.0;
        QTest::newRow("null") << QByteArray("null") << 0.0;
        QTest::newRow("object") << QByteArray("{}") << 0.0;
    }
    void balancesAreReadFromNumbersAndNumberTexts() {
        QFETCH(QByteArray, json);
        QFETCH(double, read);
        const QByteArray body = "{\"object\": [{\"branchId\": 1, \"somBalance\": " + json + ", \"dollarBalance\": " +
                                json + "}, {\"branchId\": 2}]}";
        const QList<BranchBalance> branches = branchBalancesOf(boost::json::parse(body.toStdString()));
        QCOMPARE(branches.size(), 2);
        QCOMPARE(branches[0].somBalance, read);
        QCOMPARE(branches[0].dollarBalance, read);
        QCOMPARE(branches[1].somBalance, 0.0);
    }

    void theListKeepsTheAnswersOrderAndSkipsWhatIsNoBranch() {
        const QList<BranchBalance> branches = branchBalancesOf(boost::json::parse(kBalanceAnswerWithOddRows));
        QCOMPARE(branches.size(), 2);
        QCOMPARE(branches[0].branchId, QStringLiteral("7"));
        QCOMPARE(branches[0].branchName, std::optional<QString>(QStringLiteral("Markaz")));
        QCOMPARE(branches[0].somBalance, 250.5);
        QCOMPARE(branches[0].dollarBalance, -20.5);
        QCOMPARE(branches[0].description, std::optional<QString>(QStringLiteral("kassa")));
        QCOMPARE(branches[1].branchName, std::nullopt);
        QCOMPARE(branches[1].somBalance, 0.0);
        QCOMPARE(branches[1].description, std::nullopt);
        // An "object" that is no list, or no "object" at all, is no branch.
        QVERIFY(branchBalancesOf(boost::json::parse("{\"object\": {\"branchId\": \"b-1\"}}")).isEmpty());
        QVERIFY(branchBalancesOf(boost::json::parse("[{\"branchId\": \"b-1\"}]")).isEmpty());
    }

    // What the edit dialog shows is read back to the same cents, in every format.
    void fieldsAreFilledAndReadInTheChosenFormat_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("shown");
        QTest::newRow("space dot") << NumberFormatOption::spaceDot2 << 1234.5 << QStringLiteral("1 234.50");
        QTest::newRow("dot comma") << NumberFormatOption::dotComma2 << 1234.5 << QStringLiteral("1.234,50");
        QTest::newRow("comma dot") << NumberFormatOption::commaDot2 << 1234567.891 << QStringLiteral("1,234,567.89");
        QTest::newRow("no fraction keeps cents") << NumberFormatOption::space0 << 1234.5 << QStringLiteral("1 234.50");
        QTest::newRow("negative") << NumberFormatOption::spaceDot2 << -20.5 << QStringLiteral("-20.50");
        QTest::newRow("tiny negative") << NumberFormatOption::spaceDot2 << -0.004 << QStringLiteral("0.00");
    }
    void fieldsAreFilledAndReadInTheChosenFormat() {
        QFETCH(NumberFormatOption, option);
        QFETCH(double, amount);
        QFETCH(QString, shown);
        const NumFormatConfig format = configOf(option);
        QCOMPARE(balanceFieldText(amount, format), shown);
        QCOMPARE(typedBalanceAmount(shown, format), std::optional<double>(std::round(amount * 100) / 100 + 0.0));
    }

    void typedAmountsAreReadInTheFormatOrRefused_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<double>>("read");
        const std::optional<double> none;
        QTest::newRow("empty") << NumberFormatOption::spaceDot2 << QString() << none;
        QTest::newRow("blank") << NumberFormatOption::spaceDot2 << QStringLiteral("   ") << none;
        QTest::newRow("letters") << NumberFormatOption::spaceDot2 << QStringLiteral("abc") << none;
        QTest::newRow("nan") << NumberFormatOption::spaceDot2 << QStringLiteral("nan") << none;
        QTest::newRow("inf") << NumberFormatOption::spaceDot2 << QStringLiteral("inf") << none;
        QTest::newRow("overflow") << NumberFormatOption::spaceDot2 << QStringLiteral("1") + QString(400, u'0') << none;
        QTest::newRow("comma is no decimal under a dot")
            << NumberFormatOption::spaceDot2 << QStringLiteral("1,5") << none;
        QTest::newRow("decimal comma") << NumberFormatOption::dotComma2 << QStringLiteral("1,5")
                                       << std::optional<double>(1.5);
        QTest::newRow("misplaced dot group") << NumberFormatOption::dotComma2 << QStringLiteral("1.5") << none;
        QTest::newRow("grouped with blanks")
            << NumberFormatOption::spaceDot2 << QStringLiteral("1 000") << std::optional<double>(1000);
        QTest::newRow("cents rounded") << NumberFormatOption::spaceDot2 << QStringLiteral("10.456")
                                       << std::optional<double>(10.46);
        QTest::newRow("negative read as such")
            << NumberFormatOption::spaceDot2 << QStringLiteral("-5") << std::optional<double>(-5);
        QTest::newRow("dot under a format without fraction")
            << NumberFormatOption::space0 << QStringLiteral("12.5") << std::optional<double>(12.5);
    }
    void typedAmountsAreReadInTheFormatOrRefused() {
        QFETCH(NumberFormatOption, option);
        QFETCH(QString, typed);
        QFETCH(std::optional<double>, read);
        QCOMPARE(typedBalanceAmount(typed, configOf(option)), read);
    }
};

KAVSAR_TEST_MAIN(TestBranchBalanceValues)
#include "test_branch_balance_values.moc"

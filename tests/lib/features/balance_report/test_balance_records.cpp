#include "core/translation/tr.h"
#include "features/balance_report/models/balance_formats.h"
#include "features/balance_report/models/total_report_balance_dto.h"
#include "support/main/test_main.h"

#include "core/formats/number_format.h"
#include "number_format_option_metatype.h"
#include "toolkit/json/json.h"

#include <QSettings>
#include <QTest>

#include <limits>

using namespace kavsar::balance_report;

namespace {

// The default number format.
const AppNumberFormatter kRecordsMoney;

// A snapshot object holding one key, given as JSON text.
TotalReportBalanceDto snapshotWith(const char* key, const QByteArray& valueText) {
    boost::json::object json;
    json[key] = toolkit::json::parse(valueText);
    return TotalReportBalanceDto::fromJson(json);
}

}  // namespace

class TestBalanceRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void breakdownLists_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("firstName");
        QTest::newRow("text of a list, the number dropped")
            << QByteArray("\"[{\\\"branchName\\\":\\\"Markaz\\\"}, 5]\"") << 1 << "Markaz";
        QTest::newRow("text of an object with content")
            << QByteArray("\"{\\\"content\\\":[{\\\"branchName\\\":\\\"A\\\"},{\\\"branchName\\\":\\\"B\\\"}]}\"") << 2
            << "A";
        QTest::newRow("a list as it is") << QByteArray("[{\"branchName\":\"Chilonzor\"}]") << 1 << "Chilonzor";
        QTest::newRow("an object with content") << QByteArray("{\"content\":[{\"branchName\":\"C\"}]}") << 1 << "C";
        QTest::newRow("empty text") << QByteArray("\"\"") << 0 << "";
        QTest::newRow("blank text") << QByteArray("\"   \"") << 0 << "";
        QTest::newRow("text that is not JSON") << QByteArray("\"[{oops\"") << 0 << "";
        QTest::newRow("a number") << QByteArray("12") << 0 << "";
        QTest::newRow("an object without content") << QByteArray("{\"rows\":[{\"branchName\":\"D\"}]}") << 0 << "";
        QTest::newRow("content that is not a list") << QByteArray("{\"content\":{\"branchName\":\"E\"}}") << 0 << "";
        QTest::newRow("null") << QByteArray("null") << 0 << "";
    }

    void breakdownLists() {
        QFETCH(QByteArray, value);
        QFETCH(int, rows);
        QFETCH(QString, firstName);
        const TotalReportBalanceDto dto = snapshotWith("inventoryBranchesJson", value);
        QCOMPARE(qsizetype(dto.inventoryBranchesJson.size()), qsizetype(rows));
        if (rows > 0)
            QCOMPARE(rowText(dto.inventoryBranchesJson.front(), "branchName").value_or(QString()), firstName);
        const boost::json::value parsed = toolkit::json::parse(value);
        QCOMPARE(TotalReportBalanceDto::decodeBreakdown(&parsed), dto.inventoryBranchesJson);
        QVERIFY(TotalReportBalanceDto::decodeBreakdown(nullptr).empty());
    }

    // Times come as epoch milliseconds, as lists of their parts or as ISO text; the tests run
    // in UTC, so local time is universal time here.
    void times_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("read");
        QTest::newRow("epoch milliseconds") << QByteArray("1700000000000") << "2023-11-14T22:13:20.000Z";
        QTest::newRow("a fraction cut off") << QByteArray("1700000000999.7") << "2023-11-14T22:13:20.999Z";
        QTest::newRow("year, month and day") << QByteArray("[2026,3,5]") << "2026-03-05T00:00:00.000Z";
        QTest::newRow("five parts as texts")
            << QByteArray("[\"2026\",\"3\",\"5\",\"14\",\"30\"]") << "2026-03-05T14:30:00.000Z";
        QTest::newRow("six parts") << QByteArray("[2026,3,5,14,30,15]") << "2026-03-05T14:30:15.000Z";
        QTest::newRow("an unreadable hour counts 0") << QByteArray("[2026,3,5,\"x\"]") << "2026-03-05T00:00:00.000Z";
        QTest::newRow("month 0") << QByteArray("[2026,0,5]") << "";
        QTest::newRow("month 13") << QByteArray("[2026,13,5]") << "";
        QTest::newRow("two parts") << QByteArray("[2026,3]") << "";
        QTest::newRow("a date alone") << QByteArray("\"2026-03-05\"") << "2026-03-05T00:00:00.000Z";
        QTest::newRow("joined by T") << QByteArray("\"2026-03-05T10:15:30\"") << "2026-03-05T10:15:30.000Z";
        QTest::newRow("joined by a blank, no seconds")
            << QByteArray("\"2026-03-05 10:15\"") << "2026-03-05T10:15:00.000Z";
        QTest::newRow("a fraction") << QByteArray("\"2026-03-05T10:15:30.123456\"") << "2026-03-05T10:15:30.123Z";
        QTest::newRow("a zone") << QByteArray("\"2026-03-05T10:15:30+05:00\"") << "2026-03-05T05:15:30.000Z";
        QTest::newRow("universal") << QByteArray("\"2026-03-05T10:15:30Z\"") << "2026-03-05T10:15:30.000Z";
        QTest::newRow("not a date") << QByteArray("\"kecha\"") << "";
        QTest::newRow("day 32") << QByteArray("\"2026-03-32\"") << "";
        QTest::newRow("a flag") << QByteArray("true") << "";
        QTest::newRow("null") << QByteArray("null") << "";
    }

    void times() {
        QFETCH(QByteArray, value);
        QFETCH(QString, read);
        const TotalReportBalanceDto dto = snapshotWith("createdAt", value);
        QCOMPARE(dto.createdAt.has_value(), !read.isEmpty());
        if (dto.createdAt)
            QCOMPARE(dto.createdAt->toUTC().toString(Qt::ISODateWithMs), read);
    }

    void flags_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("read");
        QTest::newRow("true") << QByteArray("true") << true;
        QTest::newRow("text true") << QByteArray("\"true\"") << true;
        QTest::newRow("text TRUE") << QByteArray("\"TRUE\"") << true;
        QTest::newRow("false") << QByteArray("false") << false;
        QTest::newRow("one") << QByteArray("1") << false;
        QTest::newRow("yes") << QByteArray("\"yes\"") << false;
        QTest::newRow("null") << QByteArray("null") << false;
    }

    void flags() {
        QFETCH(QByteArray, value);
        QFETCH(bool, read);
        QCOMPARE(snapshotWith("firstSnapshot", value).firstSnapshot, read);
    }

    void numbers_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<double>("decimal");
        QTest::addColumn<qint64>("whole");
        QTest::newRow("a decimal") << QByteArray("12.9") << 12.9 << qint64(12);
        QTest::newRow("a negative decimal") << QByteArray("-12.9") << -12.9 << qint64(-12);
        QTest::newRow("an integer") << QByteArray("42") << 42.0 << qint64(42);
        QTest::newRow("text with a point") << QByteArray("\"12.5\"") << 12.5 << qint64(0);
        QTest::newRow("text of an integer") << QByteArray("\" 12 \"") << 12.0 << qint64(12);
        QTest::newRow("a decimal comma") << QByteArray("\"12,5\"") << 0.0 << qint64(0);
        QTest::newRow("a group separator") << QByteArray("\"1 000\"") << 0.0 << qint64(0);
        QTest::newRow("not a number") << QByteArray("\"nan\"") << 0.0 << qint64(0);
        QTest::newRow("infinity") << QByteArray("\"inf\"") << 0.0 << qint64(0);
        QTest::newRow("beyond a double") << QByteArray("1e400") << 0.0 << qint64(0);
        QTest::newRow("a flag") << QByteArray("true") << 0.0 << qint64(0);
        QTest::newRow("null") << QByteArray("null") << 0.0 << qint64(0);
    }

    void numbers() {
        QFETCH(QByteArray, value);
        QFETCH(double, decimal);
        QFETCH(qint64, whole);
        QCOMPARE(snapshotWith("productSum", value).productSum, decimal);
        QCOMPARE(snapshotWith("supplierCount", value).supplierCount, whole);
    }

    void texts() {
        boost::json::object json;
        json["id"] = 12;
        json["businessName"] = nullptr;
        json["createdByUsername"] = "owner";
        json["businessId"] = "biz-1";
        const TotalReportBalanceDto dto = TotalReportBalanceDto::fromJson(json);
        QCOMPARE(dto.id, std::optional(QStringLiteral("12")));
        QVERIFY(!dto.businessName);
        QCOMPARE(dto.createdByUsername, std::optional(QStringLiteral("owner")));
        // Anything but an object is a snapshot of defaults.
        QCOMPARE(TotalReportBalanceDto::fromJson(boost::json::array{1, 2}), TotalReportBalanceDto{});
    }

    void stockValue() {
        TotalReportBalanceDto dto;
        dto.productSum = 4000000;
        QCOMPARE(dto.stockValue(), 4000000.0);
        dto.productTotalSomEquivalent = 5000000;
        QCOMPARE(dto.stockValue(), 5000000.0);
    }

    void formats_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("expected");
        QTest::newRow("grouped, rounded") << balanceNumber(9876543.216) << "9 876 543.22";
        QTest::newRow("zero") << balanceNumber(0) << "0.00";
        QTest::newRow("small") << balanceNumber(0.5) << "0.50";
        QTest::newRow("negative") << balanceNumber(-1500) << "-1 500.00";
        QTest::newRow("rounds to zero, no sign") << balanceNumber(-0.001) << "0.00";
        QTest::newRow("exactly three digits") << balanceNumber(999.999) << "1 000.00";
        QTest::newRow("half up") << balanceInteger(12.5) << "13";
        QTest::newRow("half down") << balanceInteger(-12.5) << "-13";
        QTest::newRow("integer grouped") << balanceInteger(2047.6) << "2 048";
        QTest::newRow("one decimal") << balanceNumber(3.25, 1) << "3.3";
        QTest::newRow("large") << balanceNumber(1.5e15) << "1 500 000 000 000 000.00";
        QSettings preferences(QString(), QSettings::IniFormat);
        Tr tr(preferences, QStringLiteral("uz_UZ"));
        QTest::newRow("som") << balanceSom(tr, kRecordsMoney, -1000) << "-1 000.00 so‘m";
        QVERIFY(tr.setLanguage(QStringLiteral("en")));
        QTest::newRow("som in English") << balanceSom(tr, kRecordsMoney, -1000) << "-1 000.00 UZS";
        QTest::newRow("dollar") << balanceDollar(kRecordsMoney, 5678.5) << "$ 5 678.50";
        QTest::newRow("no time") << balanceDate(std::nullopt) << "—";
        QTest::newRow("time") << balanceDate(QDateTime(QDate(2026, 3, 5), QTime(9, 7, 59), Qt::UTC))
                              << "05.03.2026 09:07";
    }

    void formats() {
        QFETCH(QString, written);
        QFETCH(QString, expected);
        QCOMPARE(written, expected);
    }

    // Sums of money follow the chosen number format; the report's quantities and counts keep
    // its own form whatever is chosen.
    void sumsInTheChosenFormat_data() {
        QTest::addColumn<NumberFormatOption>("option");
        QTest::addColumn<QString>("som");
        QTest::addColumn<QString>("dollar");
        QTest::addColumn<QString>("belowACent");
        QTest::newRow("space dot") << NumberFormatOption::spaceDot2 << "1 000 183 500.00 so‘m"
                                   << "$ 5 678.50"
                                   << "0.00";
        QTest::newRow("dot comma") << NumberFormatOption::dotComma2 << "1.000.183.500,00 so‘m"
                                   << "$ 5.678,50"
                                   << "0,00";
        QTest::newRow("comma dot") << NumberFormatOption::commaDot2 << "1,000,183,500.00 so‘m"
                                   << "$ 5,678.50"
                                   << "0.00";
        QTest::newRow("no decimals") << NumberFormatOption::space0 << "1 000 183 500 so‘m"
                                     << "$ 5 679"
                                     << "0";
    }
    void sumsInTheChosenFormat() {
        QFETCH(NumberFormatOption, option);
        const AppNumberFormatter money(configOf(option));
        QSettings preferences(QString(), QSettings::IniFormat);
        Tr tr(preferences, QStringLiteral("uz_UZ"));
        QTEST(balanceSom(tr, money, 1000183500.0), "som");
        QTEST(balanceDollar(money, 5678.5), "dollar");
        // A sum that rounds to zero carries no sign.
        QTEST(balanceMoney(money, -0.001), "belowACent");
        QCOMPARE(balanceMoney(money, std::numeric_limits<double>::infinity()), QStringLiteral("—"));
        QCOMPARE(balanceNumber(9876543.216), QStringLiteral("9 876 543.22"));
        QCOMPARE(balanceInteger(2047.6), QStringLiteral("2 048"));
    }
};

KAVSAR_TEST_MAIN(TestBalanceRecords)
#include "test_balance_records.moc"

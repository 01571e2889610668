#include "core/formats/number_format.h"
#include "core/storage/persistent_storage.h"
#include "support/http/run_task.h"
#include "support/main/test_main.h"

#include <QLineEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace kavsar;
using kavsar::testing::runTask;

Q_DECLARE_METATYPE(NumberFormatOption)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<int>)

class TestNumberFormat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void format_data();
    void format();
    void typing_data();
    void typing();
    void typedIntoField();
    void parseLocalized_data();
    void parseLocalized();
    void storeLoad_data();
    void storeLoad();
    void setOptionStoresThenNotifies();
};

void TestNumberFormat::format_data() {
    QTest::addColumn<NumberFormatOption>("option");
    QTest::addColumn<std::optional<double>>("value");
    QTest::addColumn<std::optional<int>>("digits");
    QTest::addColumn<QString>("expected");
    const auto s = NumberFormatOption::spaceDot2;
    const std::optional<int> own;
    QTest::newRow("grouped with fraction") << s << std::optional(95000.5) << own << "95 000.50";
    QTest::newRow("million") << s << std::optional(1000000.0) << own << "1 000 000.00";
    QTest::newRow("small") << s << std::optional(5.0) << own << "5.00";
    QTest::newRow("negative") << s << std::optional(-1500.0) << own << "-1 500.00";
    QTest::newRow("three digits") << s << std::optional(999.0) << own << "999.00";
    QTest::newRow("none") << s << std::optional<double>() << own << "-";
    QTest::newRow("not finite") << s << std::optional(std::numeric_limits<double>::infinity()) << own << "-";
    QTest::newRow("dot comma") << NumberFormatOption::dotComma2 << std::optional(4500.5) << own << "4.500,50";
    QTest::newRow("comma dot") << NumberFormatOption::commaDot2 << std::optional(1000000.0) << own << "1,000,000.00";
    QTest::newRow("no fraction rounds") << NumberFormatOption::space0 << std::optional(4500.6) << own << "4 501";
    QTest::newRow("no fraction small") << NumberFormatOption::space0 << std::optional(0.4) << own << "0";
    // Asked for decimals, the format without them rounds to whole numbers as the others round
    // to their decimals: the cents are never simply cut off.
    const auto w = NumberFormatOption::space0;
    const std::optional<int> two(2);
    QTest::newRow("no fraction, digits asked") << w << std::optional(4500.999) << two << "4 501";
    QTest::newRow("no fraction, cents round up") << w << std::optional(12.99) << two << "13";
    QTest::newRow("no fraction, .995") << w << std::optional(1.995) << two << "2";
    QTest::newRow("no fraction, .995 grouped") << w << std::optional(999999.995) << two << "1 000 000";
    QTest::newRow("no fraction, half up") << w << std::optional(1234.5) << two << "1 235";
    QTest::newRow("no fraction, below half") << w << std::optional(1234.49) << two << "1 234";
    QTest::newRow("no fraction, negative half") << w << std::optional(-1234.5) << two << "-1 235";
    QTest::newRow("no fraction, negative .995") << w << std::optional(-2.995) << two << "-3";
    QTest::newRow("no fraction, negative cents") << w << std::optional(-12.01) << two << "-12";
    QTest::newRow("no fraction, own digits") << w << std::optional(-0.5) << own << "-1";
    QTest::newRow("two digits, .995") << s << std::optional(2.995) << two << "3.00";
    QTest::newRow("two digits, negative .995") << s << std::optional(-2.995) << two << "-3.00";
    QTest::newRow("two digits, negative half")
        << NumberFormatOption::dotComma2 << std::optional(-0.125) << two << "-0,13";
    // An amount that rounds to zero carries no minus, in every format.
    QTest::newRow("rounds to zero, space dot") << s << std::optional(-0.004) << std::optional(2) << "0.00";
    QTest::newRow("rounds to zero, dot comma")
        << NumberFormatOption::dotComma2 << std::optional(-0.001) << own << "0,00";
    QTest::newRow("rounds to zero, comma dot")
        << NumberFormatOption::commaDot2 << std::optional(-0.0049) << own << "0.00";
    QTest::newRow("rounds to zero, no fraction") << w << std::optional(-0.4) << own << "0";
    QTest::newRow("rounds to zero, no fraction, digits asked") << w << std::optional(-0.49) << two << "0";
    QTest::newRow("negative zero") << s << std::optional(-0.0) << own << "0.00";
    QTest::newRow("rounds to zero, no digits asked") << s << std::optional(-0.3) << std::optional(0) << "0";
    QTest::newRow("rounds away from zero keeps its minus") << s << std::optional(-0.005) << own << "-0.01";
    QTest::newRow("digits override") << s << std::optional(4500.5) << std::optional(0) << "4 501";
    QTest::newRow("exact half away from zero") << s << std::optional(0.125) << std::optional(2) << "0.13";
    QTest::newRow("half below in binary") << s << std::optional(1.005) << std::optional(2) << "1.00";
}

void TestNumberFormat::format() {
    QFETCH(NumberFormatOption, option);
    QFETCH(std::optional<double>, value);
    QFETCH(std::optional<int>, digits);
    QFETCH(QString, expected);
    QCOMPARE(AppNumberFormatter(configOf(option)).format(value, digits), expected);
}

void TestNumberFormat::typing_data() {
    QTest::addColumn<int>("maxFraction");
    QTest::addColumn<QStringList>("edits");  // the field's text after each edit, before formatting
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("grouping as typed") << 2 << QStringList{"4", "45", "450", "4500"}
                                       << QStringList{"4", "45", "450", "4 500"};
    QTest::newRow("leading zeros") << 2 << QStringList{"0", "00", "005"} << QStringList{"0", "0", "5"};
    QTest::newRow("point first") << 2 << QStringList{".", "0.5"} << QStringList{"0.", "0.5"};
    QTest::newRow("fraction cut") << 2 << QStringList{"1", "1.", "1.5", "1.56", "1.567"}
                                  << QStringList{"1", "1.", "1.5", "1.56", "1.56"};
    QTest::newRow("paste with junk") << 2 << QStringList{"-45a6"} << QStringList{"456"};
    QTest::newRow("cleared") << 2 << QStringList{"4", ""} << QStringList{"4", ""};
    QTest::newRow("no fraction allowed") << 0 << QStringList{"1", "1.", "15"} << QStringList{"1", "1", "15"};
    QTest::newRow("pasted fraction dropped") << 0 << QStringList{"12.5"} << QStringList{"12"};
    QTest::newRow("second point") << -1 << QStringList{"1.5.6"} << QStringList{"1.56"};
}

void TestNumberFormat::typing() {
    QFETCH(int, maxFraction);
    QFETCH(QStringList, edits);
    QFETCH(QStringList, shown);
    const LocalizedNumberInputFormatter formatter(QStringLiteral(" "), QStringLiteral("."), maxFraction);
    QString text;
    for (qsizetype i = 0; i < edits.size(); ++i) {
        const auto edit = formatter.formatEditUpdate(text, edits[i]);
        QCOMPARE(edit.text, shown[i]);
        QCOMPARE(edit.caret, edit.text.size());
        text = edit.text;
    }
}

void TestNumberFormat::typedIntoField() {
    QLineEdit field;
    LocalizedNumberInputFormatter::forConfig(configOf(NumberFormatOption::dotComma2), 2).attachTo(&field);
    QTest::keyClicks(&field, QStringLiteral("1234567,891"));
    QCOMPARE(field.text(), QStringLiteral("1.234.567,89"));
    QCOMPARE(field.cursorPosition(), field.text().size());
    // Typing in the middle still leaves the caret at the end.
    field.setCursorPosition(1);
    QTest::keyClicks(&field, QStringLiteral("9"));
    QCOMPARE(field.text(), QStringLiteral("19.234.567,89"));
    QCOMPARE(field.cursorPosition(), field.text().size());
    QCOMPARE(LocalizedNumberInputFormatter::parseLocalized(field.text(), QStringLiteral(","), QStringLiteral(".")),
             std::optional(19234567.89));
}

void TestNumberFormat::parseLocalized_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decimal");
    QTest::addColumn<QString>("group");
    QTest::addColumn<std::optional<double>>("expected");
    QTest::newRow("dot groups, decimal comma") << "4.500,5"
                                               << ","
                                               << "." << std::optional(4500.5);
    QTest::newRow("space groups") << "4 500.5"
                                  << "."
                                  << " " << std::optional(4500.5);
    QTest::newRow("empty") << ""
                           << "."
                           << " " << std::optional<double>();
    QTest::newRow("blank") << "   "
                           << "."
                           << " " << std::optional<double>();
    QTest::newRow("letters") << "abc"
                             << "."
                             << " " << std::optional<double>();
    QTest::newRow("nan") << "nan"
                         << "."
                         << " " << std::optional<double>();
    QTest::newRow("infinity") << "-inf"
                              << "."
                              << " " << std::optional<double>();
    QTest::newRow("exponent beyond a double") << "1e309"
                                              << "."
                                              << " " << std::optional<double>();
    QTest::newRow("digits beyond a double") << QString(310, u'9') << "."
                                            << " " << std::optional<double>();
    QTest::newRow("decimal comma under a comma format") << "1,5"
                                                        << ","
                                                        << " " << std::optional(1.5);
    QTest::newRow("exponent") << "1e3"
                              << "."
                              << " " << std::optional(1000.0);
    QTest::newRow("sign") << "-12,5"
                          << ","
                          << "." << std::optional(-12.5);
}

void TestNumberFormat::parseLocalized() {
    QFETCH(QString, text);
    QFETCH(QString, decimal);
    QFETCH(QString, group);
    QFETCH(std::optional<double>, expected);
    QCOMPARE(LocalizedNumberInputFormatter::parseLocalized(text, decimal, group), expected);
}

void TestNumberFormat::storeLoad_data() {
    QTest::addColumn<QString>("stored");  // "" for nothing stored
    QTest::addColumn<NumberFormatOption>("expected");
    QTest::addColumn<int>("notices");
    QTest::newRow("nothing stored") << "" << NumberFormatOption::spaceDot2 << 0;
    QTest::newRow("dot comma") << "1" << NumberFormatOption::dotComma2 << 1;
    QTest::newRow("no fraction") << "3" << NumberFormatOption::space0 << 1;
    QTest::newRow("out of range") << "7" << NumberFormatOption::spaceDot2 << 0;
    QTest::newRow("negative") << "-1" << NumberFormatOption::spaceDot2 << 0;
    QTest::newRow("not a number") << "two" << NumberFormatOption::spaceDot2 << 0;
}

void TestNumberFormat::storeLoad() {
    QFETCH(QString, stored);
    QFETCH(NumberFormatOption, expected);
    QFETCH(int, notices);
    QTemporaryDir dir;
    auto settings = std::make_shared<QSettings>(dir.filePath(QStringLiteral("p.ini")), QSettings::IniFormat);
    if (!stored.isEmpty())
        settings->setValue(QStringLiteral("number_format_option"), stored);
    kavsar::PersistentStorage preferences(settings);
    NumberFormatStore store(preferences);
    QSignalSpy changed(&store, &NumberFormatStore::changed);
    runTask(store.load());
    QCOMPARE(toString(store.option()), toString(expected));
    QCOMPARE(store.formatter().config(), configOf(expected));
    QCOMPARE(changed.size(), notices);
}

void TestNumberFormat::setOptionStoresThenNotifies() {
    QTemporaryDir dir;
    auto settings = std::make_shared<QSettings>(dir.filePath(QStringLiteral("p.ini")), QSettings::IniFormat);
    kavsar::PersistentStorage preferences(settings);
    NumberFormatStore store(preferences);
    const AppNumberFormatter& held = store.formatter();
    QString seenAtNotice;
    connect(&store, &NumberFormatStore::changed, this,
            [&] { seenAtNotice = settings->value(QStringLiteral("number_format_option")).toString(); });
    runTask(store.setOption(NumberFormatOption::commaDot2));
    QCOMPARE(seenAtNotice, QStringLiteral("2"));
    // A screen holding the store's formatter writes in the new format without rebuilding.
    QCOMPARE(held.format(1500.0), QStringLiteral("1,500.00"));
    NumberFormatStore reopened(preferences);
    runTask(reopened.load());
    QCOMPARE(toString(reopened.option()), QStringLiteral("NumberFormatOption.commaDot2"));
}

KAVSAR_TEST_MAIN(TestNumberFormat)
#include "test_number_format.moc"

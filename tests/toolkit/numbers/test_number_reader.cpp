#include "toolkit/numbers/number_reader.h"
#include "support/main/test_main.h"

#include <QTest>

#include <cmath>

using toolkit::numbers::read;
using toolkit::numbers::Syntax;

Q_DECLARE_METATYPE(std::optional<double>)

class TestNumberReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void read_data();
    void read();
};

void TestNumberReader::read_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("decimal");
    QTest::addColumn<QChar>("group");
    QTest::addColumn<bool>("exponent");
    QTest::addColumn<std::optional<double>>("expected");
    const std::optional<double> none;
    const QChar ungrouped;
    // Decimal text as programs write it.
    QTest::newRow("plain") << "12.5" << QChar(u'.') << ungrouped << true << std::optional(12.5);
    QTest::newRow("blanks and sign") << "  -3 " << QChar(u'.') << ungrouped << true << std::optional(-3.0);
    QTest::newRow("leading point") << ".5" << QChar(u'.') << ungrouped << true << std::optional(0.5);
    QTest::newRow("trailing point") << "5." << QChar(u'.') << ungrouped << true << std::optional(5.0);
    QTest::newRow("exponent") << "1.5e3" << QChar(u'.') << ungrouped << true << std::optional(1500.0);
    QTest::newRow("signed exponent") << "25E-1" << QChar(u'.') << ungrouped << true << std::optional(2.5);
    QTest::newRow("exponent without digits") << "1e" << QChar(u'.') << ungrouped << true << none;
    QTest::newRow("exponent off") << "1e3" << QChar(u'.') << ungrouped << false << none;
    QTest::newRow("overflow") << "1e400" << QChar(u'.') << ungrouped << true << none;
    QTest::newRow("nan") << "nan" << QChar(u'.') << ungrouped << true << none;
    QTest::newRow("inf") << "-inf" << QChar(u'.') << ungrouped << true << none;
    QTest::newRow("sign alone") << "-" << QChar(u'.') << ungrouped << true << none;
    QTest::newRow("point alone") << "." << QChar(u'.') << ungrouped << true << none;
    QTest::newRow("empty") << "" << QChar(u'.') << ungrouped << true << none;
    QTest::newRow("two points") << "1.2.3" << QChar(u'.') << ungrouped << true << none;
    QTest::newRow("hex") << "0x10" << QChar(u'.') << ungrouped << true << none;
    QTest::newRow("groups refused when ungrouped") << "1 000" << QChar(u'.') << ungrouped << true << none;
    // Typed in a chosen format.
    QTest::newRow("decimal comma") << "-3,5" << QChar(u',') << QChar(u' ') << false << std::optional(-3.5);
    QTest::newRow("grouped") << "1 234 567,5" << QChar(u',') << QChar(u' ') << false << std::optional(1234567.5);
    QTest::newRow("no-break space groups")
        << "1\u00a0234" << QChar(u'.') << QChar(u' ') << false << std::optional(1234.0);
    QTest::newRow("dot groups") << "1.000.000,25" << QChar(u',') << QChar(u'.') << false << std::optional(1000000.25);
    QTest::newRow("dot group misread as point") << "1.5" << QChar(u',') << QChar(u'.') << false << none;
    QTest::newRow("short later group") << "1 23" << QChar(u'.') << QChar(u' ') << false << none;
    QTest::newRow("long first group") << "1234 567" << QChar(u'.') << QChar(u' ') << false << none;
    QTest::newRow("separator equals group") << "1,5" << QChar(u',') << QChar(u',') << false << none;
}

void TestNumberReader::read() {
    QFETCH(QString, text);
    QFETCH(QChar, decimal);
    QFETCH(QChar, group);
    QFETCH(bool, exponent);
    QFETCH(std::optional<double>, expected);
    const std::optional<double> value = toolkit::numbers::read(
        text, Syntax{.decimalSeparator = decimal, .groupSeparator = group, .exponent = exponent});
    QCOMPARE(value.has_value(), expected.has_value());
    if (expected) {
        QCOMPARE(*value, *expected);
    }
}

KAVSAR_TEST_GUILESS_MAIN(TestNumberReader)
#include "test_number_reader.moc"

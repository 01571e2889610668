#include "support/main/test_main.h"
#include "toolkit/json/json.h"
#include "toolkit/json/scalar_values.h"

#include <QTest>

using namespace toolkit::json;

class TestScalarValues : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsEveryKind_data();
    void readsEveryKind();
    void decimalsKeepTheAskedDigits();
};

void TestScalarValues::readsEveryKind_data() {
    // The value under "v"; an object without it stands for a missing value.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("isNumber");
    QTest::addColumn<double>("number");
    QTest::addColumn<bool>("isScalar");
    QTest::addColumn<QString>("text");

    QTest::newRow("missing") << QByteArray("{}") << false << 0.0 << false << QString();
    QTest::newRow("null") << QByteArray(R"({"v":null})") << false << 0.0 << false << QString();
    QTest::newRow("text") << QByteArray(R"({"v":"Olma"})") << false << 0.0 << true << QStringLiteral("Olma");
    QTest::newRow("text of digits is no number")
        << QByteArray(R"({"v":"12"})") << false << 0.0 << true << QStringLiteral("12");
    QTest::newRow("whole") << QByteArray(R"({"v":-42})") << true << -42.0 << true << QStringLiteral("-42");
    QTest::newRow("beyond a signed whole") << QByteArray(R"({"v":18446744073709551615})") << true
                                           << 18446744073709551615.0 << true << QStringLiteral("18446744073709551615");
    QTest::newRow("decimal") << QByteArray(R"({"v":12.5})") << true << 12.5 << true << QStringLiteral("12.5");
    QTest::newRow("true") << QByteArray(R"({"v":true})") << false << 0.0 << false << QStringLiteral("true");
    QTest::newRow("list") << QByteArray(R"({"v":[1,"a"]})") << false << 0.0 << false << QStringLiteral(R"([1,"a"])");
    QTest::newRow("object") << QByteArray(R"({"v":{"a":1}})") << false << 0.0 << false << QStringLiteral(R"({"a":1})");
}

void TestScalarValues::readsEveryKind() {
    QFETCH(QByteArray, json);
    QFETCH(bool, isNumber);
    QFETCH(double, number);
    QFETCH(bool, isScalar);
    QFETCH(QString, text);

    const boost::json::value parsed = parse(json);
    const boost::json::value* value = parsed.as_object().if_contains("v");
    const std::optional<double> read = numberValue(value);
    QCOMPARE(read.has_value(), isNumber);
    if (isNumber)
        QCOMPARE(*read, number);
    const std::optional<QString> scalar = scalarText(value);
    QCOMPARE(scalar.has_value(), isScalar);
    if (isScalar)
        QCOMPARE(*scalar, text);
    QCOMPARE(valueText(value), text);
}

void TestScalarValues::decimalsKeepTheAskedDigits() {
    const boost::json::value third = parse(QByteArray("0.1234567890123456789"));
    QCOMPARE(scalarText(&third, 4), std::optional<QString>(QStringLiteral("0.1235")));
    QCOMPARE(valueText(&third, 15), QStringLiteral("0.123456789012346"));
    QCOMPARE(valueText(&third), QStringLiteral("0.12345678901234568"));
}

KAVSAR_TEST_GUILESS_MAIN(TestScalarValues)
#include "test_scalar_values.moc"

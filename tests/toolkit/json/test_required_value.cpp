#include "support/main/test_main.h"
#include "toolkit/json/required_value.h"

#include <QTest>

using namespace toolkit::json;

class TestRequiredValue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsOrNamesWhatIsMissing_data();
    void readsOrNamesWhatIsMissing();
};

void TestRequiredValue::readsOrNamesWhatIsMissing_data() {
    QTest::addColumn<QByteArray>("json");
    // The price read, or the failure as "key: found".
    QTest::addColumn<QString>("outcome");

    QTest::newRow("present") << QByteArray(R"({"price":12.5})") << QStringLiteral("12.5");
    QTest::newRow("whole number for a decimal") << QByteArray(R"({"price":3})") << QStringLiteral("3");
    QTest::newRow("missing") << QByteArray(R"({"name":"a"})") << QStringLiteral("price: nothing");
    QTest::newRow("null") << QByteArray(R"({"price":null})") << QStringLiteral("price: null");
    QTest::newRow("another kind") << QByteArray(R"({"price":"12"})") << QStringLiteral("price: string");
}

void TestRequiredValue::readsOrNamesWhatIsMissing() {
    QFETCH(QByteArray, json);
    QFETCH(QString, outcome);

    const boost::json::value parsed = parse(json);
    QString seen;
    try {
        seen = QString::number(requiredEntry<double>(Reader(parsed, "line"), "price"));
    } catch (const JsonTypeError& error) {
        seen = QString::fromStdString(error.key() + ": " + error.found());
    }
    QCOMPARE(seen, outcome);
}

KAVSAR_TEST_GUILESS_MAIN(TestRequiredValue)
#include "test_required_value.moc"

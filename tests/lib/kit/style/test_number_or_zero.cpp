#include "kit/style/number_or_zero.h"
#include "support/main/test_main.h"

#include <QTest>

#include <boost/json.hpp>

#include <string>

using namespace kavsar;

class TestNumberOrZero : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The value under "v" of a JSON text; "{}" leaves the key out.
    void figures_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<double>("expected");
        QTest::newRow("missing") << "{}" << 0.0;
        QTest::newRow("null") << R"({"v":null})" << 0.0;
        QTest::newRow("integer") << R"({"v":12500})" << 12500.0;
        QTest::newRow("negative decimal") << R"({"v":-3.25})" << -3.25;
        QTest::newRow("unsigned beyond int64") << R"({"v":18446744073709551615})" << 18446744073709551615.0;
        QTest::newRow("beyond a double") << R"({"v":1e400})" << 0.0;
        QTest::newRow("text") << R"({"v":"42.5"})" << 42.5;
        QTest::newRow("grouped text") << R"({"v":"12 500.5"})" << 12500.5;
        QTest::newRow("blanks around text") << R"({"v":" 7 "})" << 7.0;
        QTest::newRow("text NaN") << R"({"v":"NaN"})" << 0.0;
        QTest::newRow("text with an exponent") << R"({"v":"1e3"})" << 0.0;
        QTest::newRow("empty text") << R"({"v":""})" << 0.0;
        QTest::newRow("boolean") << R"({"v":true})" << 0.0;
        QTest::newRow("array") << R"({"v":[1]})" << 0.0;
        QTest::newRow("object") << R"({"v":{"n":1}})" << 0.0;
    }
    void figures() {
        QFETCH(QString, json);
        QFETCH(double, expected);
        const std::string text = json.toStdString();
        const boost::json::value parsed = boost::json::parse(text);
        QCOMPARE(numberOrZero(parsed.as_object().if_contains("v")), expected);
    }
};

KAVSAR_TEST_GUILESS_MAIN(TestNumberOrZero)
#include "test_number_or_zero.moc"

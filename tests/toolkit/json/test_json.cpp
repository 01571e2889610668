#include "support/main/test_main.h"
#include "toolkit/json/json.h"

#include <QMap>
#include <QTest>

using namespace toolkit::json;

namespace {

using QMapStringDouble = QMap<QString, double>;

struct Inner {
    QString name;
    qint64 count = 0;

    static Inner fromJson(const boost::json::value& value) {
        const Reader r(value);
        return {r.text("name"), r.integer("count")};
    }
    boost::json::object toJson() const {
        boost::json::object o;
        put(o, "name", name);
        put(o, "count", count);
        return o;
    }
    bool operator==(const Inner&) const = default;
};

struct Outer {
    QString id;
    double price = 0;
    bool active = true;
    std::optional<QString> phone;
    Inner inner;
    std::optional<Inner> extra;
    QList<Inner> items;
    QStringList tags;

    static Outer fromJson(const boost::json::value& value) {
        const Reader r(value);
        Outer o;
        o.id = r.text("id");
        o.price = r.decimal("price");
        o.active = r.boolean("active", true);
        o.phone = r.optional<QString>("phone");
        o.inner = r.record<Inner>("inner");
        o.extra = r.optional<Inner>("extra");
        o.items = r.list<Inner>("items");
        o.tags = r.textList("tags");
        return o;
    }
    boost::json::object toJson() const {
        boost::json::object o;
        put(o, "id", id);
        put(o, "price", price);
        put(o, "active", active);
        put(o, "phone", phone);
        put(o, "inner", inner);
        put(o, "extra", extra);
        put(o, "items", items);
        put(o, "tags", QList<QString>(tags));
        return o;
    }
    bool operator==(const Outer&) const = default;
};

}  // namespace

class TestJson : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsDefaultsForMissingAndNull_data();
    void readsDefaultsForMissingAndNull();
    void readsEveryNumberKind_data();
    void readsEveryNumberKind();
    void readsDecimalsCorrectlyRounded_data();
    void readsDecimalsCorrectlyRounded();
    void outOfRangeNumbersAsTextAreTypeErrors();
    void rejectsWrongKinds_data();
    void rejectsWrongKinds();
    void formatsDecimals_data();
    void formatsDecimals();
    void refusesNonFiniteDecimals();
    void writesKeysInOrderAndRoundTrips();
    void writesTextKeyedMapsAsObjects_data();
    void writesTextKeyedMapsAsObjects();
    void keepsUtf8Text();
    void presentValueLeavesOutNullAndMissing_data();
    void presentValueLeavesOutNullAndMissing();
    void anyValueAsText_data();
    void anyValueAsText();
    void rejectsMalformedText();
    void escapesStrings();
    void indentsForReading_data();
    void indentsForReading();
};

void TestJson::readsDefaultsForMissingAndNull_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("missing") << QByteArray("{}");
    QTest::newRow("null") << QByteArray(
        R"({"id":null,"price":null,"active":null,"phone":null,"inner":null,"extra":null,"items":null,"tags":null})");
}

void TestJson::readsDefaultsForMissingAndNull() {
    QFETCH(QByteArray, json);
    const Outer o = Outer::fromJson(parse(json));
    QCOMPARE(o, Outer{});
    QVERIFY(o.active);  // a field whose default is true keeps it
    QVERIFY(!o.phone.has_value());
    QVERIFY(!o.extra.has_value());
}

void TestJson::readsEveryNumberKind_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<qint64>("integer");
    QTest::addColumn<double>("decimal");
    QTest::newRow("whole") << QByteArray("5") << qint64(5) << 5.0;
    QTest::newRow("whole decimal") << QByteArray("5.0") << qint64(5) << 5.0;
    QTest::newRow("fraction toward zero") << QByteArray("2.9") << qint64(2) << 2.9;
    QTest::newRow("negative fraction toward zero") << QByteArray("-2.9") << qint64(-2) << -2.9;
    QTest::newRow("exponent") << QByteArray("1.5e3") << qint64(1500) << 1500.0;
    QTest::newRow("epoch millis") << QByteArray("1734220800123") << qint64(1734220800123) << 1734220800123.0;
    QTest::newRow("int64 max") << QByteArray("9223372036854775807") << std::numeric_limits<qint64>::max()
                               << 9223372036854775807.0;
}

void TestJson::readsEveryNumberKind() {
    QFETCH(QByteArray, json);
    QFETCH(qint64, integer);
    QFETCH(double, decimal);
    const boost::json::value doc = parse("{\"v\":" + json + "}");
    const Reader r(doc);
    QCOMPARE(r.integer("v"), integer);
    QCOMPARE(r.decimal("v"), decimal);
}

// Each text next to the double the compiler makes of the same literal, which is correctly
// rounded; Boost.JSON's own reader gets the first ones wrong.
void TestJson::readsDecimalsCorrectlyRounded_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("price times weight") << QByteArray("1000.9999999999999") << 1000.9999999999999;
    QTest::newRow("large exponent") << QByteArray("6e88") << 6e88;
    QTest::newRow("zero with a huge exponent") << QByteArray("0e400") << 0.0;
    QTest::newRow("negative zero with a huge exponent") << QByteArray("-0e400") << -0.0;
    QTest::newRow("negative zero") << QByteArray("-0.0") << -0.0;
    QTest::newRow("below the smallest step") << QByteArray("1e-400") << 0.0;
    QTest::newRow("long fraction") << QByteArray("0.1000000000000000055511151231257827") << 0.1;
    QTest::newRow("many digits") << QByteArray("3.14159265358979323846264338327950288") << 3.14159265358979323846;
    QTest::newRow("smallest normal") << QByteArray("2.2250738585072014e-308") << 2.2250738585072014e-308;
    QTest::newRow("subnormal") << QByteArray("4.9406564584124654e-324") << 4.9406564584124654e-324;
    QTest::newRow("largest") << QByteArray("1.7976931348623157e308") << 1.7976931348623157e308;
    QTest::newRow("coordinate") << QByteArray("41.311081299999995") << 41.311081299999995;
    QTest::newRow("capital exponent") << QByteArray("12.5E-3") << 12.5e-3;
}

void TestJson::readsDecimalsCorrectlyRounded() {
    QFETCH(QByteArray, text);
    QFETCH(double, expected);
    const boost::json::value doc = parse("{\"v\":" + text + "}");
    const double read = Reader(doc).decimal("v");
    QCOMPARE(read, expected);
    QCOMPARE(std::signbit(read), std::signbit(expected));
    // Written and read again: the same number and the same text.
    const std::string written = toText(doc);
    const boost::json::value again = parse(written);
    QCOMPARE(Reader(again).decimal("v"), expected);
    QCOMPARE(toText(again), written);
}

void TestJson::outOfRangeNumbersAsTextAreTypeErrors() {
    const boost::json::value doc = parse(std::string_view(R"({"id":4e400,"tags":[-1e999]})"));
    const Reader r(doc);
    try {
        r.anyAsText("id");
        QFAIL("an infinite id was taken as text");
    } catch (const JsonTypeError& error) {
        QCOMPARE(error.key(), std::string("id"));
        QCOMPARE(error.found(), std::string("number out of range"));
    }
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, anyAsText(*r.find("tags"), "tags"));
}

void TestJson::rejectsWrongKinds_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("key");
    QTest::newRow("number in text") << QByteArray(R"({"id":12})") << "id";
    QTest::newRow("number as text") << QByteArray(R"({"price":"12.5"})") << "price";
    QTest::newRow("text in boolean") << QByteArray(R"({"active":"true"})") << "active";
    QTest::newRow("number in boolean") << QByteArray(R"({"active":1})") << "active";
    QTest::newRow("array in record") << QByteArray(R"({"inner":[]})") << "inner";
    QTest::newRow("object in list") << QByteArray(R"({"items":{}})") << "items";
    QTest::newRow("nested mismatch") << QByteArray(R"({"inner":{"count":"3"}})") << "inner.count";
    QTest::newRow("null element") << QByteArray(R"({"tags":["a",null]})") << "tags[1]";
    QTest::newRow("element of other kind") << QByteArray(R"({"items":[{"name":"a"},{"name":7}]})") << "items[1].name";
    QTest::newRow("text list with number") << QByteArray(R"({"tags":[1]})") << "tags[0]";
    QTest::newRow("integer out of range") << QByteArray(R"({"inner":{"count":1e300}})") << "inner.count";
    QTest::newRow("decimal out of range") << QByteArray(R"({"price":1e400})") << "price";
    QTest::newRow("negative decimal out of range") << QByteArray(R"({"price":-1e400})") << "price";
    QTest::newRow("unsigned out of range")
        << QByteArray(R"({"inner":{"count":18446744073709551615}})") << "inner.count";
}

void TestJson::rejectsWrongKinds() {
    QFETCH(QByteArray, json);
    QFETCH(QString, key);
    try {
        Outer::fromJson(parse(json));
        QFAIL("a mismatched kind was accepted");
    } catch (const JsonTypeError& error) {
        QCOMPARE(QString::fromStdString(error.key()), key);
    }
}

void TestJson::formatsDecimals_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 4500.0 << "4500.0";
    QTest::newRow("negative whole") << -3.0 << "-3.0";
    QTest::newRow("fraction") << 2.5 << "2.5";
    QTest::newRow("zero") << 0.0 << "0.0";
    QTest::newRow("negative zero keeps its sign") << -0.0 << "-0.0";
    QTest::newRow("shortest round trip") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("money") << 12650.75 << "12650.75";
    QTest::newRow("small") << 0.000001 << "0.000001";
    QTest::newRow("below 1e-6") << 0.00000015 << "0.00000015";
    QTest::newRow("1e-7") << 1e-7 << "0.0000001";
    QTest::newRow("negative tiny") << -2.5e-12 << "-0.0000000000025";
    QTest::newRow("smallest step") << 5e-324 << "0." + QString(323, u'0') + "5";
    QTest::newRow("large whole") << 1e20 << "100000000000000000000.0";
    QTest::newRow("1e21") << 1e21 << "1e+21";
    QTest::newRow("past 1e21") << 1.25e22 << "1.25e+22";
    QTest::newRow("max") << std::numeric_limits<double>::max() << "1.7976931348623157e+308";
}

void TestJson::formatsDecimals() {
    QFETCH(double, value);
    QFETCH(QString, text);
    const std::string written = formatDecimal(value);
    QCOMPARE(QString::fromStdString(written), text);
    const double back = numberFromText(written);
    QCOMPARE(back, value);
    QCOMPARE(std::signbit(back), std::signbit(value));
}

void TestJson::refusesNonFiniteDecimals() {
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()}) {
        boost::json::object o;
        put(o, "amount", bad);
        QVERIFY_THROWS_EXCEPTION(JsonWriteError, toText(o));
    }
}

void TestJson::writesKeysInOrderAndRoundTrips() {
    Outer o;
    o.id = QStringLiteral("b-1");
    o.price = 4500;
    o.active = false;
    o.inner = {QStringLiteral("x"), 3};
    o.items = {{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}};
    o.tags = {QStringLiteral("t")};
    const std::string text = toText(o.toJson());
    QCOMPARE(QString::fromStdString(text),
             QStringLiteral(R"({"id":"b-1","price":4500.0,"active":false,"phone":null,"inner":{"name":"x","count":3},)"
                            R"("extra":null,"items":[{"name":"a","count":1},{"name":"b","count":2}],"tags":["t"]})"));
    QCOMPARE(Outer::fromJson(parse(text)), o);
}

void TestJson::writesTextKeyedMapsAsObjects_data() {
    QTest::addColumn<QMapStringDouble>("amounts");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("empty") << QMap<QString, double>() << QByteArray(R"({"amounts":{},"none":null})");
    QTest::newRow("keys in order, decimals as decimals")
        << QMap<QString, double>{{QStringLiteral("br2"), 3.0}, {QStringLiteral("br1"), 0.5}}
        << QByteArray(R"({"amounts":{"br1":0.5,"br2":3.0},"none":null})");
    QTest::newRow("keys that need care")
        << QMap<QString, double>{{QString(), -1.0}, {QStringLiteral("ko‘k \"a\""), 2.0}}
        << QByteArray(R"({"amounts":{"":-1.0,"ko‘k \"a\"":2.0},"none":null})");
}

void TestJson::writesTextKeyedMapsAsObjects() {
    QFETCH(QMapStringDouble, amounts);
    QFETCH(QByteArray, expected);

    boost::json::object o;
    put(o, "amounts", amounts);
    put(o, "none", std::optional<QMap<QString, QString>>());
    QCOMPARE(toBytes(o), expected);
}

void TestJson::keepsUtf8Text() {
    const QString text = QStringLiteral("Choy ko‘k — 100 g, Сахар 😀");
    boost::json::object o;
    put(o, "name", text);
    const boost::json::value back = parse(toText(o));
    QCOMPARE(Reader(back).text("name"), text);
}

void TestJson::presentValueLeavesOutNullAndMissing_data() {
    QTest::addColumn<QByteArray>("object");
    QTest::addColumn<QString>("found");
    QTest::newRow("missing") << QByteArray(R"({"other":1})") << "";
    QTest::newRow("null") << QByteArray(R"({"key":null})") << "";
    QTest::newRow("empty text") << QByteArray(R"({"key":""})") << "\"\"";
    QTest::newRow("zero") << QByteArray(R"({"key":0})") << "0";
    QTest::newRow("false") << QByteArray(R"({"key":false})") << "false";
    QTest::newRow("empty list") << QByteArray(R"({"key":[]})") << "[]";
}

void TestJson::presentValueLeavesOutNullAndMissing() {
    QFETCH(QByteArray, object);
    QFETCH(QString, found);
    const boost::json::value parsed = toolkit::json::parse(object);
    const boost::json::value* value = toolkit::json::presentValue(parsed.as_object(), "key");
    QCOMPARE(value ? QString::fromStdString(toolkit::json::toText(*value)) : QString(), found);
}

void TestJson::anyValueAsText_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("text");
    QTest::newRow("string") << QByteArray(R"("abc")") << "abc";
    QTest::newRow("integer") << QByteArray("12") << "12";
    QTest::newRow("decimal") << QByteArray("12.5") << "12.5";
    QTest::newRow("boolean") << QByteArray("true") << "true";
    QTest::newRow("null gives default") << QByteArray("null") << "";
}

void TestJson::anyValueAsText() {
    QFETCH(QByteArray, json);
    QFETCH(QString, text);
    const boost::json::value doc = parse("{\"v\":" + json + "}");
    QCOMPARE(Reader(doc).anyAsText("v"), text);
}

void TestJson::rejectsMalformedText() {
    for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "{\"a\":1} x", "\"\xff\""})
        QVERIFY_THROWS_EXCEPTION(JsonParseError, parse(std::string_view(bad)));
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, Outer::fromJson(parse(QByteArray("[1]"))));
}

void TestJson::escapesStrings() {
    boost::json::object o;
    put(o, "t", QStringLiteral("a\"b\\c\n\x01/"));
    const std::string expected = "{\"t\":\"a\\\"b\\\\c\\n\\u0001/\"}";
    QCOMPARE(toText(o), expected);
}

void TestJson::indentsForReading_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("indented");
    QTest::newRow("scalar") << QByteArray("4500.0") << "4500.0";
    QTest::newRow("empty object and array") << QByteArray("{\"a\":{},\"b\":[]}") << "{\n  \"a\": {},\n  \"b\": []\n}";
    QTest::newRow("nested, keys in order, escaped")
        << QByteArray("{\"z\":[1,{\"q\\\"\":null}],\"a\":true}")
        << "{\n  \"z\": [\n    1,\n    {\n      \"q\\\"\": null\n    }\n  ],\n  \"a\": true\n}";
    // A figure too large for a double is read as infinity, which JSON cannot write.
    QTest::newRow("a number beyond a double") << QByteArray("[1e400,2]") << "[\n  null,\n  2\n]";
}

void TestJson::indentsForReading() {
    QFETCH(QByteArray, json);
    QFETCH(QString, indented);
    QCOMPARE(QString::fromStdString(toIndentedText(parse(json))), indented);
}

KAVSAR_TEST_GUILESS_MAIN(TestJson)
#include "test_json.moc"

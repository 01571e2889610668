#include "support/main/test_main.h"
#include "toolkit/json/described.h"

#include <boost/describe/class.hpp>

#include <QTest>

#include <functional>

using namespace toolkit::json;

namespace {

struct DescribedPart {
    QString name;
    qint64 count = 0;

    static DescribedPart fromJson(const boost::json::value& value);
    boost::json::object toJson() const;
    bool operator==(const DescribedPart&) const = default;
};
BOOST_DESCRIBE_STRUCT(DescribedPart, (), (name, count))

TOOLKIT_JSON_DESCRIBED_RECORD(DescribedPart, "DescribedPart")

// Every kind of field a record has, one listed field each; `label` is unlisted and comes
// from another key, as a record's hand-read field does.
struct DescribedSample {
    QString id;
    qint64 createdAt = 0;
    int rank = 0;
    double price = 0.0;
    bool active = false;
    // A default that a missing or null value must keep.
    qint64 minutes = 1440;
    std::optional<QString> phone;
    std::optional<double> discount;
    DescribedPart part;
    std::optional<DescribedPart> extra;
    QList<DescribedPart> parts;
    QStringList tags;
    QList<double> amounts;
    // Whatever the server sends, kept as it came.
    boost::json::value note = boost::json::string();
    QString label;

    bool operator==(const DescribedSample&) const = default;
};
BOOST_DESCRIBE_STRUCT(DescribedSample, (),
                      (id, createdAt, rank, price, active, minutes, phone, discount, part, extra, parts, tags, amounts,
                       note))

DescribedSample readSampleDescribed(const boost::json::value& value) {
    const Reader r(value, "DescribedSample");
    DescribedSample m;
    readFields(r, m);
    m.label = r.text("title");
    return m;
}

// The same record as a record written by hand reads it.
DescribedSample readSampleByHand(const boost::json::value& value) {
    const Reader r(value, "DescribedSample");
    DescribedSample m;
    m.id = r.text("id");
    m.createdAt = r.integer("createdAt");
    m.rank = static_cast<int>(r.integer("rank"));
    m.price = r.decimal("price");
    m.active = r.boolean("active");
    m.minutes = r.integer("minutes", 1440);
    m.phone = r.optional<QString>("phone");
    m.discount = r.optional<double>("discount");
    m.part = r.record<DescribedPart>("part");
    m.extra = r.optional<DescribedPart>("extra");
    m.parts = r.list<DescribedPart>("parts");
    m.tags = r.textList("tags");
    m.amounts = r.list<double>("amounts");
    if (const boost::json::value* note = r.find("note"))
        m.note = *note;
    m.label = r.text("title");
    return m;
}

boost::json::object writeSampleDescribed(const DescribedSample& m) {
    boost::json::object o;
    putFields(o, m);
    put(o, "title", m.label);
    return o;
}

boost::json::object writeSampleByHand(const DescribedSample& m) {
    boost::json::object o;
    put(o, "id", m.id);
    put(o, "createdAt", m.createdAt);
    put(o, "rank", m.rank);
    put(o, "price", m.price);
    put(o, "active", m.active);
    put(o, "minutes", m.minutes);
    put(o, "phone", m.phone);
    put(o, "discount", m.discount);
    put(o, "part", m.part);
    put(o, "extra", m.extra);
    put(o, "parts", m.parts);
    put(o, "tags", m.tags);
    put(o, "amounts", m.amounts);
    put(o, "note", m.note);
    put(o, "title", m.label);
    return o;
}

// A field kept clear of a C++ keyword by a trailing "_" stands under the keyword itself.
struct DescribedKeyword {
    QString name;
    bool delete_ = false;
    bool operator==(const DescribedKeyword&) const = default;
};
BOOST_DESCRIBE_STRUCT(DescribedKeyword, (), (name, delete_))

struct DescribedOutcome {
    std::optional<DescribedSample> sample;
    QString errorKey;
    QString errorText;
};

DescribedOutcome readOutcome(const std::function<DescribedSample(const boost::json::value&)>& read,
                             const QByteArray& text) {
    const boost::json::value value = parse(text);
    try {
        return {read(value), {}, {}};
    } catch (const JsonTypeError& error) {
        return {std::nullopt, QString::fromStdString(error.key()), QString::fromUtf8(error.what())};
    }
}

}  // namespace

class TestDescribed : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsAsTheHandWrittenReader_data();
    void readsAsTheHandWrittenReader();
    void readsEveryKindAndKeepsDefaults();
    void writesAsTheHandWrittenWriter_data();
    void writesAsTheHandWrittenWriter();
    void nestedRecordsRoundTrip();
    void keywordFieldsUseTheKeyword_data();
    void keywordFieldsUseTheKeyword();
};

void TestDescribed::readsAsTheHandWrittenReader_data() {
    QTest::addColumn<QByteArray>("text");
    // The key the error names; empty where the read succeeds.
    QTest::addColumn<QString>("errorKey");

    QTest::newRow("every field") << QByteArray(R"({"id":"p1","createdAt":1700000000000,"rank":3,"price":4500.5,)"
                                               R"("active":true,"minutes":30,"phone":"+998","discount":2,)"
                                               R"("part":{"name":"a","count":2},"extra":{"name":"b"},)"
                                               R"("parts":[{"name":"c","count":1}],"tags":["x","y"],)"
                                               R"("amounts":[1,2.5],"title":"T"})")
                                 << QString();
    QTest::newRow("empty object") << QByteArray("{}") << QString();
    QTest::newRow("all null") << QByteArray(R"({"id":null,"createdAt":null,"rank":null,"price":null,"active":null,)"
                                            R"("minutes":null,"phone":null,"discount":null,"part":null,"extra":null,)"
                                            R"("parts":null,"tags":null,"amounts":null,"note":null,"title":null})")
                              << QString();
    QTest::newRow("any kind for a JSON value") << QByteArray(R"({"note":{"a":[1,null],"b":2.5}})") << QString();
    QTest::newRow("integer for a decimal") << QByteArray(R"({"price":7})") << QString();
    QTest::newRow("fraction for an integer") << QByteArray(R"({"createdAt":12.9,"rank":-2.5})") << QString();
    QTest::newRow("unknown keys") << QByteArray(R"({"other":[1,{"a":null}],"name":5})") << QString();
    QTest::newRow("number for text") << QByteArray(R"({"id":12})") << QStringLiteral("id");
    QTest::newRow("text for an integer") << QByteArray(R"({"rank":"3"})") << QStringLiteral("rank");
    QTest::newRow("text for a decimal") << QByteArray(R"({"price":"4500"})") << QStringLiteral("price");
    QTest::newRow("number for a boolean") << QByteArray(R"({"active":1})") << QStringLiteral("active");
    QTest::newRow("boolean for an optional text") << QByteArray(R"({"phone":false})") << QStringLiteral("phone");
    QTest::newRow("text for an optional decimal") << QByteArray(R"({"discount":"2"})") << QStringLiteral("discount");
    QTest::newRow("array for a record") << QByteArray(R"({"part":[]})") << QStringLiteral("part");
    QTest::newRow("wrong kind inside a record")
        << QByteArray(R"({"part":{"count":"2"}})") << QStringLiteral("part.count");
    QTest::newRow("wrong kind inside an optional record")
        << QByteArray(R"({"extra":{"name":1}})") << QStringLiteral("extra.name");
    QTest::newRow("object for a list") << QByteArray(R"({"parts":{}})") << QStringLiteral("parts");
    QTest::newRow("wrong kind in a list element")
        << QByteArray(R"({"parts":[{"name":"a"},{"name":2}]})") << QStringLiteral("parts[1].name");
    QTest::newRow("null list element") << QByteArray(R"({"tags":["a",null]})") << QStringLiteral("tags[1]");
    QTest::newRow("text in a decimal list") << QByteArray(R"({"amounts":[1,"2"]})") << QStringLiteral("amounts[1]");
    QTest::newRow("decimal out of range") << QByteArray(R"({"createdAt":1e300})") << QStringLiteral("createdAt");
    QTest::newRow("unlisted field still by hand") << QByteArray(R"({"title":3})") << QStringLiteral("title");
    QTest::newRow("not an object") << QByteArray("[1,2]") << QString();
}

void TestDescribed::readsAsTheHandWrittenReader() {
    QFETCH(QByteArray, text);
    QFETCH(QString, errorKey);

    const DescribedOutcome byHand = readOutcome(readSampleByHand, text);
    const DescribedOutcome described = readOutcome(readSampleDescribed, text);
    QCOMPARE(described.errorText, byHand.errorText);
    QCOMPARE(described.errorKey, errorKey);
    QCOMPARE(described.sample.has_value(), byHand.sample.has_value());
    if (described.sample)
        QVERIFY(*described.sample == *byHand.sample);
    // The non-object row fails for the record as a whole.
    if (QByteArray(QTest::currentDataTag()) == "not an object")
        QVERIFY(!described.sample && described.errorText.contains(QStringLiteral("DescribedSample")));
    else
        QCOMPARE(described.sample.has_value(), errorKey.isEmpty());
}

void TestDescribed::readsEveryKindAndKeepsDefaults() {
    const boost::json::value full =
        parse(QByteArray(R"({"id":"p1","createdAt":1700000000000,"rank":3.7,"price":4500.5,"active":true,"minutes":30,)"
                         R"("phone":"+998","discount":2,"part":{"name":"a","count":2},"extra":{"name":"b"},)"
                         R"("parts":[{"name":"c","count":1}],"tags":["x","y"],"amounts":[1,2.5],"note":12,"title":"T"})"));
    const DescribedSample read = readSampleDescribed(full);
    QCOMPARE(read.id, QStringLiteral("p1"));
    QCOMPARE(read.createdAt, Q_INT64_C(1700000000000));
    QCOMPARE(read.rank, 3);
    QCOMPARE(read.price, 4500.5);
    QVERIFY(read.active);
    QCOMPARE(read.minutes, Q_INT64_C(30));
    QCOMPARE(read.phone, std::optional<QString>(QStringLiteral("+998")));
    QCOMPARE(read.discount, std::optional<double>(2.0));
    QVERIFY((read.part == DescribedPart{QStringLiteral("a"), 2}));
    QVERIFY((read.extra == DescribedPart{QStringLiteral("b"), 0}));
    QCOMPARE(read.parts.size(), 1);
    QCOMPARE(read.parts.front().name, QStringLiteral("c"));
    QCOMPARE(read.tags, (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    QCOMPARE(read.amounts, (QList<double>{1.0, 2.5}));
    QVERIFY(read.note.is_int64() && read.note.get_int64() == 12);
    QCOMPARE(read.label, QStringLiteral("T"));

    for (const char* text : {"{}", R"({"minutes":null,"extra":null,"phone":null,"note":null})"}) {
        const DescribedSample empty = readSampleDescribed(parse(QByteArray(text)));
        QVERIFY2(empty == DescribedSample{}, text);
        QCOMPARE(empty.minutes, Q_INT64_C(1440));
        QVERIFY(!empty.phone && !empty.extra);
        QVERIFY(empty.note.is_string() && empty.note.get_string().empty());
    }
}

void TestDescribed::writesAsTheHandWrittenWriter_data() {
    QTest::addColumn<double>("price");
    // NaN for none.
    QTest::addColumn<double>("discount");
    // What stands in the text for the two decimals.
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QByteArray>("expectedDiscount");

    QTest::newRow("whole") << 4500.0 << -3.0 << QByteArray(R"("price":4500.0,)") << QByteArray(R"("discount":-3.0,)");
    QTest::newRow("fraction") << 2.5 << 0.1 + 0.2 << QByteArray(R"("price":2.5,)")
                              << QByteArray(R"("discount":0.30000000000000004,)");
    QTest::newRow("negative zero and none")
        << -0.0 << qQNaN() << QByteArray(R"("price":-0.0,)") << QByteArray(R"("discount":null,)");
    QTest::newRow("small and huge") << 1.5e-7 << 1e21 << QByteArray(R"("price":0.00000015,)")
                                    << QByteArray(R"("discount":1e+21,)");
}

void TestDescribed::writesAsTheHandWrittenWriter() {
    QFETCH(double, price);
    QFETCH(double, discount);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, expectedDiscount);

    DescribedSample sample;
    sample.id = QStringLiteral("p1");
    sample.createdAt = 1700000000000;
    sample.rank = 4;
    sample.price = price;
    sample.active = true;
    if (!qIsNaN(discount))
        sample.discount = discount;
    sample.part = {QStringLiteral("a"), 2};
    sample.parts = {{QStringLiteral("b"), 1}};
    sample.tags = {QStringLiteral("x")};
    sample.amounts = {5.0, 0.5};
    sample.note = boost::json::array{1, "a"};
    sample.label = QStringLiteral("T");

    const QByteArray described = toBytes(writeSampleDescribed(sample));
    QCOMPARE(described, toBytes(writeSampleByHand(sample)));
    QVERIFY2(described.contains(expected), described.constData());
    QVERIFY2(described.contains(expectedDiscount), described.constData());
    QVERIFY(described.startsWith(R"({"id":"p1","createdAt":1700000000000,"rank":4,)"));
    QVERIFY(described.endsWith(R"("parts":[{"name":"b","count":1}],"tags":["x"],"amounts":[5.0,0.5],"note":[1,"a"],"title":"T"})"));
}

void TestDescribed::nestedRecordsRoundTrip() {
    DescribedSample sample;
    sample.id = QStringLiteral("Ўзбек");
    sample.price = 12.25;
    sample.minutes = 0;
    sample.extra = DescribedPart{QStringLiteral("e"), -7};
    sample.parts = {{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}};
    sample.note = boost::json::object{{"k", 1.5}, {"n", nullptr}};
    sample.label = QStringLiteral("L");
    const boost::json::value written = writeSampleDescribed(sample);
    QVERIFY(readSampleDescribed(parse(toBytes(written))) == sample);
}

void TestDescribed::keywordFieldsUseTheKeyword_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("deleted");
    // The key the error names; empty where the read succeeds.
    QTest::addColumn<QString>("errorKey");

    QTest::newRow("keyword") << QByteArray(R"({"name":"a","delete":true})") << true << QString();
    QTest::newRow("field name is not the key") << QByteArray(R"({"name":"a","delete_":true})") << false << QString();
    QTest::newRow("null keeps the default") << QByteArray(R"({"delete":null})") << false << QString();
    QTest::newRow("wrong kind names the keyword")
        << QByteArray(R"({"delete":"yes"})") << false << QStringLiteral("delete");
}

void TestDescribed::keywordFieldsUseTheKeyword() {
    QFETCH(QByteArray, text);
    QFETCH(bool, deleted);
    QFETCH(QString, errorKey);

    try {
        const auto read = readDescribed<DescribedKeyword>(parse(text), "DescribedKeyword");
        QVERIFY(errorKey.isEmpty());
        QCOMPARE(read.delete_, deleted);
    } catch (const JsonTypeError& error) {
        QCOMPARE(QString::fromStdString(error.key()), errorKey);
    }
    const DescribedKeyword written{QStringLiteral("a"), true};
    QCOMPARE(toBytes(writeDescribed(written)), QByteArray(R"({"name":"a","delete":true})"));
}

KAVSAR_TEST_GUILESS_MAIN(TestDescribed)
#include "test_described.moc"

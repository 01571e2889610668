// The point-of-sale product list read straight from text must agree with reading the parsed
// document record by record: same records, same type errors, same refusal of bad text.

#include "core/records/products/product_for_trade_model.h"
#include "support/main/test_main.h"

#include <QTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <variant>
#include <vector>

using namespace kavsar;
using toolkit::json::JsonParseError;
using toolkit::json::JsonTypeError;

namespace {

struct TypeFailure {
    std::string key;
    std::string expected;
    std::string found;
    std::string message;
};

struct ParseFailure {};

using Outcome = std::variant<QList<ProductForTradeModel>, TypeFailure, ParseFailure>;

template <typename Read>
Outcome outcome(Read read) {
    try {
        return read();
    } catch (const JsonTypeError& error) {
        return TypeFailure{error.key(), error.expected(), error.found(), error.what()};
    } catch (const JsonParseError&) {
        return ParseFailure{};
    }
}

Outcome throughDocument(const QByteArray& text, const QByteArray& member) {
    return outcome([&] {
        const boost::json::value document = toolkit::json::parse(text);
        if (member.isEmpty())
            return toolkit::json::readList<ProductForTradeModel>(document, "");
        return toolkit::json::Reader(document, "answer").list<ProductForTradeModel>(member.toStdString());
    });
}

Outcome straightFromText(const QByteArray& text, const QByteArray& member) {
    return outcome([&] {
        return ProductForTradeModel::listFromJsonText(std::string_view(text.constData(), text.size()),
                                                      std::string_view(member.constData(), member.size()));
    });
}

QString describe(const Outcome& result) {
    if (const auto* list = std::get_if<QList<ProductForTradeModel>>(&result))
        return QString("%1 records").arg(list->size());
    if (const auto* failure = std::get_if<TypeFailure>(&result))
        return QString::fromStdString(failure->message);
    return "malformed JSON";
}

QByteArray productLine(int i) {
    return QStringLiteral(
               R"({"productId":"p%1","productTypePriceId":"%2","type":"SINGLE",)"
               "\"name\":\"Non \\\"Oq\\\" %1\","
               R"("barcode":"478%1,479%1","buyPrice":%1,"salePrice":%1.5,"buyPriceDollar":0.1,"buyDollar":false,)"
               R"("salePriceDollar":0.2,"saleDollar":true,"grossPrice":1e3,"grossPriceDollar":0,"amount":-%1,)"
               R"("profitPercent":20.0,"measurementName":"kg","minQuantity":2,"photoId":null,"categoryId":"c1",)"
               R"("extra":{"nested":[1,{"productId":5}]}})")
        .arg(i)
        .arg(i % 2 ? QString() : QStringLiteral("v%1").arg(i))
        .toUtf8();
}

// The decimals as bits: == takes -0.0 for 0.0, and the readers must agree to the bit.
std::vector<std::uint64_t> decimalBits(const ProductForTradeModel& line) {
    std::vector<std::uint64_t> bits;
    for (const double value :
         {line.buyPrice, line.salePrice, line.buyPriceDollar, line.salePriceDollar, line.grossPrice,
          line.grossPriceDollar, line.amount, line.profitPercent, line.minQuantity})
        bits.push_back(std::bit_cast<std::uint64_t>(value));
    return bits;
}

QByteArray nested(int depth) {
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

}  // namespace

class TestCatalogueTradeList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void agreesWithTheDocumentReader_data();
    void agreesWithTheDocumentReader();
    void readsDecimalsCorrectlyRounded();
    void readsManyDecimalsAsTheDocumentReaderDoes();
    void readsEveryField();
    void textsAreStringsOfTheirOwn();
};

void TestCatalogueTradeList::agreesWithTheDocumentReader_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("member");
    QTest::addColumn<QString>("outcome");

    const QByteArray none;
    const QByteArray object = "object";
    QByteArray many = "[";
    for (int i = 0; i < 300; ++i)
        many += (i ? "," : "") + productLine(i);
    many += "]";

    QTest::newRow("empty list") << QByteArray("[]") << none << "0 records";
    QTest::newRow("empty record") << QByteArray("[{}]") << none << "1 records";
    QTest::newRow("many lines") << many << none << "300 records";
    QTest::newRow("white space around") << QByteArray(" \n[ {} , {} ]\t") << none << "2 records";
    QTest::newRow("nulls give defaults") << QByteArray(
                                                R"([{"productId":null,"buyDollar":null,"amount":null,"name":"x"}])")
                                         << none << "1 records";
    QTest::newRow("later duplicate replaces a wrong kind")
        << QByteArray(R"([{"productId":5,"productId":"a"}])") << none << "1 records";
    QTest::newRow("later duplicate of the wrong kind fails")
        << QByteArray(R"([{"productId":"a","productId":5}])") << none
        << R"(JSON value "[0].productId": expected string, found integer)";
    QTest::newRow("null replaces a wrong kind")
        << QByteArray(R"([{"amount":"x","amount":null}])") << none << "1 records";
    QTest::newRow("first failing field in record order")
        << QByteArray(R"([{"categoryId":1,"salePrice":"x","productId":true}])") << none
        << R"(JSON value "[0].productId": expected string, found boolean)";
    QTest::newRow("second record fails") << QByteArray(R"([{},{"buyDollar":1},{"productId":2}])") << none
                                         << R"(JSON value "[1].buyDollar": expected boolean, found integer)";
    QTest::newRow("decimal under a flag") << QByteArray(R"([{"saleDollar":1.5}])") << none
                                          << R"(JSON value "[0].saleDollar": expected boolean, found decimal)";
    QTest::newRow("price beyond a double")
        << QByteArray(R"([{"salePrice":1e400}])") << none
        << R"(JSON value "[0].salePrice": expected number, found number out of range)";
    QTest::newRow("text under a price") << QByteArray(R"([{"salePrice":"12000"}])") << none
                                        << R"(JSON value "[0].salePrice": expected number, found string)";
    QTest::newRow("object under a text") << QByteArray(R"([{"name":{"uz":"Non"}}])") << none
                                         << R"(JSON value "[0].name": expected string, found object)";
    QTest::newRow("array under a price") << QByteArray(R"([{"amount":[1]}])") << none
                                         << R"(JSON value "[0].amount": expected number, found array)";
    QTest::newRow("element is a number") << QByteArray("[{},1]") << none
                                         << R"(JSON value "[1]": expected ProductForTradeModel object, found integer)";
    QTest::newRow("element is null") << QByteArray("[null]") << none
                                     << R"(JSON value "[0]": expected non-null element, found null)";
    QTest::newRow("element is a list") << QByteArray(R"([[{"productId":1}]])") << none
                                       << R"(JSON value "[0]": expected ProductForTradeModel object, found array)";
    QTest::newRow("element is text") << QByteArray(R"(["p1"])") << none
                                     << R"(JSON value "[0]": expected ProductForTradeModel object, found string)";
    QTest::newRow("top is an object") << QByteArray(R"({"productId":"p"})") << none
                                      << R"(JSON value "": expected array, found object)";
    QTest::newRow("top is null") << QByteArray("null") << none << R"(JSON value "": expected array, found null)";
    QTest::newRow("top is text") << QByteArray(R"("x")") << none << R"(JSON value "": expected array, found string)";
    QTest::newRow("bad text after a type error") << QByteArray(R"([{"productId":1},)") << none << "malformed JSON";
    QTest::newRow("bad text after a wrong top") << QByteArray("{]") << none << "malformed JSON";
    QTest::newRow("trailing text") << QByteArray("[] x") << none << "malformed JSON";
    QTest::newRow("two documents") << QByteArray("[][]") << none << "malformed JSON";
    QTest::newRow("empty text") << QByteArray("") << none << "malformed JSON";
    QTest::newRow("comment") << QByteArray("[/* c */]") << none << "malformed JSON";
    QTest::newRow("trailing comma") << QByteArray("[{},]") << none << "malformed JSON";
    QTest::newRow("invalid UTF-8") << QByteArray("[{\"name\":\"\xff\"}]") << none << "malformed JSON";
    QTest::newRow("nesting at the limit") << QByteArray("[{\"x\":" + nested(30) + "}]") << none << "1 records";
    QTest::newRow("nesting past the limit") << QByteArray("[{\"x\":" + nested(31) + "}]") << none << "malformed JSON";
    QTest::newRow("escapes and surrogates")
        << QByteArray("[{\"name\":\"Non \\\"Oq\\\" \\u0027 \\ud83d\\ude00 \\\\n \\/\",\"na\\u006de2\":\"x\"}]") << none
        << "1 records";
    QTest::newRow("escaped key is the field") << QByteArray(R"([{"product\u0049d":7}])") << none
                                              << R"(JSON value "[0].productId": expected string, found integer)";
    QTest::newRow("long escaped text") << QByteArray("[{\"name\":\"" + QByteArray(3000, 'a') +
                                                     QByteArray("\\n").repeated(4000) + "\",\"barcode\":\"" +
                                                     QByteArray("\\u00e9").repeated(3000) + "\"}]")
                                       << none << "1 records";
    QTest::newRow("extreme numbers") << QByteArray(
                                            R"([{"amount":18446744073709551615,"salePrice":-0,"grossPrice":-12.5e-3,)"
                                            R"("minQuantity":-9223372036854775808}])")
                                     << none << "1 records";

    QTest::newRow("decimals read exactly")
        << QByteArray(R"([{"salePrice":1000.9999999999999,"buyPrice":6e88,"amount":0e400,"grossPrice":-0e400}])")
        << none << "1 records";
    QTest::newRow("decimal beyond a double after a zero one")
        << QByteArray(R"([{"amount":0e400,"minQuantity":-1e400}])") << none
        << R"(JSON value "[0].minQuantity": expected number, found number out of range)";

    // Values the list does not use are still checked, as the document parser checks them.
    QTest::newRow("bad literal in an unknown field") << QByteArray(R"([{"extra":tru}])") << none << "malformed JSON";
    QTest::newRow("bad null in an unknown field") << QByteArray(R"([{"extra":nul}])") << none << "malformed JSON";
    QTest::newRow("bad escape in an unknown field") << QByteArray(R"([{"extra":["\x"]}])") << none << "malformed JSON";
    QTest::newRow("bad escape in an unknown key") << QByteArray(R"([{"\q":1}])") << none << "malformed JSON";
    QTest::newRow("lone surrogate in a text") << QByteArray(R"([{"name":"\ud800"}])") << none << "malformed JSON";
    QTest::newRow("lone low surrogate in a text") << QByteArray(R"([{"name":"\udc00"}])") << none << "malformed JSON";
    QTest::newRow("control character in a text") << QByteArray("[{\"name\":\"a\tb\"}]") << none << "malformed JSON";
    QTest::newRow("missing colon") << QByteArray(R"([{"name" "x"}])") << none << "malformed JSON";
    QTest::newRow("missing comma") << QByteArray(R"([{"name":"x" "type":"y"}])") << none << "malformed JSON";
    QTest::newRow("unclosed list") << QByteArray(R"([{}, {})") << none << "malformed JSON";
    QTest::newRow("deep unknown field past the limit after a type error")
        << QByteArray(R"([{"productId":1},{"x":)" + nested(31) + "}]") << none << "malformed JSON";
    QTest::newRow("number grammar: leading zero") << QByteArray(R"([{"amount":01}])") << none << "malformed JSON";
    QTest::newRow("number grammar: bare point") << QByteArray(R"([{"amount":1.}])") << none << "malformed JSON";
    QTest::newRow("number grammar: bare exponent") << QByteArray(R"([{"extra":1e+}])") << none << "malformed JSON";
    QTest::newRow("number grammar: plus sign") << QByteArray(R"([{"amount":+1}])") << none << "malformed JSON";
    QTest::newRow("number grammar: letters after") << QByteArray(R"([{"amount":12x}])") << none << "malformed JSON";
    QTest::newRow("number grammar: lone minus") << QByteArray(R"([{"extra":-}])") << none << "malformed JSON";
    QTest::newRow("integers past 64 bits are decimals")
        << QByteArray(R"([{"amount":18446744073709551616,"minQuantity":-9223372036854775809,"name":1e2}])") << none
        << R"(JSON value "[0].name": expected string, found decimal)";
    QTest::newRow("negative zero integer")
        << QByteArray(R"([{"amount":-0,"salePrice":-0.0,"buyPrice":-0e5}])") << none << "1 records";
    QTest::newRow("decimals on the edge of the short form")
        << QByteArray(R"([{"amount":9007199254740993,"salePrice":9007199254740993.0,"buyPrice":1e22,)"
                      R"("grossPrice":1e23,"minQuantity":0.1e-21,"profitPercent":123456789012345678901234.5e-3,)"
                      R"("buyPriceDollar":0.000000000000000000000000000001,"salePriceDollar":4.9e-324,)"
                      R"("grossPriceDollar":2.2250738585072011e-308}])")
        << none << "1 records";
    QTest::newRow("short decimals at 15 and 16 digits")
        << QByteArray(
               R"([{"salePrice":123456789012345.0,"buyPrice":12345678901234.5,"amount":0.123456789012345,)"
               R"("grossPrice":0.1234567890123456,"minQuantity":-0.000000000000001,"profitPercent":999999999999999.9,)"
               R"("buyPriceDollar":-0.0,"salePriceDollar":0.30000000000000004,"grossPriceDollar":1.5e1}])")
        << none << "1 records";
    QTest::newRow("keys that only look like a field's")
        << QByteArray(R"([{"productIx":1,"typo":2,"nam":3,"Name":4,"barcodes":5,"amounT":{},"":6,"photoId ":[]}])")
        << none << "1 records";
    QTest::newRow("texts beyond ASCII")
        << QByteArray(
               "[{\"name\":\"\xd0\x9d\xd0\xbe\xd0\xbd \xd2\x9b\xd0\xb0\xd0\xbd\xd0\xb4\",\"productId\":\"p1\","
               "\"barcode\":\"\xf0\x9f\x98\x80 \\ud83d\\ude00\",\"photoId\":\"\xe2\x82\xac\",\"type\":\"\xc3\xa9\"}]")
        << none << "1 records";
    QTest::newRow("byte order mark at the start of a text")
        << QByteArray(
               "[{\"name\":\"\xef\xbb\xbfNon\",\"barcode\":\"\\ufeff12\",\"productId\":\"a\xef\xbb\xbf\","
               "\"measurementName\":\"\xef\xbb\xbfkg\"}]")
        << none << "1 records";
    QTest::newRow("empty texts and texts replaced")
        << QByteArray(R"([{"name":"","productId":"a","productId":"","barcode":"x","barcode":null,"photoId":"q",)"
                      R"("photoId":"r","productTypePriceId":null,"productTypePriceId":"v"},{"name":"n"}])")
        << none << "2 records";
    QTest::newRow("few long lines") << QByteArray(R"([{"name":"a","extra":")" + QByteArray(20000, 'x') +
                                                  R"("},{"name":"b"}])")
                                    << none << "2 records";
    QTest::newRow("many short lines") << "[" + QByteArray("{},").repeated(5000) + "{}]" << none << "5001 records";
    QTest::newRow("top is a bad literal") << QByteArray("nulL") << none << "malformed JSON";
    QTest::newRow("top number then text") << QByteArray("5 x") << none << "malformed JSON";
    QTest::newRow("white space only") << QByteArray(" \n ") << none << "malformed JSON";

    QTest::newRow("answer: the list member")
        << QByteArray(R"({"success":true,"message":"ok","object":[{},{}]})") << object << "2 records";
    QTest::newRow("answer: member missing") << QByteArray(R"({"success":true})") << object << "0 records";
    QTest::newRow("answer: member null") << QByteArray(R"({"object":null})") << object << "0 records";
    QTest::newRow("answer: member not a list")
        << QByteArray(R"({"object":5})") << object << R"(JSON value "object": expected array, found integer)";
    QTest::newRow("answer: member is an object") << QByteArray(R"({"object":{"productId":1}})") << object
                                                 << R"(JSON value "object": expected array, found object)";
    QTest::newRow("answer: element fails") << QByteArray(R"({"object":[{"productId":1}]})") << object
                                           << R"(JSON value "object[0].productId": expected string, found integer)";
    QTest::newRow("answer: later list wins") << QByteArray(R"({"object":[1],"object":[{}]})") << object << "1 records";
    QTest::newRow("answer: later null wins") << QByteArray(R"({"object":[{}],"object":null})") << object << "0 records";
    QTest::newRow("answer: later wrong kind wins") << QByteArray(R"({"object":[{}],"object":"x"})") << object
                                                   << R"(JSON value "object": expected array, found string)";
    QTest::newRow("answer: nested key of that name ignored")
        << QByteArray(R"({"meta":{"object":5,"list":[{"productId":1}]},"object":[{"object":[]}],"tail":[[]]})")
        << object << "1 records";
    QTest::newRow("answer: top is a list")
        << QByteArray("[{}]") << object << R"(JSON value "": expected answer object, found array)";
    QTest::newRow("answer: top is a number")
        << QByteArray("5") << object << R"(JSON value "": expected answer object, found integer)";
    QTest::newRow("answer: bad text after the list") << QByteArray(R"({"object":[{}],)") << object << "malformed JSON";
}

void TestCatalogueTradeList::agreesWithTheDocumentReader() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, member);
    QFETCH(QString, outcome);

    const Outcome expected = throughDocument(text, member);
    const Outcome actual = straightFromText(text, member);
    QCOMPARE(describe(expected), outcome);
    QCOMPARE(describe(actual), describe(expected));
    if (const auto* list = std::get_if<QList<ProductForTradeModel>>(&expected)) {
        const QList<ProductForTradeModel>& read = std::get<QList<ProductForTradeModel>>(actual);
        QVERIFY(*list == read);
        for (qsizetype i = 0; i < list->size(); ++i)
            QCOMPARE(decimalBits(read[i]), decimalBits((*list)[i]));
    } else if (const auto* failure = std::get_if<TypeFailure>(&expected)) {
        const TypeFailure& other = std::get<TypeFailure>(actual);
        QCOMPARE(other.key, failure->key);
        QCOMPARE(other.expected, failure->expected);
        QCOMPARE(other.found, failure->found);
    }
}

// Boost.JSON's own reader gives 1001, 5.9999999999999994e+88 and NaN for these.
void TestCatalogueTradeList::readsDecimalsCorrectlyRounded() {
    const QList<ProductForTradeModel> lines = ProductForTradeModel::listFromJsonText(
        R"([{"salePrice":1000.9999999999999,"buyPrice":6e88,"amount":0e400,"grossPrice":-0.0}])");
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].salePrice, 1000.9999999999999);
    QCOMPARE(lines[0].buyPrice, 6e88);
    QCOMPARE(lines[0].amount, 0.0);
    QVERIFY(std::signbit(lines[0].grossPrice));
}

// Decimals of every length up to 18 digits, the point anywhere, against the document reader
// to the bit: the short ones are computed without the general conversion.
void TestCatalogueTradeList::readsManyDecimalsAsTheDocumentReaderDoes() {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> digit(0, 9);
    QByteArray text = "[";
    for (int i = 0; i < 4000; ++i) {
        const int digits = 1 + i % 18;
        const int point = 1 + static_cast<int>(random() % static_cast<unsigned>(digits));
        QByteArray number = random() % 2 ? "-" : "";
        for (int d = 0; d < digits; ++d) {
            if (d == point)
                number += '.';
            // No leading zero before more digits: the grammar allows none.
            number += static_cast<char>('0' + (d == 0 && point > 1 ? 1 + digit(random) % 9 : digit(random)));
        }
        if (point == digits)
            number += ".0";
        text += (i ? "," : "") + QByteArray(R"({"salePrice":)") + number + "}";
    }
    text += "]";
    const Outcome expected = throughDocument(text, {});
    const Outcome actual = straightFromText(text, {});
    QCOMPARE(describe(expected), QString("4000 records"));
    QCOMPARE(describe(actual), describe(expected));
    const auto& read = std::get<QList<ProductForTradeModel>>(actual);
    const auto& document = std::get<QList<ProductForTradeModel>>(expected);
    for (qsizetype i = 0; i < read.size(); ++i)
        QCOMPARE(std::bit_cast<std::uint64_t>(read[i].salePrice), std::bit_cast<std::uint64_t>(document[i].salePrice));
}

void TestCatalogueTradeList::readsEveryField() {
    const QList<ProductForTradeModel> lines =
        ProductForTradeModel::listFromJsonText("[" + productLine(7).toStdString() + "]");
    QCOMPARE(lines.size(), 1);
    const ProductForTradeModel& line = lines[0];
    QCOMPARE(line.productId, QString("p7"));
    QCOMPARE(line.productTypePriceId, QString());
    QCOMPARE(line.type, QString("SINGLE"));
    QCOMPARE(line.name, QString("Non \"Oq\" 7"));
    QCOMPARE(line.barcode, QString("4787,4797"));
    QCOMPARE(line.buyPrice, 7.0);
    QCOMPARE(line.salePrice, 7.5);
    QCOMPARE(line.buyPriceDollar, 0.1);
    QVERIFY(!line.buyDollar);
    QCOMPARE(line.salePriceDollar, 0.2);
    QVERIFY(line.saleDollar);
    QCOMPARE(line.grossPrice, 1000.0);
    QCOMPARE(line.grossPriceDollar, 0.0);
    QCOMPARE(line.amount, -7.0);
    QCOMPARE(line.profitPercent, 20.0);
    QCOMPARE(line.measurementName, QString("kg"));
    QCOMPARE(line.minQuantity, 2.0);
    QCOMPARE(line.photoId, QString());
    QCOMPARE(line.categoryId, QString("c1"));
}

// A line's texts share one block of memory; each must still behave as a string of its own:
// ended as a QString's text is, kept when the list goes, changed without touching the others.
void TestCatalogueTradeList::textsAreStringsOfTheirOwn() {
    QList<ProductForTradeModel> lines =
        ProductForTradeModel::listFromJsonText("[" + productLine(4).toStdString() + "," + productLine(5).toStdString() +
                                               R"(,{"name":"Sut é","photoId":"f1"}])");
    QCOMPARE(lines.size(), 3);
    for (const ProductForTradeModel& line : lines) {
        for (const QString* text :
             {&line.productId, &line.productTypePriceId, &line.name, &line.barcode, &line.photoId})
            QCOMPARE(text->utf16()[text->size()], u'\0');
    }
    QString name = lines[0].name;
    const QString productId = lines[0].productId;
    QString last = lines[2].name;
    lines.clear();
    QCOMPARE(name, QString("Non \"Oq\" 4"));
    QCOMPARE(productId, QString("p4"));
    name += QStringLiteral(" katta");
    last[0] = u'B';
    QCOMPARE(name, QString("Non \"Oq\" 4 katta"));
    QCOMPARE(productId, QString("p4"));
    QCOMPARE(last, QString::fromUtf8("But \xc3\xa9"));

    QList<ProductForTradeModel> again =
        ProductForTradeModel::listFromJsonText("[" + productLine(6).toStdString() + "]");
    ProductForTradeModel copy = again[0];
    copy.barcode.append(QStringLiteral(",1"));
    copy.name.truncate(3);
    QCOMPARE(again[0].barcode, QString("4786,4796"));
    QCOMPARE(again[0].name, QString("Non \"Oq\" 6"));
    QCOMPARE(again[0].productTypePriceId, QString("v6"));
    QCOMPARE(copy.productTypePriceId, QString("v6"));
}

KAVSAR_TEST_GUILESS_MAIN(TestCatalogueTradeList)
#include "test_catalogue_trade_list.moc"

// The point-of-sale product list read straight from text must agree with reading the parsed
// document record by record: same records, same type errors, same refusal of bad text. Both
// readers behind it are held to that: the strict one on every text, the quick one on every
// text it does not leave to the strict one.

#include "core/records/products/product_for_trade_list.h"
#include "support/main/test_main.h"

#include <QTest>

#include <sys/mman.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <random>
#include <string_view>
#include <utility>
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

Outcome strictlyFromText(const QByteArray& text, const QByteArray& member) {
    return outcome([&] {
        return trade_list::strictList(std::string_view(text.constData(), text.size()),
                                      std::string_view(member.constData(), member.size()));
    });
}

// Nothing when the quick reader leaves the text to the strict one.
std::optional<QList<ProductForTradeModel>> quicklyFromText(const QByteArray& text, const QByteArray& member) {
    return trade_list::quickList(std::string_view(text.constData(), text.size()),
                                 std::string_view(member.constData(), member.size()));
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

// The same records, to the bit of every decimal.
void compareRecords(const QList<ProductForTradeModel>& read, const QList<ProductForTradeModel>& expected) {
    QCOMPARE(read.size(), expected.size());
    QVERIFY(read == expected);
    for (qsizetype i = 0; i < read.size(); ++i)
        QCOMPARE(decimalBits(read[i]), decimalBits(expected[i]));
}

// Texts put where readable memory ends, before a page that cannot be read: a reader that looks
// one byte past a text's end faults there (a QByteArray's own text ends with a NUL it could read
// unnoticed).
class AtMemoryEnd {
public:
    AtMemoryEnd() {
        m_page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        m_size = kPages * m_page;
        void* memory = mmap(nullptr, m_size + m_page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            qFatal("no memory for the texts");
        m_memory = static_cast<char*>(memory);
        if (mprotect(m_memory + m_size, m_page, PROT_NONE) != 0)
            qFatal("the page after the texts stays readable");
    }
    AtMemoryEnd(const AtMemoryEnd&) = delete;
    AtMemoryEnd& operator=(const AtMemoryEnd&) = delete;
    ~AtMemoryEnd() { munmap(m_memory, m_size + m_page); }

    std::string_view place(const QByteArray& text) {
        const auto size = static_cast<std::size_t>(text.size());
        if (size > m_size)
            qFatal("text too long for the pages");
        char* const start = m_memory + m_size - size;
        std::memcpy(start, text.constData(), size);
        return {start, size};
    }

private:
    static constexpr std::size_t kPages = 4;
    std::size_t m_page = 0;
    std::size_t m_size = 0;
    char* m_memory = nullptr;
};

QByteArray nested(int depth) {
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

}  // namespace

class TestCatalogueTradeList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void agreesWithTheDocumentReader_data();
    void agreesWithTheDocumentReader();
    void quickReaderReadsTheServersLists_data();
    void quickReaderReadsTheServersLists();
    void cutTextIsRefusedWherever();
    void agreesOnDamagedText();
    void readsDecimalsCorrectlyRounded();
    void readsManyDecimalsAsTheDocumentReaderDoes();
    void readsEveryField();
    void readsTextsOfEveryLengthWhereverTheyEnd();
    void textsAreStringsOfTheirOwn();
    void textsOutliveTheList();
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
    // Faults deep in a long text, where whole words of it are looked at at once.
    const QByteArray longName = R"([{"productId":"p1","name":"Sut yog'liligi 3.2 foiz, 1 litr)";
    for (const auto& [what, bytes] :
         std::initializer_list<std::pair<const char*, QByteArray>>{{"overlong pair", "\xc0\x80"},
                                                                   {"overlong triple", "\xe0\x80\x80"},
                                                                   {"encoded surrogate", "\xed\xa0\x80"},
                                                                   {"past U+10FFFF", "\xf4\x90\x80\x80"},
                                                                   {"no such lead", "\xf5\x80\x80\x80"},
                                                                   {"lone continuation", "\x80"},
                                                                   {"cut sequence", "\xd0"},
                                                                   {"cut triple", "\xe2\x82"},
                                                                   {"control character", "\x1f"},
                                                                   {"delete is no fault", "\x7f"}}) {
        const bool fine = QByteArray(what) == "delete is no fault";
        QTest::addRow("long text: %s", what)
            << longName + bytes + R"( ok"}])" << none << (fine ? QString("1 records") : QString("malformed JSON"));
    }
    QTest::newRow("long text: unclosed at the end")
        << QByteArray(R"([{"name":"Sut yog'liligi 3.2 foiz)") << none << "malformed JSON";
    QTest::newRow("long text: escape cut at the end")
        << QByteArray(R"([{"name":"Sut yog'liligi \u00e)") << none << "malformed JSON";
    QTest::newRow("surrogate pair cut short") << QByteArray(R"([{"name":"\ud83d\u00e9"}])") << none << "malformed JSON";
    QTest::newRow("exponents of four digits")
        << QByteArray(R"([{"amount":0e1000,"salePrice":1.5E+0010}])") << none << "1 records";
    QTest::newRow("exponent past the parser's range in an unknown field")
        << QByteArray(R"([{"extra":1e99999999999999999999}])") << none << "malformed JSON";
    QTest::newRow("integer of 400 digits") << "[{\"amount\":" + QByteArray(400, '7') + "}]" << none
                                           << R"(JSON value "[0].amount": expected number, found number out of range)";
    QTest::newRow("bad literal under a flag") << QByteArray(R"([{"buyDollar":fals}])") << none << "malformed JSON";
    QTest::newRow("text under a flag") << QByteArray(R"([{"buyDollar":"true"}])") << none
                                       << R"(JSON value "[0].buyDollar": expected boolean, found string)";
    QTest::newRow("record not closed before the list")
        << QByteArray(R"([{"productId":"p1"])") << none << "malformed JSON";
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
    QCOMPARE(describe(expected), outcome);
    for (const Outcome& actual : {straightFromText(text, member), strictlyFromText(text, member)}) {
        QCOMPARE(describe(actual), describe(expected));
        if (const auto* list = std::get_if<QList<ProductForTradeModel>>(&expected)) {
            compareRecords(std::get<QList<ProductForTradeModel>>(actual), *list);
        } else if (const auto* failure = std::get_if<TypeFailure>(&expected)) {
            const TypeFailure& other = std::get<TypeFailure>(actual);
            QCOMPARE(other.key, failure->key);
            QCOMPARE(other.expected, failure->expected);
            QCOMPARE(other.found, failure->found);
        }
    }
    // A fault of any kind is the strict reader's to report.
    const std::optional<QList<ProductForTradeModel>> quick = quicklyFromText(text, member);
    if (quick) {
        QVERIFY2(std::holds_alternative<QList<ProductForTradeModel>>(expected), "the quick reader took a faulty text");
        compareRecords(*quick, std::get<QList<ProductForTradeModel>>(expected));
    }
}

// What the server sends is read by the quick reader itself; leaving it to the strict one would
// give the same records at a third of the speed.
void TestCatalogueTradeList::quickReaderReadsTheServersLists_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("member");

    QByteArray many = "[";
    for (int i = 0; i < 50; ++i)
        many += (i ? "," : "") + productLine(i);
    many += "]";
    QTest::newRow("lines with escapes and unknown members") << many << QByteArray();
    QTest::newRow("the answer around them") << R"({"success":true,"message":"Muvaffaqiyatli \"ok\"","object":)" + many +
                                                   R"(,"meta":{"page":[0,1.5e3,-2,null,false,"x"]}})"
                                            << QByteArray("object");
    QTest::newRow("the answer with a null list")
        << QByteArray(R"({"object":null,"success":true})") << QByteArray("object");

    // Keys in another order, and the order changing from line to line.
    QTest::newRow("keys in other orders")
        << QByteArray(R"([{"name":"a","amount":1,"productId":"p1","saleDollar":true},)"
                      R"({"productId":"p2","name":"b","amount":2},{"amount":3,"x":1,"name":"c","productId":"p3"},)"
                      R"({"name":"d","amount":4,"productId":"p4","saleDollar":false}])")
        << QByteArray();
    QTest::newRow("written out with white space")
        << QByteArray(
               "[\n  {\n    \"productId\" : \"p1\",\r\n\t\"amount\" :\t-0.25 ,\n    \"buyDollar\" : true\n  } ,\n"
               "  { }\n]\n")
        << QByteArray();
    QTest::newRow("texts beyond ASCII and escaped characters")
        << QByteArray(
               "[{\"name\":\"\xd0\x9d\xd0\xbe\xd0\xbd \xd2\x9b\xd0\xb0\xd0\xbd\xd0\xb4 \xf0\x9f\x98\x80 "
               "\\ud83d\\ude00 \\u00e9\\u0000\\b\\f\\n\\r\\t\\/\\\\\",\"type\":\"\xc3\xa9\\u00e9\","
               "\"measurementName\":\"\\\"kg\\\"\",\"barcode\":\"\xef\xbb\xbf"
               "12\",\"\xd0\xba\":1}]")
        << QByteArray();
    QTest::newRow("numbers of every form")
        << QByteArray(R"([{"amount":18446744073709551615,"salePrice":-0,"grossPrice":-12.5e-3,)"
                      R"("minQuantity":-9223372036854775808,"buyPrice":123456789012345678901234.5e-3,)"
                      R"("buyPriceDollar":0.30000000000000004,"salePriceDollar":1E+2,"grossPriceDollar":-0.0,)"
                      R"("profitPercent":999999999999999.9}])")
        << QByteArray();
    QTest::newRow("unknown members nested deep")
        << QByteArray("[{\"x\":" + nested(29) + ",\"name\":\"n\"}]") << QByteArray();

    // Quotes, escapes and characters beyond ASCII at every place of a text's words of eight.
    QByteArray places = "[";
    for (int at = 0; at < 20; ++at) {
        for (const QByteArray& special : {QByteArray("\\\""), QByteArray("\xd0\x9a"), QByteArray("\\u0416"),
                                          QByteArray("\xe2\x82\xac"), QByteArray("\xf0\x9f\x98\x80")}) {
            places += (places.size() > 1 ? "," : "") + QByteArray(R"({"name":")") + QByteArray(at, 'a') + special +
                      QByteArray(at % 9, 'b') + R"(","barcode":")" + QByteArray(at, '1') + "\"}";
        }
    }
    places += "]";
    QTest::newRow("specials at every place") << places << QByteArray();

    // Texts of the fields whose equal values are shared, alike in their first bytes or their
    // length, each coming back on later lines.
    QByteArray alike = "[";
    const QList<QByteArray> units = {"abcdefgh",
                                     "abcdefghX",
                                     "abcdefghY",
                                     "abcdefg",
                                     "kg",
                                     "kg\\u0000",
                                     "",
                                     "kg ",
                                     "\xd0\x9a\xd0\xb3",
                                     "abcdefgh\\u00e9",
                                     "abcdefghijklmnopqrstX",
                                     "abcdefghijklmnopqrstY"};
    for (int i = 0; i < 3 * units.size(); ++i) {
        const QByteArray& unit = units[i % units.size()];
        const QByteArray& kind = units[(i * 5 + 1) % units.size()];
        alike += (i ? "," : "") + QByteArray(R"({"measurementName":")") + unit + R"(","type":")" + kind +
                 R"(","categoryId":")" + units[(i * 7 + 2) % units.size()] + "\"}";
    }
    alike += "]";
    QTest::newRow("shared texts alike in their first bytes") << alike << QByteArray();
}

void TestCatalogueTradeList::quickReaderReadsTheServersLists() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, member);

    const Outcome expected = throughDocument(text, member);
    QVERIFY2(std::holds_alternative<QList<ProductForTradeModel>>(expected), qPrintable(describe(expected)));
    const std::optional<QList<ProductForTradeModel>> quick = quicklyFromText(text, member);
    QVERIFY2(quick.has_value(), "left to the strict reader");
    compareRecords(*quick, std::get<QList<ProductForTradeModel>>(expected));
}

// An answer cut short anywhere (a lost connection) is malformed, never a shorter list.
void TestCatalogueTradeList::cutTextIsRefusedWherever() {
    const QByteArray list = "[" + productLine(1) + "," + productLine(2) + R"(,{"name":"\u00e9 )" +
                            "\xd0\x9d\xd0\xbe\xd0\xbd" + R"(","amount":-1.5e-2}])";
    const QByteArray answer = R"({"success":true,"object":)" + list + R"(,"message":"ok"})";
    for (const auto& [text, member] : {std::pair(list, QByteArray()), std::pair(answer, QByteArray("object"))}) {
        QCOMPARE(describe(throughDocument(text, member)), QString("3 records"));
        AtMemoryEnd atEnd;
        const std::string_view name(member.constData(), static_cast<std::size_t>(member.size()));
        for (qsizetype size = 0; size < text.size(); ++size) {
            const QByteArray cut = text.left(size);
            QVERIFY2(!trade_list::quickList(atEnd.place(cut), name), cut.constData());
            QVERIFY_THROWS_EXCEPTION(JsonParseError, ProductForTradeModel::listFromJsonText(atEnd.place(cut), name));
            QVERIFY2(!quicklyFromText(cut, member), cut.constData());
            QVERIFY2(std::holds_alternative<ParseFailure>(straightFromText(cut, member)), cut.constData());
            QVERIFY2(std::holds_alternative<ParseFailure>(throughDocument(cut, member)), cut.constData());
        }
    }
}

// Bytes changed, dropped and put in at random places of a real answer, mostly ones that mean
// something to JSON: every reader says what the document reader says.
void TestCatalogueTradeList::agreesOnDamagedText() {
    static constexpr char kBytes[] = {'"', '\\', '{', '}', '[', ']', ',', ':', '0',    '9',    '-',    '.',    'e',
                                      'E', '+',  'u', 'n', 't', 'f', ' ', 'x', '\x80', '\xc3', '\xed', '\xf0', '\x1f'};
    const QByteArray list = "[" + productLine(1) + "," + productLine(2) + R"(,{"name":"\u00e9 \ud83d\ude00 )" +
                            "\xd0\x9d\xd0\xbe\xd0\xbd" + R"(","amount":-1.5e-2,"buyDollar":true}])";
    const QByteArray answer = R"({"success":true,"object":)" + list + R"(,"message":"ok"})";
    std::mt19937 random(20261219);
    int quickOnes = 0;
    for (int round = 0; round < 3000; ++round) {
        const bool inAnswer = round % 2 == 1;
        const QByteArray member = inAnswer ? QByteArray("object") : QByteArray();
        QByteArray text = inAnswer ? answer : list;
        for (unsigned damage = 1 + random() % 3; damage > 0; --damage) {
            const auto at = static_cast<qsizetype>(random() % static_cast<unsigned>(text.size()));
            const char byte = kBytes[random() % sizeof kBytes];
            switch (random() % 3) {
            case 0:
                text[at] = byte;
                break;
            case 1:
                text.remove(at, 1);
                break;
            default:
                text.insert(at, byte);
                break;
            }
        }
        const Outcome expected = throughDocument(text, member);
        for (const Outcome& actual : {straightFromText(text, member), strictlyFromText(text, member)}) {
            QVERIFY2(describe(actual) == describe(expected), text.constData());
            if (const auto* records = std::get_if<QList<ProductForTradeModel>>(&expected))
                compareRecords(std::get<QList<ProductForTradeModel>>(actual), *records);
        }
        if (const std::optional<QList<ProductForTradeModel>> quick = quicklyFromText(text, member)) {
            ++quickOnes;
            QVERIFY2(std::holds_alternative<QList<ProductForTradeModel>>(expected), text.constData());
            compareRecords(*quick, std::get<QList<ProductForTradeModel>>(expected));
        }
    }
    // Damage that leaves sound JSON (a changed digit or letter) is read by the quick reader too.
    QVERIFY(quickOnes > 0);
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

// Texts are widened a word at a time, and read past their end where the text goes on: every
// length, with the text ending its line, the list or the whole answer, reads as the document
// reader reads it.
void TestCatalogueTradeList::readsTextsOfEveryLengthWhereverTheyEnd() {
    for (int length = 0; length <= 40; ++length) {
        QByteArray text;
        for (int i = 0; i < length; ++i)
            text += static_cast<char>('a' + (i * 7 + length) % 26);
        const QByteArray line = R"({"productId":")" + text + R"(","amount":1,"name":")" + text + R"(","barcode":")" +
                                text.left(length / 2) + R"(","photoId":")" + text + "\"}";
        const QByteArray list = "[" + line + "," + line + "]";
        const QByteArray answer = R"({"object":)" + list + "}";
        AtMemoryEnd atEnd;
        for (const auto& [json, member] : {std::pair(list, QByteArray()), std::pair(answer, QByteArray("object"))}) {
            const Outcome expected = throughDocument(json, member);
            QVERIFY2(std::holds_alternative<QList<ProductForTradeModel>>(expected), json.constData());
            const std::optional<QList<ProductForTradeModel>> quick =
                trade_list::quickList(atEnd.place(json), std::string_view(member.constData(), member.size()));
            QVERIFY2(quick.has_value(), json.constData());
            const auto& records = std::get<QList<ProductForTradeModel>>(expected);
            compareRecords(*quick, records);
            QCOMPARE(quick->at(1).name, QString::fromLatin1(text));
            // Nothing of the bytes after a text crept into it, nor after its end mark.
            QCOMPARE(quick->at(1).photoId.utf16()[length], u'\0');
        }
    }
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

// The texts of many lines share blocks of memory, and the texts that repeat from line to line
// one string each: a text kept from a list dropped stays whole, the first and the last of a
// block as much as one too long for any block, though the memory the list held is used again.
void TestCatalogueTradeList::textsOutliveTheList() {
    const auto lines = [](int count, const QByteArray& tag) {
        std::string text = "[";
        for (int i = 0; i < count; ++i) {
            const QByteArray name = i == count / 2 ? QByteArray(20000, 'n') : tag + "-nomi-" + QByteArray::number(i);
            text += (i ? "," : "") + (R"({"productId":")" + tag + QByteArray::number(i) + R"(","name":")" + name +
                                      R"(","barcode":"478)" + QByteArray::number(i) + R"(","type":")" + tag +
                                      R"(-SINGLE","measurementName":")" + tag + R"(-kg","categoryId":"c)" +
                                      QByteArray::number(i % 3) + "\"}")
                                         .toStdString();
        }
        return text + "]";
    };
    // Equal texts of those fields are one string, whatever follows them on their lines.
    const QList<ProductForTradeModel> repeated = ProductForTradeModel::listFromJsonText(
        R"([{"measurementName":"kg","name":"x","type":"SINGLE","amount":1},)"
        R"({"type":"SINGLE","measurementName":"kg","barcode":"y"},{"measurementName":"kg"}])");
    QCOMPARE(repeated.size(), 3);
    QCOMPARE(repeated[1].measurementName.constData(), repeated[0].measurementName.constData());
    QCOMPARE(repeated[2].measurementName.constData(), repeated[0].measurementName.constData());
    QCOMPARE(repeated[1].type.constData(), repeated[0].type.constData());

    constexpr int kLines = 3000;
    QList<QString> kept;
    {
        const QList<ProductForTradeModel> list = ProductForTradeModel::listFromJsonText(lines(kLines, "a"));
        QCOMPARE(list.size(), kLines);
        for (const int i : {0, 1, kLines / 3, kLines / 2, kLines - 1}) {
            kept << list[i].productId << list[i].name << list[i].barcode;
            kept << list[i].type << list[i].measurementName << list[i].categoryId;
        }
    }
    // The freed memory given out again, and written over.
    const QList<ProductForTradeModel> other = ProductForTradeModel::listFromJsonText(lines(kLines, "b"));
    QCOMPARE(other.size(), kLines);
    QList<QString> expected;
    for (const int i : {0, 1, kLines / 3, kLines / 2, kLines - 1}) {
        const QString number = QString::number(i);
        expected << "a" + number << (i == kLines / 2 ? QString(20000, u'n') : "a-nomi-" + number) << "478" + number;
        expected << "a-SINGLE"
                 << "a-kg"
                 << "c" + QString::number(i % 3);
    }
    QCOMPARE(kept, expected);
    for (QString& text : kept)
        text.append(u'!');
    QCOMPARE(kept.first(), QString("a0!"));
    QCOMPARE(kept.at(3), QString("a-SINGLE!"));
    QCOMPARE(other.first().productId, QString("b0"));
    QCOMPARE(other.last().type, QString("b-SINGLE"));
}

KAVSAR_TEST_GUILESS_MAIN(TestCatalogueTradeList)
#include "test_catalogue_trade_list.moc"
